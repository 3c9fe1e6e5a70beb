#include "vadilanguage/tooling/TextSections.h"

#include <algorithm>
#include <string>

#include "vadilanguage/translator/PluralRules.h"

namespace VadiLanguage {

std::string_view PluralIdent(std::string_view key) {
  const size_t open = key.rfind('[');
  if (open == std::string_view::npos || !key.ends_with(']')) return {};
  const std::string_view category = key.substr(open + 1, key.size() - open - 2);
  const std::vector<std::string>& categories = VadiLanguage::TPluralRules::AllCategories();
  if (std::find(categories.begin(), categories.end(), category) == categories.end()) return {};
  return VadiLanguage::TrimView(key.substr(0, open));
}

const VadiLanguage::TIniDocument::TEntry* FindDesigned(const VadiLanguage::TIniDocument::TSection& designed, std::string_view key) {
  TInOrderFinder finder(&designed);
  return FindDesigned(finder, key);
}

const VadiLanguage::TIniDocument::TEntry* FindDesigned(TInOrderFinder& finder, std::string_view key) {
  if (const VadiLanguage::TIniDocument::TEntry* entry = finder.Find(key)) return entry;
  const VadiLanguage::TIniDocument::TSection& designed = *finder.Section();
  const std::string ident(PluralIdent(key));
  if (ident.empty()) return nullptr;
  // The designed text of the plural first: the nearest to forms such as few and many.
  if (const VadiLanguage::TIniDocument::TEntry* entry = designed.Find(ident + "[other]")) return entry;
  for (const std::string& other : VadiLanguage::TPluralRules::AllCategories())
    if (const VadiLanguage::TIniDocument::TEntry* entry = designed.Find(ident + "[" + other + "]")) return entry;
  return designed.Find(ident);
}

}  // namespace VadiLanguage
