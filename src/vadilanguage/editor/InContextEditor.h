#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

#include "vadilanguage/core/IniDocument.h"

#include "vadilanguage/editor/EditedTranslator.h"
#include "vadilanguage/editor/EditorModel.h"
#include "vadilanguage/editor/Outline.h"
#include "vadilanguage/tooling/EntryNotes.h"
#include "vadilanguage/tooling/EntryStates.h"

class QMenu;

namespace VadiLanguage {

class TEditorWindow;

// The translation mode of one translator: the shortcut toggles picking; while picking, the
// controls whose texts a language file names are outlined, and a click on one (a menu item, a tool
// bar button too) opens the editor on it instead of acting on it. Lives as long as the translator.
class TInContextEditor : public QObject {
  Q_OBJECT

 public:
  TInContextEditor(std::unique_ptr<TEditedTranslator> translator, const QKeySequence& shortcut);
  ~TInContextEditor() override;

  bool Picking() const { return FPicking; }
  void SetPicking(bool on);
  // Opens the editor on object's texts, as a click on it while picking does; false when it has none.
  bool Pick(const QObject& object);

  TEditorModel& Model() { return FModel; }
  TEditedTranslator& Translator() { return *FTranslator; }
  // The editor's window, once something was picked.
  TEditorWindow* Window() const;

  // Where a key of the file applied stands, as the outlines and the editor show it: translated,
  // identical, to review (by the file's review mark or record), missing (by the file's text and the
  // designed one), or does not fit (by shown, the text as the window shows it, when given).
  TEntryState StateOf(const std::string& path, const TShownText* shown = nullptr);
  // The controls of host (a window, or an open menu of one) outlined, in their states' colours.
  std::vector<TOutlined> Outlines(QWidget& host);
  // Reads the file applied again for the states, as after a save; repaints the outlines.
  void Refresh();

  // The default shortcut: Ctrl+Shift+T.
  static QKeySequence DefaultShortcut();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool MouseEvent(QObject* watched, QEvent* event);
  static void CloseMenus();
  void Place(const QWidget& program);
  void Outline(QWidget& host);
  bool InEditor(const QObject* object) const;

  std::unique_ptr<TEditedTranslator> FTranslator;
  TEditorModel FModel;
  QKeySequence FShortcut;
  bool FPicking = false;
  QPointer<TEditorWindow> FWindow;
  QList<QPointer<TOutline>> FOutlines;
  // The file applied, as the states were last read from it; null when it cannot be read.
  std::unique_ptr<TIniDocument> FFile;
  std::unique_ptr<TFileNotes> FNotes;  // of FFile's text: a translation marked for review shows so
  // The press a pick ate, whose release must be eaten too.
  QPointer<QObject> FEatRelease;
};

}  // namespace VadiLanguage
