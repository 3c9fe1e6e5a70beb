/*
 * Takes plural keys apart and builds them, and tests a category's name against the list
 * TPluralRules keeps.
 */
#include "vadilanguage/translator/PluralKeys.h"

#include <algorithm>

#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/translator/PluralRules.h"

namespace VadiLanguage {

std::optional<TPluralKey> SplitPluralKey(std::string_view key) {
  if (!key.ends_with(']')) return std::nullopt;
  // The last bracket counts, so a[b][one] splits into a[b] and one.
  const size_t open = key.rfind('[');
  // In x[] open is 1 and the size 3, so the category is empty.
  if (open == std::string_view::npos || open == 0 || open + 2 == key.size()) return std::nullopt;
  return TPluralKey{key.substr(0, open), key.substr(open + 1, key.size() - open - 2)};
}

bool IsPluralCategory(std::string_view category) {
  const std::vector<std::string>& categories = TPluralRules::AllCategories();
  return std::any_of(categories.begin(), categories.end(),
                     [category](const std::string& name) { return SameText(name, category); });
}

// Checks neither part: with an empty one, the key is one SplitPluralKey refuses.
std::string PluralKey(std::string_view ident, std::string_view category) {
  std::string key;
  key.reserve(ident.size() + category.size() + 2);
  return key.append(ident).append(1, '[').append(category).append(1, ']');
}

}  // namespace VadiLanguage
