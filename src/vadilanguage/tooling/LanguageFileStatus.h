#pragma once

#include "vadilanguage/core/IniDocument.h"

namespace VadiLanguage {

// How far a language file follows its template, key by key of the text sections.
struct TFileStatus {
  // keys of the template; for a plural text of [Custom], the forms the file's language needs
  size_t Entries = 0;
  size_t Translated = 0;  // ... with a value in the file that differs from the designed text
  size_t Identical = 0;   // ... with the designed text itself: probably not translated yet
  // ... with a value made from another designed text: marked for review by update, or with a
  // record of a designed text other than the template's (update will mark it)
  size_t Review = 0;
  size_t Errors = 0;      // ... with a value check finds an error in (without forms)
  size_t Missing = 0;     // ... absent from the file, empty (which changes nothing) or only marked
  size_t Obsolete = 0;    // keys of the file that the template does not have

  // The share of the template's keys that have a value, identical ones included and those to
  // review left out, in percent,
  // rounded down to a tenth so that 100 means all; 100 for a template without keys.
  double PercentDone() const;
  // The share of the template's keys whose text differs from the designed one, likewise: the part
  // a translator certainly did.
  double PercentTranslated() const;
};

TFileStatus CompareWithTemplate(const VadiLanguage::TIniDocument& file, const VadiLanguage::TIniDocument& templateFile);

}  // namespace VadiLanguage
