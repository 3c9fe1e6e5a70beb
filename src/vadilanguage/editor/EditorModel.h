#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vadilanguage/editor/EditedTranslator.h"

namespace VadiLanguage {

// What the editor window shows and does, without the window: the texts of the control picked, the
// entry being edited with what the file and the designed text say of it, and the live preview,
// Revert and Save. Save writes the one entry into the file applied (never another) through the
// tooling library's writer, refuses when the entry changed on disk since it was read, and applies
// the file again.
class TEditorModel {
 public:
  // The entry being edited: a text of the picked control in [Translations], or a free text.
  struct TEntry {
    std::string Section;
    std::string Key;
    std::optional<std::string> Designed;
    // What the control showed when the entry was opened: what Revert puts back.
    std::optional<TEditorText> Text;
    // The entry's value in the file when it was read; none when the file had none.
    std::optional<std::string> InFile;
    // What the editor starts from: the file's value, else what is shown, else the designed text.
    std::string Start;
  };

  explicit TEditorModel(TEditedTranslator& translator) : FTranslator(translator) {}

  TEditedTranslator& Translator() { return FTranslator; }

  // Takes the texts of object; false when it has none (then nothing changes).
  bool Pick(const QObject& object);
  const std::vector<TEditorText>& Texts() const { return FTexts; }
  // Opens the picked control's text of that index, or a free text.
  void Open(size_t index);
  void Open(const TFreeTextRead& read);
  const std::optional<TEntry>& Entry() const { return FEntry; }

  // Shows value on the control as the file's entry would (a free text shows at its next read).
  void Preview(const std::string& value);
  // Puts back what the control showed when the entry was opened.
  void Revert();
  // Writes value as the entry into the file and applies the file again; false when the file said so
  // already. Throws EFileError (the file cannot be written, or the entry changed on disk) and
  // leaves the file as it was then; the entry's value in the file is read again after a write.
  bool Save(const std::string& value);
  // Reads the entry's value in the file again, as after another program changed it.
  void Reload();
  // What check finds in the entry with value.
  std::vector<std::string> Findings(const std::string& value);

 private:
  void ReadFile();

  TEditedTranslator& FTranslator;
  std::vector<TEditorText> FTexts;
  std::optional<TEntry> FEntry;
};

}  // namespace VadiLanguage
