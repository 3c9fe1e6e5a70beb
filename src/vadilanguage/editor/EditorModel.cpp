#include "vadilanguage/editor/EditorModel.h"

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
  const std::string file = FTranslator.ResourceFile();
  // A program that applied no file yet has nothing to read; Save then says so.
  if (!file.empty()) {
    try {
      FEntry->InFile = EntryTextOf(ReadTextFile(file).Text, FEntry->Section, FEntry->Key);
    } catch (const EFileError&) {
    }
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
  const bool written = SaveEntry(file, TEntryEdit{FEntry->Section, FEntry->Key, value, FEntry->InFile});
  FEntry->InFile = value;
  FEntry->Start = value;
  if (FEntry->Text) FEntry->Text->Shown = value;
  FTranslator.ApplyAgain();
  return written;
}

std::vector<std::string> TEditorModel::Findings(const std::string& value) {
  if (!FEntry) return {};
  return FTranslator.Check(FEntry->Section, FEntry->Key, value, FEntry->Designed);
}

}  // namespace VadiLanguage
