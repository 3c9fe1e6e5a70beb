#include "vadilanguage/tooling/LanguageFileStatus.h"

#include <cmath>

#include "vadilanguage/tooling/EntryStates.h"
#include "vadilanguage/tooling/TextSections.h"

namespace VadiLanguage {

namespace {

// count in percent of entries, rounded down to a tenth; 100 when there are no entries.
double PercentOf(size_t count, size_t entries) {
  if (entries == 0) return 100;
  return std::floor(static_cast<double>(count) * 1000 / static_cast<double>(entries)) / 10;
}

}  // namespace

double TFileStatus::PercentDone() const { return PercentOf(Translated + Identical, Entries); }

double TFileStatus::PercentTranslated() const { return PercentOf(Translated, Entries); }

TFileStatus CompareWithTemplate(const VadiLanguage::TIniDocument& file, const VadiLanguage::TIniDocument& templateFile) {
  TFileStatus status;
  for (const std::string_view name : TextSections) {
    const VadiLanguage::TIniDocument::TSection* designed = templateFile.FindSection(name);
    if (designed == nullptr) continue;
    const VadiLanguage::TIniDocument::TSection* section = file.FindSection(name);
    TInOrderFinder inFile(section);
    VisitKeys(*designed, [&](const VadiLanguage::TIniDocument::TEntry& key) {
      ++status.Entries;
      switch (TextState(key, inFile.Find(key.Key))) {
        case TEntryState::Missing: ++status.Missing; break;
        case TEntryState::Identical: ++status.Identical; break;
        default: ++status.Translated; break;
      }
    });
    TInOrderFinder inTemplate(designed);
    const TListedProperties listed(name, designed);
    if (section != nullptr)
      VisitKeys(*section, [&](const VadiLanguage::TIniDocument::TEntry& entry) {
        if (FindDesigned(inTemplate, entry.Key) == nullptr && listed.Lists(entry.Key)) ++status.Obsolete;
      });
  }
  return status;
}

}  // namespace VadiLanguage
