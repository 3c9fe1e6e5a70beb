/*
 * Shows the model's open entry in a form and turns typing, buttons and list choices into calls on
 * the model. Opening an entry ends in ShowEntry, which refills the form and clears the status
 * line. Typing goes to Edited, which previews the value and raises FEdited; Save, Revert and
 * ShowEntry lower it. Revert must run before another entry is opened, because the model puts back
 * only the entry it holds at that moment.
 */
#include "vadilanguage/editor/EditorWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "vadilanguage/qtstrings/QtStrings.h"
#include "vadilanguage/tooling/Findings.h"

namespace VadiLanguage {

namespace {

QLabel* ValueLabel() {
  auto* label = new QLabel;
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setWordWrap(true);
  return label;
}

}  // namespace

TEditorWindow::TEditorWindow(TEditorModel& model, std::function<TEntryState(const std::string& key)> stateOf,
                             std::function<void()> saved)
    : FModel(model),
      FStateOf(std::move(stateOf)),
      FSaved(std::move(saved)),
      FProperties(new QComboBox),
      FPath(ValueLabel()),
      FState(ValueLabel()),
      FDesigned(ValueLabel()),
      FInFile(ValueLabel()),
      FTranslation(new QLineEdit),
      FFindings(ValueLabel()),
      FStatus(ValueLabel()),
      FSave(new QPushButton(tr("&Save"))),
      FRevert(new QPushButton(tr("&Revert"))),
      FFreeTexts(new QListWidget) {
  setObjectName(QStringLiteral("VadiLanguageEditor"));
  setWindowTitle(tr("Translate"));
  setWindowFlag(Qt::Tool);
  FTranslation->setObjectName(QStringLiteral("translation"));
  FFindings->setStyleSheet(QStringLiteral("color: #b00000"));

  auto* form = new QFormLayout;
  form->addRow(tr("Text:"), FProperties);
  form->addRow(tr("Key:"), FPath);
  form->addRow(tr("State:"), FState);
  form->addRow(tr("Designed:"), FDesigned);
  form->addRow(tr("In the file:"), FInFile);
  form->addRow(tr("&Translation:"), FTranslation);
  form->addRow(FFindings);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(FRevert);
  buttons->addWidget(FSave);
  // Given this as parent, the outer layout makes the window own the widgets of the nested layouts
  // too, so none is deleted by hand.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  layout->addWidget(FStatus);
  layout->addWidget(new QLabel(tr("Free texts read:")));
  layout->addWidget(FFreeTexts);
  FSave->setDefault(true);
  resize(440, 330);

  // activated fires only on a user's choice, so clearing and filling the box in ShowPicked opens
  // nothing. The index fits the model's Texts(), whose order the box keeps.
  connect(FProperties, &QComboBox::activated, this, [this](int index) {
    Revert();
    FModel.Open(static_cast<size_t>(index));
    ShowEntry();
  });
  // The row is the index into FFreeTextReads, since ShowFreeTexts fills both in one order. The box
  // is emptied because a free text belongs to no picked control.
  connect(FFreeTexts, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    Revert();
    FModel.Open(FFreeTextReads.at(static_cast<size_t>(FFreeTexts->row(item))));
    FProperties->clear();
    ShowEntry();
  });
  // textEdited, unlike textChanged, stays silent on setText, so filling the field in ShowEntry
  // starts no preview.
  connect(FTranslation, &QLineEdit::textEdited, this, &TEditorWindow::Edited);
  connect(FTranslation, &QLineEdit::returnPressed, this, &TEditorWindow::Save);
  connect(FSave, &QPushButton::clicked, this, &TEditorWindow::Save);
  connect(FRevert, &QPushButton::clicked, this, [this] {
    Revert();
    ShowEntry();
    Say(tr("Reverted."), false);
  });
}

void TEditorWindow::ShowPicked() {
  Revert();
  FProperties->clear();
  for (const TEditorText& text : FModel.Texts()) FProperties->addItem(ToQString(text.Property));
  ShowEntry();
  ShowFreeTexts();
}

