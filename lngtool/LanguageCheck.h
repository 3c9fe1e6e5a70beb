#pragma once

#include <string>

#include "lngtool/Findings.h"

namespace rad {
class TIniDocument;
class TVadiLanguage;
}  // namespace rad

namespace lngtool {

// What a language file is checked against; each part may be absent.
struct TCheckContext {
  // With the program's forms loaded below the application: the translator that writes every entry
  // of [Translations] into them (its StringsSeparator cuts list values), so that what it refuses
  // is what applying the file would refuse. Null without forms.
  rad::TVadiLanguage* Translator = nullptr;
  // The template: keys it lacks are obsolete, and [Custom] translations keep its placeholders.
  const rad::TIniDocument* Template = nullptr;
};

// Adds every problem of document, read from fileName, to findings, in the order of its lines.
void CheckLanguageFile(const std::string& fileName, const rad::TIniDocument& document, const TCheckContext& context,
                       TFindings& findings);

}  // namespace lngtool
