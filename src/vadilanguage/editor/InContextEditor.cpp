#include "vadilanguage/editor/InContextEditor.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>

#include "vadilanguage/editor/EditorWindow.h"
#include "vadilanguage/editor/Outline.h"
#include "vadilanguage/tooling/Findings.h"
#include "vadilanguage/tooling/IniWriter.h"
#include "vadilanguage/tooling/TextFile.h"
#include "vadilanguage/translator/LanguageFileWords.h"

namespace VadiLanguage {

TInContextEditor::TInContextEditor(std::unique_ptr<TEditedTranslator> translator, const QKeySequence& shortcut)
    : FTranslator(std::move(translator)), FModel(*FTranslator), FShortcut(shortcut) {
  qApp->installEventFilter(this);
}

TInContextEditor::~TInContextEditor() {
  SetPicking(false);
  delete FWindow;
}

TEditorWindow* TInContextEditor::Window() const { return FWindow; }

QKeySequence TInContextEditor::DefaultShortcut() { return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T); }

void TInContextEditor::SetPicking(bool on) {
  if (on == FPicking) return;
  FPicking = on;
  for (const QPointer<TOutline>& outline : FOutlines) delete outline;
  FOutlines.clear();
  if (!on) return;
  Refresh();
  for (QWidget* window : FTranslator->Windows())
    if (window->isVisible()) Outline(*window);
  if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) Outline(*menu);
}

void TInContextEditor::Outline(QWidget& host) {
  FOutlines.append(new TOutline(host, [this](QWidget& outlined) { return Outlines(outlined); }));
}

void TInContextEditor::Refresh() {
  FFile.reset();
  FNotes.reset();
  try {
    if (!FTranslator->ResourceFile().empty()) {
      const std::string text = ReadTextFile(FTranslator->ResourceFile()).Text;
      FNotes = std::make_unique<TFileNotes>(text);
      FFile = std::make_unique<TIniDocument>(text);
    }
  } catch (const EFileError&) {
    // Every key is missing then, which is what the program shows.
  }
  for (const QPointer<TOutline>& outline : FOutlines)
    if (outline != nullptr) outline->update();
}

TEntryState TInContextEditor::StateOf(const std::string& path, const TShownText* shown) {
  const std::optional<std::string> designed = FTranslator->DesignedOf(path);
  const TIniDocument designedFile("[Translations]\n" + path + "=" + IniValue(designed.value_or("")) + "\n");
  const TIniDocument::TSection* translations = FFile == nullptr ? nullptr : FFile->FindSection(TLanguageFileWords::TranslationsSection);
  TEntryState state = TextState(designedFile.FindSection(TLanguageFileWords::TranslationsSection)->Entries.at(0),
                                translations == nullptr ? nullptr : translations->Find(path), FNotes.get());
  if (shown != nullptr && (!shown->Fits() || !shown->Problem.empty())) state = std::max(state, TEntryState::DoesNotFit);
  return state;
}

std::vector<TOutlined> TInContextEditor::Outlines(QWidget& host) {
  // One outline for each control and place, in the colour of the worst state of its texts there.
  struct TControlOutline {
    std::string Component;
    QRect Place;
    TEntryState State;
  };
  std::vector<TControlOutline> controls;
  for (QWidget* window : FTranslator->Windows()) {
    std::vector<QWidget*> pictures;
    const TWindowTexts texts = FTranslator->ShownTextsOf(*window, pictures);
    const size_t picture = static_cast<size_t>(std::find(pictures.begin(), pictures.end(), &host) - pictures.begin());
    if (picture >= pictures.size() || picture >= texts.Pictures.size()) continue;
    for (const TShownText& text : texts.Texts) {
      // The window's title is picked on its free area, and has no place of its own.
      if (text.Picture != texts.Pictures[picture].Name || text.Place.Empty()) continue;
      const QRect place(text.Place.Left, text.Place.Top, text.Place.Width, text.Place.Height);
      const TEntryState state = StateOf(text.Key, &text);
      auto known = std::find_if(controls.begin(), controls.end(), [&](const TControlOutline& control) {
        return control.Component == text.Component && control.Place.intersects(place);
      });
      if (known == controls.end()) {
        controls.push_back({text.Component, place, state});
      } else {
        known->Place = known->Place.united(place);
        known->State = std::max(known->State, state);
      }
    }
  }
  std::vector<TOutlined> outlines;
  for (const TControlOutline& control : controls) {
    const std::string_view colour = StateColour(control.State);
    outlines.push_back({control.Place, QColor(QString::fromLatin1(colour.data(), static_cast<qsizetype>(colour.size())))});
  }
  return outlines;
}

