#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "vadilanguage/editor/EditedTranslator.h"
#include "vadilanguage/translator/MessageFormat.h"

namespace VadiLanguage {

class TPluralRules;

// The free texts a program read while the mode was on, one for each key of [Custom], with the
// arguments of its last read. A plural text is kept under the key its count reads, as the file's
// language's plural rules choose it (English when the file names no language).
class TFreeTextLog {
 public:
  TFreeTextLog();
  ~TFreeTextLog();

  void Add(const std::string& ident, std::optional<int64_t> count, const std::string& defaultText, const std::string& text,
           std::vector<std::string> arguments, const std::string& languageCode);
  // The last read first.
  std::vector<TFreeTextRead> Reads() const { return {FReads.rbegin(), FReads.rend()}; }

  // An argument as the editor shows it.
  static std::string ArgumentText(const TMessageArg& argument);
  static std::vector<std::string> ArgumentTexts(std::span<const TMessageArg> arguments);

 private:
  std::vector<TFreeTextRead> FReads;
  std::unique_ptr<TPluralRules> FRules;  // of the language last asked for
};

}  // namespace VadiLanguage
