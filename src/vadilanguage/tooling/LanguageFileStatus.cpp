#include "vadilanguage/tooling/LanguageFileStatus.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

#include "vadilanguage/tooling/EntryNotes.h"
#include "vadilanguage/tooling/EntryStates.h"
#include "vadilanguage/tooling/LanguageCheck.h"
#include "vadilanguage/translator/LanguageTexts.h"
#include "vadilanguage/translator/PluralKeys.h"
#include "vadilanguage/translator/PluralRules.h"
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
  using TEntry = VadiLanguage::TIniDocument::TEntry;
  TFileStatus status;
  const TFileNotes notes(file.Text());
  // The lines of the entries check finds errors in without forms (placeholders the template's text
  // lacks, messages that do not read), in order.
  std::vector<uint32_t> errorLines;
  {
    TFindings findings;
    CheckLanguageFile({}, file, {.Template = &templateFile}, findings);
    for (const TFinding& finding : findings.All())
      if (finding.Severity == TFinding::TSeverity::Error && finding.Line > 0) errorLines.push_back(finding.Line);
    std::sort(errorLines.begin(), errorLines.end());
  }
  const auto count = [&](const TEntry* entry, const TEntry& designed) {
    ++status.Entries;
    const TEntryState state = TextState(designed, entry, &notes);
    if (state == TEntryState::Missing) ++status.Missing;
    else if (std::binary_search(errorLines.begin(), errorLines.end(), entry->Line)) ++status.Errors;
    else if (state == TEntryState::ToReview) ++status.Review;
    else if (state == TEntryState::Identical) ++status.Identical;
    else ++status.Translated;
  };
  std::optional<std::vector<std::string>> needed;  // the plural categories of the file's language
  for (const std::string_view name : TextSections) {
    const VadiLanguage::TIniDocument::TSection* designed = templateFile.FindSection(name);
    if (designed == nullptr) continue;
    const VadiLanguage::TIniDocument::TSection* section = file.FindSection(name);
    const bool custom = name == VadiLanguage::TLanguageFileWords::CustomSection;
    std::unordered_set<std::string> plurals;  // counted already, in lower case
    TInOrderFinder inFile(section);
    VisitKeys(*designed, [&](const TEntry& key) {
      const std::string_view ident = custom ? PluralIdent(key.Key) : std::string_view();
      if (ident.empty()) {
        count(inFile.Find(key.Key), key);
        return;
      }
      // A plural text has an entry for each form its language needs, whichever the template has.
      if (!plurals.insert(VadiLanguage::AsciiLowerCase(ident)).second) return;
      if (!needed) needed = VadiLanguage::TPluralRules(VadiLanguage::TLanguageTexts::PluralLanguage(file)).Categories();
      for (const std::string& category : *needed) {
        const std::string form = PluralKey(ident, category);
        count(section == nullptr ? nullptr : section->Find(form), *FindDesigned(*designed, form));
      }
    });
    TInOrderFinder inTemplate(designed);
    const TListedProperties listed(name, designed);
    if (section != nullptr)
      VisitKeys(*section, [&](const TEntry& entry) {
        if (FindDesigned(inTemplate, entry.Key) == nullptr && listed.Lists(entry.Key)) ++status.Obsolete;
      });
  }
  return status;
}

}  // namespace VadiLanguage
