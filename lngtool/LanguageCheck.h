#pragma once

#include <string>

#include "lngtool/Findings.h"

namespace rad {
class TIniDocument;
class TVadiLanguage;
}  // namespace rad

namespace lngtool {

class TToolForms;

// What a language file is checked against; each part may be absent.
struct TCheckContext {
  // The program's forms: every entry of [Translations] is resolved and written into them through
  // the translator, which reports what applying the file would.
  const TToolForms* Forms = nullptr;
  // The translator that writes (its StringsSeparator cuts list values); needed with Forms.
  rad::TVadiLanguage* Translator = nullptr;
  // The template: keys it lacks are obsolete, and [Custom] translations keep its placeholders.
  const rad::TIniDocument* Template = nullptr;
};

// Adds every problem of document, read from fileName, to findings, in the order of its lines.
void CheckLanguageFile(const std::string& fileName, const rad::TIniDocument& document, const TCheckContext& context,
                       TFindings& findings);

}  // namespace lngtool
