#pragma once

#include <QWidget>

#include "vadilanguage/editor/EditorModel.h"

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
  explicit TEditorWindow(TEditorModel& model);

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
  QComboBox* FProperties;
  QLabel* FPath;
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
