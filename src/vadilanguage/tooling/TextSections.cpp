#include "vadilanguage/tooling/TextSections.h"

#include <string>

#include "vadilanguage/translator/PluralKeys.h"
#include "vadilanguage/translator/PluralRules.h"

namespace VadiLanguage {

std::string_view PluralIdent(std::string_view key) {
  const std::optional<TPluralKey> plural = SplitPluralKey(key);
  return plural && IsPluralCategory(plural->Category) ? plural->Ident : std::string_view();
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
  if (const VadiLanguage::TIniDocument::TEntry* entry = designed.Find(PluralKey(ident, OtherCategory))) return entry;
  for (const std::string& other : VadiLanguage::TPluralRules::AllCategories())
    if (const VadiLanguage::TIniDocument::TEntry* entry = designed.Find(PluralKey(ident, other))) return entry;
  return designed.Find(ident);
}

}  // namespace VadiLanguage
