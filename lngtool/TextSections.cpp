/*
 * Matches a key of a language file to the template entry it translates, falling back from the
 * exact key to other forms of the same plural.
 */
#include "lngtool/TextSections.h"

#include <algorithm>
#include <string>

#include "vadilanguage/translator/PluralRules.h"

namespace lngtool {

std::string_view PluralIdent(std::string_view key) {
  const size_t open = key.rfind('[');
  if (open == std::string_view::npos || !key.ends_with(']')) return {};
  // In Files[few] open is 5 and the size 10, so this takes 3 characters from position 6: few.
  const std::string_view category = key.substr(open + 1, key.size() - open - 2);
  const std::vector<std::string>& categories = rad::TPluralRules::AllCategories();
  if (std::find(categories.begin(), categories.end(), category) == categories.end()) return {};
  return rad::TrimView(key.substr(0, open));
}

const rad::TIniDocument::TEntry* FindDesigned(const rad::TIniDocument::TSection& designed, std::string_view key) {
  TInOrderFinder finder(&designed);
  return FindDesigned(finder, key);
}

// The finder must hold a section, since a key it does not find leads to a dereference of it.
const rad::TIniDocument::TEntry* FindDesigned(TInOrderFinder& finder, std::string_view key) {
  if (const rad::TIniDocument::TEntry* entry = finder.Find(key)) return entry;
  const rad::TIniDocument::TSection& designed = *finder.Section();
  const std::string ident(PluralIdent(key));
  // Not a plural form, or one with nothing before its bracket: no fallback.
  if (ident.empty()) return nullptr;
  // The designed text of the plural first: the nearest to forms such as few and many.
  if (const rad::TIniDocument::TEntry* entry = designed.Find(ident + "[other]")) return entry;
  for (const std::string& other : rad::TPluralRules::AllCategories())
    if (const rad::TIniDocument::TEntry* entry = designed.Find(ident + "[" + other + "]")) return entry;
  // Last, the template may have the text as a plain key without forms.
  return designed.Find(ident);
}

}  // namespace lngtool
