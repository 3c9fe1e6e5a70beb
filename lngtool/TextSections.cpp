#include "lngtool/TextSections.h"

#include <algorithm>
#include <string>

#include "vadilanguage/translator/PluralRules.h"

namespace lngtool {

const rad::TIniDocument::TEntry* FindDesigned(const rad::TIniDocument::TSection& designed, std::string_view key) {
  if (const rad::TIniDocument::TEntry* entry = designed.Find(key)) return entry;
  const size_t open = key.rfind('[');
  if (open == std::string_view::npos || !key.ends_with(']')) return nullptr;
  const std::string_view category = key.substr(open + 1, key.size() - open - 2);
  const std::vector<std::string>& categories = rad::TPluralRules::AllCategories();
  if (std::find(categories.begin(), categories.end(), category) == categories.end()) return nullptr;
  const std::string ident(rad::TrimView(key.substr(0, open)));
  for (const std::string& other : categories)
    if (const rad::TIniDocument::TEntry* entry = designed.Find(ident + "[" + other + "]")) return entry;
  return designed.Find(ident);
}

}  // namespace lngtool
