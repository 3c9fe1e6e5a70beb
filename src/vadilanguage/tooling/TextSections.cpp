#include "vadilanguage/tooling/TextSections.h"

#include <string>

#include "vadilanguage/translator/PluralKeys.h"
#include "vadilanguage/translator/PluralRules.h"

namespace VadiLanguage {

namespace {

// The last segment of an entry's path, trimmed: its property.
std::string_view PropertyOf(std::string_view key) {
  return VadiLanguage::TrimView(key.substr(key.rfind('.') + 1));
}

}  // namespace

TListedProperties::TListedProperties(std::string_view sectionName, const VadiLanguage::TIniDocument::TSection* designed)
    : FAll(designed == nullptr || !VadiLanguage::SameText(sectionName, VadiLanguage::TLanguageFileWords::TranslationsSection)) {
  if (FAll) return;
  VisitKeys(*designed, [&](const VadiLanguage::TIniDocument::TEntry& entry) { FNames.emplace(PropertyOf(entry.Key)); });
}

bool TListedProperties::Lists(std::string_view key) const {
  // A key without a dot names no component's property; the template's lacking it says all.
  return FAll || key.find('.') == std::string_view::npos || FNames.contains(PropertyOf(key));
}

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
