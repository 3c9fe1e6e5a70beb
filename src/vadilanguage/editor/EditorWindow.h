#pragma once

#include <QWidget>
#include <functional>

#include "vadilanguage/editor/EditorModel.h"
#include "vadilanguage/tooling/EntryStates.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace VadiLanguage {

// The editor's own window: the picked control's texts, the entry's path, designed text and
// translation, check's findings as one types, Save and Revert, and the free texts read so far.
// Typing previews the text on the control; closing the window or picking another control without
// saving reverts it.
class TEditorWindow : public QWidget {
  Q_OBJECT

 public:
  // stateOf tells where a key stands (translated, missing, ...) for the line under the key;
  // saved hears of each entry saved.
  TEditorWindow(TEditorModel& model, std::function<TEntryState(const std::string& key)> stateOf, std::function<void()> saved);

  // Shows the texts of the model's picked control, the first opened.
  void ShowPicked();
  // Lists the free texts read so far.
  void ShowFreeTexts();

  QLineEdit* TranslationEdit() const { return FTranslation; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowEntry();
  void Edited(const QString& text);
  void Save();
  void Revert();
  void Say(const QString& message, bool error);

  TEditorModel& FModel;
  std::function<TEntryState(const std::string&)> FStateOf;
  std::function<void()> FSaved;
  QComboBox* FProperties;
  QLabel* FPath;
  QLabel* FState;
  QLabel* FDesigned;
  QLabel* FInFile;
  QLineEdit* FTranslation;
  QLabel* FFindings;
  QLabel* FStatus;
  QPushButton* FSave;
  QPushButton* FRevert;
  QListWidget* FFreeTexts;
  std::vector<TFreeTextRead> FFreeTextReads;
  bool FEdited = false;  // a preview is showing that is neither saved nor reverted
};

}  // namespace VadiLanguage