bool TInContextEditor::InEditor(const QObject* object) const {
  const auto* widget = qobject_cast<const QWidget*>(object);
  return FWindow != nullptr && widget != nullptr && widget->window() == FWindow;
}

bool TInContextEditor::Pick(const QObject& object) {
  // A tool bar's button of an action shows the action's texts.
  const QObject* at = &object;
  if (const auto* button = qobject_cast<const QToolButton*>(at);
      button != nullptr && button->defaultAction() != nullptr && FTranslator->TextsOf(*button).empty())
    at = button->defaultAction();
  // A click lands on the innermost widget: the control is the nearest of its parents that is one.
  while (at != nullptr && FTranslator->TextsOf(*at).empty()) at = at->parent();
  if (at == nullptr || !FModel.Pick(*at)) return false;
  const bool first = FWindow == nullptr;
  if (first)
    FWindow = new TEditorWindow(FModel, [this](const std::string& key) { return StateOf(key); }, [this] { Refresh(); });
  Refresh();
  if (const auto* widget = qobject_cast<const QWidget*>(at); first && widget != nullptr) Place(*widget->window());
  FWindow->ShowPicked();
  FWindow->show();
  FWindow->raise();
  FWindow->activateWindow();
  FWindow->TranslationEdit()->setFocus();
  FWindow->TranslationEdit()->selectAll();
  return true;
}

bool TInContextEditor::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Enter on an item of an open menu picks it too, instead of running it.
      if (auto* menu = qobject_cast<QMenu*>(watched); FPicking && menu != nullptr && event->type() == QEvent::KeyPress &&
                                                      (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        QAction* action = menu->activeAction();
        if (action == nullptr || action->menu() != nullptr) break;
        CloseMenus();
        Pick(*action);
        return true;
      }
      if (QKeySequence(key->keyCombination()) != FShortcut) break;
      // Taken before the program's own shortcuts; eaten, so that it reaches no parent after.
      event->accept();
      if (event->type() == QEvent::KeyPress) SetPicking(!FPicking);
      return true;
    }
    case QEvent::Show:
      if (auto* menu = qobject_cast<QMenu*>(watched); FPicking && menu != nullptr) Outline(*menu);
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      if (FPicking && qobject_cast<QWidget*>(watched) != nullptr && !InEditor(watched)) return MouseEvent(watched, event);
      break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

void TInContextEditor::Place(const QWidget& program) {
  // Beside the program's window, where it leaves the control being translated in view: below it
  // when the screen has room there, else to its right.
  const QScreen* screen = program.screen();
  if (screen == nullptr) return;
  const QRect free = screen->availableGeometry();
  const QRect frame = program.frameGeometry();
  if (free.bottom() - frame.bottom() >= 200) FWindow->move(frame.left(), frame.bottom() + 1);
  else if (free.right() - frame.right() >= 300) FWindow->move(frame.right() + 1, frame.top());
}

void TInContextEditor::CloseMenus() {
  // The menus close before the editor opens, so that it takes the focus.
  for (QWidget* popup = QApplication::activePopupWidget(); popup != nullptr; popup = QApplication::activePopupWidget())
    popup->close();
}

bool TInContextEditor::MouseEvent(QObject* watched, QEvent* event) {
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint at = mouse->position().toPoint();
  if (event->type() != QEvent::MouseButtonPress) {
    if (watched != FEatRelease) return event->type() == QEvent::MouseButtonDblClick;
    FEatRelease = nullptr;
    return true;
  }
  // A menu bar's title opens its menu as usual, and is picked: opening a menu runs nothing, and
  // its items can then be picked in turn.
  if (auto* bar = qobject_cast<QMenuBar*>(watched)) {
    if (QAction* action = bar->actionAt(at)) Pick(*action);
    return false;
  }
  if (auto* menu = qobject_cast<QMenu*>(watched)) {
    QAction* action = menu->actionAt(at);
    if (action == nullptr || action->menu() != nullptr) return false;  // a submenu opens
    FEatRelease = watched;
    CloseMenus();
    Pick(*action);
    return true;
  }
  // Every other click goes to no control while picking: a button is not pressed.
  FEatRelease = watched;
  Pick(*watched);
  return true;
}

}  // namespace VadiLanguage
