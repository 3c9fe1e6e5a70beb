#include "vadilanguage/translator/LanguageTexts.h"

#include <algorithm>

#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/translator/LanguageFileWords.h"
#include "vadilanguage/translator/PluralKeys.h"
#include "vadilanguage/translator/PluralRules.h"

namespace VadiLanguage {

namespace {

constexpr std::string_view CustomSection = TLanguageFileWords::CustomSection;
constexpr std::string_view LanguageSection = TLanguageFileWords::LanguageSection;

// The value of key in section, as a reader gives it; null when there is none.
const TIniDocument::TEntry* FindEntry(const TIniDocument& document, std::string_view section, std::string_view key) {
  const TIniDocument::TSection* found = document.FindSection(section);
  return found == nullptr ? nullptr : found->Find(key);
}

// The language whose rules choose between the defaults a program gives.
const TPluralRules& DefaultPluralRules() {
  static const TPluralRules rules(TLanguageTexts::DefaultLanguage);
  return rules;
}

}  // namespace

TLanguageTexts::TLanguageTexts() = default;
TLanguageTexts::~TLanguageTexts() = default;

std::shared_ptr<const TIniDocument> TLanguageTexts::Document(const std::string& fileName) const {
  return FFile.Document(fileName);
}

std::string TLanguageTexts::LanguageValue(const std::string& fileName, std::string_view key) const {
  const std::shared_ptr<const TIniDocument> document = FFile.Document(fileName);
  const TIniDocument::TEntry* entry = FindEntry(*document, LanguageSection, key);
  return entry == nullptr ? std::string() : std::string(TIniDocument::WithoutOuterQuotes(entry->Value));
}

TLanguageTexts::TDirection TLanguageTexts::Direction(const TIniDocument& document) {
  const TIniDocument::TEntry* entry = FindEntry(document, LanguageSection, TLanguageFileWords::LanguageDirectionKey);
  const std::string_view direction = entry == nullptr ? std::string_view() : TIniDocument::WithoutOuterQuotes(entry->Value);
  if (direction.empty()) return TDirection::Unnamed;
  if (SameText(direction, TLanguageFileWords::RightToLeft)) return TDirection::RightToLeft;
  if (SameText(direction, TLanguageFileWords::LeftToRight)) return TDirection::LeftToRight;
  return TDirection::Unknown;
}

std::string_view TLanguageTexts::PluralLanguage(const TIniDocument& document) {
  const TIniDocument::TEntry* code = FindEntry(document, LanguageSection, TLanguageFileWords::LanguageCodeKey);
  const std::string_view tag = code == nullptr ? std::string_view() : TIniDocument::WithoutOuterQuotes(code->Value);
  return tag.empty() ? DefaultLanguage : tag;
}

std::string TLanguageTexts::ReadCustomText(const std::string& fileName, const std::string& Ident,
                                           const std::string& Default) const {
  const std::shared_ptr<const TIniDocument> document = FFile.Document(fileName);
  if (const TIniDocument::TEntry* entry = FindEntry(*document, CustomSection, Ident))
    return std::string(TIniDocument::WithoutOuterQuotes(entry->Value));
  return Default;
}

std::string FormatOrDefault(const std::string& Ident, const std::string& text, bool found, const std::string& Default,
                            std::span<const TMessageArg> Args, const TLanguageTexts::TMessageError& onError) {
  if (found) {
    try {
      return FormatMessage(text, Args);
    } catch (const EMessageFormatError& error) {
      if (onError) onError(Ident, text, error.Message());
    }
  }
  try {
    return FormatMessage(Default, Args);
  } catch (const EMessageFormatError& error) {
    if (onError) onError(Ident, Default, error.Message());
    return Default;
  }
}

std::string TLanguageTexts::FormatCustomText(const std::string& fileName, const std::string& Ident,
                                             const std::string& Default, std::span<const TMessageArg> Args,
                                             const TMessageError& onError) const {
  const std::shared_ptr<const TIniDocument> document = FFile.Document(fileName);
  const TIniDocument::TEntry* entry = FindEntry(*document, CustomSection, Ident);
  const std::string text = entry == nullptr ? std::string() : std::string(TIniDocument::WithoutOuterQuotes(entry->Value));
  return FormatOrDefault(Ident, text, entry != nullptr, Default, Args, onError);
}

const TPluralRules& TLanguageTexts::Rules(std::string_view tag) const {
  const auto found = std::find_if(FPluralRules.begin(), FPluralRules.end(),
                                  [tag](const auto& rules) { return rules->LanguageTag() == tag; });
  if (found != FPluralRules.end()) {
    std::rotate(FPluralRules.begin(), found, found + 1);
  } else {
    if (FPluralRules.size() == KeptPluralRules) FPluralRules.pop_back();
    FPluralRules.insert(FPluralRules.begin(), std::make_shared<TPluralRules>(tag));
  }
  return *FPluralRules.front();
}

bool TLanguageTexts::FindPluralText(const std::string& fileName, const std::string& Ident, int64_t Count,
                                    std::string& text) const {
  const std::shared_ptr<const TIniDocument> document = FFile.Document(fileName);
  const TIniDocument::TSection* custom = document->FindSection(CustomSection);
  if (custom == nullptr) return false;
  const std::string_view language = PluralLanguage(*document);
  const std::string category = (language == DefaultLanguage ? DefaultPluralRules() : Rules(language)).Select(Count);
  for (const std::string& key : {PluralKey(Ident, category), PluralKey(Ident, OtherCategory), Ident}) {
    if (const TIniDocument::TEntry* entry = custom->Find(key)) {
      text = TIniDocument::WithoutOuterQuotes(entry->Value);
      return true;
    }
  }
  return false;
}

std::string TLanguageTexts::ReadPluralText(const std::string& fileName, const std::string& Ident, int64_t Count,
                                           const std::string& DefaultOne, const std::string& DefaultOther) const {
  std::string text;
  if (FindPluralText(fileName, Ident, Count, text)) return text;
  return DefaultPluralRules().Select(Count) == "one" ? DefaultOne : DefaultOther;
}

std::string TLanguageTexts::FormatPluralText(const std::string& fileName, const std::string& Ident, int64_t Count,
                                             const std::string& DefaultOne, const std::string& DefaultOther,
                                             std::span<const TMessageArg> Args, const TMessageError& onError) const {
  std::string text;
  const bool found = FindPluralText(fileName, Ident, Count, text);
  const std::string& fallback = DefaultPluralRules().Select(Count) == "one" ? DefaultOne : DefaultOther;
  return FormatOrDefault(Ident, text, found, fallback, Args, onError);
}

}  // namespace VadiLanguage
