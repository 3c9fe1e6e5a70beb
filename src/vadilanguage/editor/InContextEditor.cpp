#include "vadilanguage/editor/InContextEditor.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include "vadilanguage/editor/EditorWindow.h"
#include "vadilanguage/editor/Outline.h"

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
  for (QWidget* window : FTranslator->Windows())
    if (window->isVisible()) Outline(*window);
  if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) Outline(*menu);
}

void TInContextEditor::Outline(QWidget& host) { FOutlines.append(new TOutline(host, *FTranslator)); }

bool TInContextEditor::InEditor(const QObject* object) const {
  const auto* widget = qobject_cast<const QWidget*>(object);
  return FWindow != nullptr && widget != nullptr && widget->window() == FWindow;
}

bool TInContextEditor::Pick(const QObject& object) {
  // A click lands on the innermost widget: the control is the nearest of its parents that is one.
  const QObject* at = &object;
  while (at != nullptr && FTranslator->TextsOf(*at).empty()) at = at->parent();
  if (at == nullptr || !FModel.Pick(*at)) return false;
  if (FWindow == nullptr) FWindow = new TEditorWindow(FModel);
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
