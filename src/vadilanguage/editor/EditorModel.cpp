#include "vadilanguage/editor/EditorModel.h"

#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/tooling/FitCheck.h"
#include "vadilanguage/tooling/IniWriter.h"
#include "vadilanguage/tooling/LanguageEntryEdit.h"
#include "vadilanguage/tooling/TextFile.h"
#include "vadilanguage/translator/LanguageFileWords.h"

namespace VadiLanguage {

bool TEditorModel::Pick(const QObject& object) {
  std::vector<TEditorText> texts = FTranslator.TextsOf(object);
  if (texts.empty()) return false;
  FTexts = std::move(texts);
  Open(0);
  return true;
}

void TEditorModel::Open(size_t index) {
  const TEditorText& text = FTexts.at(index);
  FEntry = TEntry{std::string(TLanguageFileWords::TranslationsSection), text.Path, text.Designed, text, std::nullopt, {}};
  ReadFile();
}

void TEditorModel::Open(const TFreeTextRead& read) {
  FEntry = TEntry{std::string(TLanguageFileWords::CustomSection), read.Key, read.Default, std::nullopt, std::nullopt, {}};
  ReadFile();
}

void TEditorModel::ReadFile() {
  FEntry->InFile.reset();
  // A program that applied no file yet, or a file that cannot be read, has nothing to read; Save
  // then says why.
  try {
    const std::string file = FTranslator.ResourceFile();
    if (!file.empty()) FEntry->InFile = EntryTextOf(ReadTextFile(file).Text, FEntry->Section, FEntry->Key);
  } catch (const EFileError&) {
  }
  FEntry->Start = FEntry->InFile ? *FEntry->InFile : FEntry->Text ? FEntry->Text->Shown : FEntry->Designed.value_or("");
}

void TEditorModel::Reload() {
  if (FEntry) ReadFile();
}

void TEditorModel::Preview(const std::string& value) {
  if (FEntry && FEntry->Text) FTranslator.Preview(*FEntry->Text, value);
}

void TEditorModel::Revert() {
  if (FEntry && FEntry->Text) FTranslator.Restore(*FEntry->Text);
}

bool TEditorModel::Save(const std::string& value) {
  if (!FEntry) return false;
  const std::string file = FTranslator.ResourceFile();
  if (file.empty()) throw EFileError("", 0, "no language file is applied: there is no file to save into");
  // Saved counts as reviewed: the review mark goes, and the designed text is recorded, when known.
  const bool written = SaveEntry(file, TEntryEdit{FEntry->Section, FEntry->Key, value, FEntry->InFile, FEntry->Designed});
  FEntry->InFile = value;
  FEntry->Start = value;
  if (FEntry->Text) FEntry->Text->Shown = value;
  FTranslator.ApplyAgain();
  return written;
}

std::vector<std::string> TEditorModel::Findings(const std::string& value) {
  if (!FEntry) return {};
  std::vector<std::string> findings = FTranslator.Check(FEntry->Section, FEntry->Key, value, FEntry->Designed);
  if (FEntry->Section != TLanguageFileWords::TranslationsSection || !FEntry->Text) return findings;
  // Whether the text fits, measured on the windows as the preview shows it, as check --fit measures.
  std::vector<TWindowTexts> windows;
  for (QWidget* window : FTranslator.Windows()) {
    std::vector<QWidget*> pictures;
    windows.push_back(FTranslator.ShownTextsOf(*window, pictures));
  }
  const TIniDocument entry("[Translations]\n" + FEntry->Key + "=" + IniValue(value) + "\n");
  TFindings fit;
  // The windows as they are stand for their designed sizes: only this text's fit is asked.
  CheckFit("", entry, windows, windows, fit);
  for (const TFinding& finding : fit.All()) findings.push_back(finding.Message);
  return findings;
}

}  // namespace VadiLanguage
