// The bytes of an input as a language file, brought up to date by lngtool update against a template
// with references, developer comments and plural texts, and counted by status. The notes the tools
// keep (records, review marks, references, comments) and the block of put-aside keys are read back
// from what update wrote: a second update changes nothing, every translation of a key of the
// template keeps its value, and the reader takes no note line for an entry.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "vadilanguage/core/FileText.h"
#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/tooling/EntryNotes.h"
#include "vadilanguage/tooling/LanguageFileStatus.h"
#include "vadilanguage/tooling/LanguageFileUpdate.h"

namespace {

using namespace VadiLanguage;
using namespace VadiLanguage::fuzz;

constexpr std::string_view TemplateText =
    "[Translations]\n;: Main.dfm:3\n;. The window's title\nfrmMain.Caption=Sample\n;: Main.dfm:9 Main.cpp:4\n"
    "frmMain.btnPress.Caption=Click\nfrmMain.btnPress.Hint=Click here\nfrmOther.Caption=Sample\n"
    "[Custom]\n;. Shown after a click\nMessageText=Clicked\nFiles[one]={0} file\nFiles[other]={0} files\n";

// Stops when a key of the template that had a translation in before has another value, or none, in after.
void ExpectTranslationsKept(const TIniDocument& before, const TIniDocument& after, const TIniDocument& designed) {
  for (const TIniDocument::TSection& section : designed.Sections()) {
    const TIniDocument::TSection* was = before.FindSection(section.Name);
    const TIniDocument::TSection* is = after.FindSection(section.Name);
    if (was == nullptr) continue;
    for (const TIniDocument::TEntry& key : section.Entries) {
      const TIniDocument::TEntry* entry = was->Find(key.Key);
      if (entry == nullptr || TIniDocument::WithoutOuterQuotes(entry->Value).empty()) continue;
      const TIniDocument::TEntry* kept = is == nullptr ? nullptr : is->Find(key.Key);
      if (kept == nullptr || TIniDocument::WithoutOuterQuotes(kept->Value) != TIniDocument::WithoutOuterQuotes(entry->Value))
        Fail("update lost the translation of " + std::string(key.Key) + ": " + Quoted(entry->Value));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const TIniDocument designed{std::string(TemplateText)};
  const std::string text = DecodeText(std::string(reinterpret_cast<const char*>(data), size));
  for (const bool records : {true, false}) {
    const TUpdateResult updated = UpdateLanguageText(text, designed, "\n", {.Records = records});
    const TUpdateResult again = UpdateLanguageText(updated.Text, designed, "\n", {.Records = records});
    if (again.Text != updated.Text) Fail("a second update changed " + Quoted(updated.Text) + " into " + Quoted(again.Text));
    if (!again.Notes.empty()) Fail("a second update said " + Quoted(again.Notes.front().Message));
    const TIniDocument before(text);
    const TIniDocument after(updated.Text);
    ExpectTranslationsKept(before, after, designed);
    for (const TIniDocument::TSection& section : after.Sections())
      for (const TIniDocument::TEntry& entry : section.Entries)
        if (IsNoteLine(entry.Key)) Fail("a note line read as an entry: " + Quoted(entry.Key));
    const TFileNotes notes(updated.Text);
    for (const TFileNotes::TBlock& block : notes.Blocks())
      if (block.FirstLine >= block.EntryLine || block.Notes.Empty()) Fail("a block of notes that is none");
    const TFileStatus status = CompareWithTemplate(after, designed);
    if (status.Translated + status.Identical + status.Review + status.Errors + status.Missing != status.Entries)
      Fail("the columns of status do not add up");
  }
  return 0;
}