void TEditorWindow::ShowFreeTexts() {
  FFreeTexts->clear();
  // Keeps its own copy, so that texts read later don't shift the rows the list shows.
  FFreeTextReads = FModel.Translator().FreeTexts();
  for (const TFreeTextRead& read : FFreeTextReads) {
    QString line = ToQString(read.Key) + QStringLiteral(" = ") + ToQString(read.Text);
    if (!read.Arguments.empty()) {
      QStringList arguments;
      for (const std::string& argument : read.Arguments) arguments << ToQString(argument);
      line += QStringLiteral("   (") + arguments.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    auto* item = new QListWidgetItem(line, FFreeTexts);
    item->setToolTip(tr("Default: %1").arg(ToQString(read.Default)));
  }
}

void TEditorWindow::ShowEntry() {
  FEdited = false;
  const std::optional<TEditorModel::TEntry>& entry = FModel.Entry();
  FSave->setEnabled(entry.has_value());
  FRevert->setEnabled(entry.has_value());
  FTranslation->setEnabled(entry.has_value());
  if (!entry) return;
  // Both values go in with one arg call, so a key that itself contains %1 or %2 is shown as it is.
  FPath->setText(QStringLiteral("[%1] %2").arg(ToQString(entry->Section), ToQString(entry->Key)));
  FDesigned->setText(entry->Designed ? ToQString(*entry->Designed) : tr("(as shown: no file changed it yet)"));
  FInFile->setText(entry->InFile ? ToQString(*entry->InFile) : tr("(not translated)"));
  if (entry->Text) {
    // Only a control's text has a state; a free text leaves the line empty.
    const TEntryState state = FStateOf(entry->Key);
    const std::string_view colour = StateColour(state);
    FState->setText(QStringLiteral("<span style=\"color: %1\">\u25a0</span> %2")
                        .arg(QString::fromLatin1(colour.data(), static_cast<qsizetype>(colour.size())),
                             QString::fromLatin1(StateName(state).data(), static_cast<qsizetype>(StateName(state).size()))));
  } else {
    FState->clear();
  }
  FTranslation->setText(ToQString(entry->Start));
  FFindings->clear();
  FStatus->clear();
}

void TEditorWindow::Edited(const QString& text) {
  const std::string value = FromQString(text);
  try {
    // FEdited is raised only after the preview succeeds. When "a" was previewed and the next value
    // throws, it stays true from "a", and Revert still has that preview to undo.
    FModel.Preview(value);
    FEdited = true;
    QStringList findings;
    for (const std::string& finding : FModel.Findings(value)) findings << ToQString(finding);
    FFindings->setText(findings.join(QLatin1Char('\n')));
  } catch (const std::exception& error) {
    // A value the property cannot take is not shown; check says why.
    FFindings->setText(QString::fromUtf8(error.what()));
  }
}

void TEditorWindow::Save() {
  if (!FModel.Entry()) return;
  try {
    // When this throws, FEdited keeps its value, so closing the window still undoes the preview.
    const bool written = FModel.Save(FromQString(FTranslation->text()));
    FEdited = false;
    // Runs before ShowEntry, so that a listener can read the file again before FStateOf is asked
    // for the new state.
    FSaved();
    ShowEntry();
    ShowFreeTexts();
    // Comes last, because ShowEntry clears the status line.
    Say(written ? tr("Saved into %1.").arg(ToQString(FModel.Translator().ResourceFile()))
                : tr("The file says so already."),
        false);
  } catch (const std::exception& error) {
    // Nothing is lost: the text stays in the editor, and the file as it was.
    Say(QString::fromUtf8(error.what()), true);
  }
}

void TEditorWindow::Revert() {
  if (!FEdited) return;
  // Lowered before the model is called, so a revert that throws is reported once and not tried
  // again at the next pick or close.
  FEdited = false;
  try {
    FModel.Revert();
  } catch (const std::exception& error) {
    Say(QString::fromUtf8(error.what()), true);
  }
}

void TEditorWindow::Say(const QString& message, bool error) {
  // An empty style sheet takes away the red of an earlier error.
  FStatus->setStyleSheet(error ? QStringLiteral("color: #b00000") : QString());
  FStatus->setText(message);
}

void TEditorWindow::closeEvent(QCloseEvent* event) {
  // Closing only hides the window, and the same one is shown again at the next pick, so no preview
  // may outlast it here.
  Revert();
  event->accept();
}

}  // namespace VadiLanguage
