#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

// The plural rules of one language, as the Unicode CLDR defines them and ICU carries them: which
// form of a text a count takes (zero, one, two, few, many, other). A language that ICU has no rules
// for gets the rules of "other" alone.
class TPluralRules {
 public:
  // languageTag is a BCP 47 tag such as de, ru or fr-CA.
  explicit TPluralRules(std::string_view languageTag);
  ~TPluralRules();
  TPluralRules(const TPluralRules&) = delete;
  TPluralRules& operator=(const TPluralRules&) = delete;

  const std::string& LanguageTag() const { return FLanguageTag; }
  // False when ICU has no rules of its own for the language.
  bool Known() const { return FKnown; }
  // The category of a count, one of AllCategories(); negative counts take the category of their
  // magnitude. The categories of counts below KeptCounts are kept once chosen.
  const std::string& Select(int64_t count) const;
  static constexpr int64_t KeptCounts = 1024;
  // The categories the language has, in the order zero, one, two, few, many, other.
  const std::vector<std::string>& Categories() const { return FCategories; }

  // The category names there are, in that order.
  static const std::vector<std::string>& AllCategories();

 private:
  struct TImpl;
  std::string FLanguageTag;
  std::unique_ptr<TImpl> FImpl;
  bool FKnown = false;
  std::vector<std::string> FCategories;
  // The index in AllCategories() of each small count's category, plus one; 0 while not chosen yet.
  // The rules of a language may be asked from several threads.
  mutable std::array<std::atomic<uint8_t>, KeptCounts> FSmallCounts{};

  size_t Choose(int64_t count) const;
};

}  // namespace VadiLanguage
