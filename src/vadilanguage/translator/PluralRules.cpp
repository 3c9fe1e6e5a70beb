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

const std::string& TPluralRules::Select(int64_t count) const {
  const uint64_t magnitude = count < 0 ? uint64_t{0} - static_cast<uint64_t>(count) : static_cast<uint64_t>(count);
  if (magnitude >= static_cast<uint64_t>(KeptCounts)) return AllCategories()[Choose(count)];
  std::atomic<uint8_t>& kept = FSmallCounts[magnitude];
  uint8_t index = kept.load(std::memory_order_relaxed);
  if (index == 0) {
    index = static_cast<uint8_t>(Choose(static_cast<int64_t>(magnitude)) + 1);
    kept.store(index, std::memory_order_relaxed);
  }
  return AllCategories()[index - 1];
}

size_t TPluralRules::Choose(int64_t count) const {
  const uint64_t magnitude = count < 0 ? uint64_t{0} - static_cast<uint64_t>(count) : static_cast<uint64_t>(count);
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString keyword;
  // A whole number has no digits after the point, so its value is all the rules look at; a double
  // holds every count below 2^53 exactly.
  constexpr uint64_t exact = uint64_t{1} << 53;
  if (magnitude < exact) {
    keyword = FImpl->Rules->select(static_cast<double>(count));
  } else {
    // ICU works out the rules' operands in double precision, which rounds the last digits of a
    // count beyond 2^53. The rules look at no more of a number that large than its last six digits
    // (the largest modulus in CLDR's rules is 1000000), so such a count is replaced by one below
    // 2^53 with the same last six digits and the same sign.
    const auto reduced = static_cast<int64_t>(1'000'000'000'000'000 + magnitude % 1'000'000);
    const icu::number::FormattedNumber number = FImpl->Numbers.formatInt(count < 0 ? -reduced : reduced, status);
    if (U_SUCCESS(status)) keyword = FImpl->Rules->select(number, status);
  }
  const std::vector<std::string>& categories = AllCategories();
  std::string category;
  if (U_SUCCESS(status)) keyword.toUTF8String(category);
  const auto found = std::find(categories.begin(), categories.end(), category);
  return found == categories.end() ? categories.size() - 1 : static_cast<size_t>(found - categories.begin());
}

}  // namespace VadiLanguage
