#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

// A key of [Custom] that holds one plural form of a free text, Ident[category]: ReadPluralText
// reads Ident[one], Ident[few], ... as the language's rules choose, and then Ident[other].
struct TPluralKey {
  std::string_view Ident;
  std::string_view Category;
};

// The form every language has, read when the one its rules choose is missing.
inline constexpr std::string_view OtherCategory = "other";

// Ident and category of a key Ident[category] whose Ident and category are not empty, the category
// as the key spells it, whether it names a plural form or not; none for any other key. The views
// point into key.
std::optional<TPluralKey> SplitPluralKey(std::string_view key);
// Whether category names a plural form (zero, one, two, few, many, other), in any ASCII letter
// case, as the keys of a file are found.
bool IsPluralCategory(std::string_view category);
// The key of one form of Ident: Ident[category].
std::string PluralKey(std::string_view ident, std::string_view category);

}  // namespace VadiLanguage
