#include "vadilanguage/translator/PluralRules.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/plurrule.h>
#include <unicode/strenum.h>

#include <algorithm>
#include <cstdlib>

namespace VadiLanguage {

struct TPluralRules::TImpl {
  icu::Locale Locale;
  std::unique_ptr<icu::PluralRules> Rules;
  icu::number::LocalizedNumberFormatter Numbers;
};

namespace {

// Whether ICU carries plural rules for the language of locale, rather than those of the root.
bool HasOwnRules(const icu::Locale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::StringEnumeration> available(icu::PluralRules::getAvailableLocales(status));
  if (U_FAILURE(status) || available == nullptr) return false;
  const std::string_view language = locale.getLanguage();
  if (language.empty()) return false;
  while (const char* id = available->next(nullptr, status)) {
    if (U_FAILURE(status)) return false;
    if (icu::Locale(id).getLanguage() == language) return true;
  }
  return false;
}

}  // namespace

const std::vector<std::string>& TPluralRules::AllCategories() {
  static const std::vector<std::string> categories = {"zero", "one", "two", "few", "many", "other"};
  return categories;
}

TPluralRules::TPluralRules(std::string_view languageTag) : FLanguageTag(languageTag), FImpl(std::make_unique<TImpl>()) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::forLanguageTag(icu::StringPiece(languageTag.data(), static_cast<int32_t>(languageTag.size())), status);
  FKnown = U_SUCCESS(status) && !locale.isBogus() && HasOwnRules(locale);
  if (!FKnown) locale = icu::Locale::getRoot();
  status = U_ZERO_ERROR;
  FImpl->Rules.reset(icu::PluralRules::forLocale(locale, status));
  if (U_FAILURE(status)) {
    // Rules of "other" alone, which ICU can always make.
    status = U_ZERO_ERROR;
    FImpl->Rules.reset(icu::PluralRules::createDefaultRules(status));
    FKnown = false;
  }
  FImpl->Locale = locale;
  FImpl->Numbers = icu::number::NumberFormatter::withLocale(locale);

  status = U_ZERO_ERROR;
  std::unique_ptr<icu::StringEnumeration> keywords(FImpl->Rules->getKeywords(status));
  std::vector<std::string> has;
  while (keywords != nullptr && U_SUCCESS(status)) {
    const char* keyword = keywords->next(nullptr, status);
    if (keyword == nullptr) break;
    has.emplace_back(keyword);
  }
  for (const std::string& category : AllCategories())
    if (std::find(has.begin(), has.end(), category) != has.end()) FCategories.push_back(category);
  if (FCategories.empty()) FCategories.push_back("other");
}

TPluralRules::~TPluralRules() = default;

std::string TPluralRules::Select(int64_t count) const {
  // ICU works out the rules' operands in double precision, which rounds the last digits of a count
  // beyond 2^53. The rules look at no more of a number that large than its last six digits (the
  // largest modulus in CLDR's rules is 1000000), so such a count is replaced by one below 2^53 with
  // the same last six digits and the same sign.
  constexpr uint64_t exact = uint64_t{1} << 53;
  const uint64_t magnitude = count < 0 ? uint64_t{0} - static_cast<uint64_t>(count) : static_cast<uint64_t>(count);
  if (magnitude >= exact) {
    const auto reduced = static_cast<int64_t>(1'000'000'000'000'000 + magnitude % 1'000'000);
    count = count < 0 ? -reduced : reduced;
  }
  UErrorCode status = U_ZERO_ERROR;
  const icu::number::FormattedNumber number = FImpl->Numbers.formatInt(count, status);
  icu::UnicodeString keyword = U_SUCCESS(status) ? FImpl->Rules->select(number, status) : icu::UnicodeString();
  if (U_FAILURE(status) || keyword.isEmpty()) return "other";
  std::string category;
  keyword.toUTF8String(category);
  return category;
}

}  // namespace VadiLanguage
