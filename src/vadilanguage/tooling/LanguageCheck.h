#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vadilanguage/tooling/Findings.h"
#include "vadilanguage/translator/EntryPolicy.h"

namespace VadiLanguage {
class TIniDocument;
class TVadiLanguage;
}  // namespace VadiLanguage

namespace VadiLanguage {

// What check says of one entry of [Translations], without the file and the line.
struct TEntryVerdict {
  TFinding::TSeverity Severity = TFinding::TSeverity::Error;
  std::string Message;  // starting with the entry's key
  // Of an entry outside a property policy; empty otherwise.
  std::string Category;
  std::string Property;

  static TEntryVerdict Error(std::string message) { return {TFinding::TSeverity::Error, std::move(message), {}, {}}; }
};

// The warning of an entry that a translator writes only because its policy allows every property.
std::string PermittedMessage(std::string_view key, const TEntryRefusal& refusal, const TEntryPolicy& careful);

// What check says of an entry and the translator's property policy: an error where policy refuses
// it (the translator skips it), a warning where policy allows every property and the policy of
// texts and presentation (with the same properties allowed beyond it) would refuse it. judge(p)
// gives why policy p refuses the entry, or nothing.
template <class TJudge>
std::optional<TEntryVerdict> PolicyVerdict(std::string_view key, const TEntryPolicy& policy, TJudge&& judge) {
  if (!policy.AllowsEverything()) {
    const std::optional<TEntryRefusal> refusal = judge(policy);
    if (!refusal) return std::nullopt;
    return TEntryVerdict{TFinding::TSeverity::Error, policy.Message(key, *refusal),
                         std::string(CategoryName(refusal->Category)), refusal->Property};
  }
  TEntryPolicy careful(ppTextsAndPresentation);
  for (const TEntryPolicy::TAllowed& allowed : policy.AllowedProperties())
    careful.AllowProperty(allowed.ClassName, allowed.PropertyName);
  const std::optional<TEntryRefusal> refusal = judge(careful);
  if (!refusal) return std::nullopt;
  return TEntryVerdict{TFinding::TSeverity::Warning, PermittedMessage(key, *refusal, careful),
                       std::string(CategoryName(refusal->Category)), refusal->Property};
}

// Applies entries of [Translations] to windows other than the class library's forms (those of a
// plain Qt program), as the program's translator would.
class TEntryApplier {
 public:
  virtual ~TEntryApplier() = default;
  // Writes value (not empty, outer quotes taken off) by key as applying the file would; returns
  // what that would refuse or skip, or of the policy, nothing when it was written and the policy
  // has nothing to say.
  virtual std::vector<TEntryVerdict> Apply(std::string_view key, std::string_view value) = 0;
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
