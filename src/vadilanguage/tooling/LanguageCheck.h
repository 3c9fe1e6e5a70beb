#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vadilanguage/tooling/Findings.h"

namespace VadiLanguage {
class TIniDocument;
class TVadiLanguage;
}  // namespace VadiLanguage

namespace VadiLanguage {

// Applies entries of [Translations] to windows other than the class library's forms (those of a
// plain Qt program), as the program's translator would.
class TEntryApplier {
 public:
  virtual ~TEntryApplier() = default;
  // Writes value (not empty, outer quotes taken off) by key as applying the file would; returns
  // what that would refuse or skip, starting with the key, or nothing when it was written.
  virtual std::string Apply(std::string_view key, std::string_view value) = 0;
};

// What a language file is checked against; each part may be absent.
struct TCheckContext {
  // With the program's forms loaded below the application: the translator that writes every entry
  // of [Translations] into them (its StringsSeparator cuts list values), so that what it refuses
  // is what applying the file would refuse. Null without forms.
  VadiLanguage::TVadiLanguage* Translator = nullptr;
  // Without the class library's forms: what writes the entries into the windows of another kind.
  TEntryApplier* Applier = nullptr;
  // The template: keys it lacks are obsolete, and [Custom] translations keep its placeholders.
  const VadiLanguage::TIniDocument* Template = nullptr;
  // Given: receives the lines of the entries of [Translations] that the forms take, in order.
  std::vector<uint32_t>* Applied = nullptr;
};

// Adds every problem of document, read from fileName, to findings, in the order of its lines.
void CheckLanguageFile(const std::string& fileName, const VadiLanguage::TIniDocument& document, const TCheckContext& context,
                       TFindings& findings);

}  // namespace VadiLanguage
