/*
 * Keeps the latest read of each key in the order of reading, and turns message arguments into
 * plain strings for display. Add works out the key first, then drops the earlier read of that key
 * and appends the new one, which Reads() relies on to list the newest first.
 */
#include "vadilanguage/editor/FreeTextLog.h"

#include <fmt/format.h>

#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/translator/LanguageTexts.h"
#include "vadilanguage/translator/PluralKeys.h"
#include "vadilanguage/translator/PluralRules.h"

namespace VadiLanguage {

TFreeTextLog::TFreeTextLog() = default;
// Defined here, where TPluralRules is complete: the header only declares it, and unique_ptr needs
// the whole type to delete it.
TFreeTextLog::~TFreeTextLog() = default;

void TFreeTextLog::Add(const std::string& ident, std::optional<int64_t> count, const std::string& defaultText,
                       const std::string& text, std::vector<std::string> arguments, const std::string& languageCode) {
  TFreeTextRead read{ident, count, ident, defaultText, text, std::move(arguments)};
  if (count) {
    const std::string language = languageCode.empty() ? std::string(TLanguageTexts::DefaultLanguage) : languageCode;
    // Made again only when the program switches language: ICU takes long to make rules.
    if (FRules == nullptr || FRules->LanguageTag() != language) FRules = std::make_unique<TPluralRules>(language);
    // Replaces the plain ident set above. In English, counts 1 and 5 select different forms and so
    // stay as two reads, while 5 and 7 share one.
    read.Key = PluralKey(ident, FRules->Select(*count));
  }
  std::erase_if(FReads, [&](const TFreeTextRead& earlier) { return SameText(earlier.Key, read.Key); });
  FReads.push_back(std::move(read));
}

std::string TFreeTextLog::ArgumentText(const TMessageArg& argument) {
  return std::visit([](const auto& value) { return fmt::format("{}", value); }, argument.Value());
}

std::vector<std::string> TFreeTextLog::ArgumentTexts(std::span<const TMessageArg> arguments) {
  std::vector<std::string> texts;
  for (const TMessageArg& argument : arguments) texts.push_back(ArgumentText(argument));
  return texts;
}

}  // namespace VadiLanguage
