/*
 * Builds a tree of menu items in which each item drives one QAction, and an item that holds others
 * also has a QMenu that shows their actions. The setters store a value and pass it on to the
 * action; choosing the action comes back through its triggered signal to Click. Insert and Remove
 * change FItems, the child's FParent and the Qt menu together, and these three must stay in
 * agreement. The root item of a main menu differs: its FMenu is set and its FSubMenu is not the
 * item's to delete.
 */
#include "vadilanguage/visual/MenuItem.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <algorithm>

#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/visual/MainMenu.h"
#include "vadilanguage/visual/internal/QtSupport.h"

namespace VadiLanguage {

namespace {

// The Qt key of a virtual-key code; 0 for a code without one.
int QtKeyOf(int virtualKey) {
  // Qt numbers digits and capital letters by their ASCII codes, as virtual-key codes do, so they
  // pass unchanged.
  if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z')) return virtualKey;
  // F1 to F24 are consecutive in both numberings: 0x74 is 4 past 0x70 and gives Key_F5.
  if (virtualKey >= 0x70 && virtualKey <= 0x87) return Qt::Key_F1 + (virtualKey - 0x70);
  // The digits of the numeric keypad become plain digits: 0x65 gives Key_5.
  if (virtualKey >= 0x60 && virtualKey <= 0x69) return Qt::Key_0 + (virtualKey - 0x60);
  switch (virtualKey) {
    case 0x08: return Qt::Key_Backspace;
    case 0x09: return Qt::Key_Tab;
    case 0x0D: return Qt::Key_Return;
    case 0x1B: return Qt::Key_Escape;
    case 0x20: return Qt::Key_Space;
    case 0x21: return Qt::Key_PageUp;
    case 0x22: return Qt::Key_PageDown;
    case 0x23: return Qt::Key_End;
    case 0x24: return Qt::Key_Home;
    case 0x25: return Qt::Key_Left;
    case 0x26: return Qt::Key_Up;
    case 0x27: return Qt::Key_Right;
    case 0x28: return Qt::Key_Down;
    case 0x2D: return Qt::Key_Insert;
    case 0x2E: return Qt::Key_Delete;
    case 0x6A: return Qt::Key_Asterisk;
    case 0x6B: return Qt::Key_Plus;
    case 0x6D: return Qt::Key_Minus;
    case 0x6E: return Qt::Key_Period;
    case 0x6F: return Qt::Key_Slash;
    default: return 0;
  }
}

// The low byte is the key and the sc flags are the modifiers: scCtrl with 0x53 gives Ctrl+S. A key
// without a Qt counterpart gives an empty sequence, which leaves the action without a shortcut.
QKeySequence KeySequenceOf(TShortCut shortCut) {
  const int key = QtKeyOf(shortCut & 0xFF);
  if (key == 0) return {};
  int modifiers = 0;
  if ((shortCut & scShift) != 0) modifiers |= Qt::SHIFT;
  if ((shortCut & scCtrl) != 0) modifiers |= Qt::CTRL;
  if ((shortCut & scAlt) != 0) modifiers |= Qt::ALT;
  return QKeySequence(key | modifiers);
}

}  // namespace

const TClassInfo& TMenuItem::StaticClass() {
  static const TClassInfo info(
      "TMenuItem", &TComponent::StaticClass(),
      []() -> std::span<const TPropInfo> {
        static const TPropInfo properties[] = {
            Property<&TMenuItem::Caption, &TMenuItem::SetCaption>("Caption", TypeInfoTCaption, pcText),
            Property<&TMenuItem::Checked, &TMenuItem::SetChecked>("Checked", TypeInfoBoolean),
            Property<&TMenuItem::Enabled, &TMenuItem::SetEnabled>("Enabled", TypeInfoBoolean),
            Property<&TMenuItem::Hint, &TMenuItem::SetHint>("Hint", TypeInfoString, pcText),
            Property<&TMenuItem::ShortCut, &TMenuItem::SetShortCut>("ShortCut", TypeInfoTShortCut, pcPresentation),
            Property<&TMenuItem::Visible, &TMenuItem::SetVisible>("Visible", TypeInfoBoolean),
            Property<&TMenuItem::OnClick, &TMenuItem::SetOnClick>("OnClick", TypeInfoNotifyEvent),
        };
        return properties;
      },
      &CreateComponent<TMenuItem>);
  return info;
}

// The comma operator runs the check for a GUI application before the action is made.
TMenuItem::TMenuItem(TComponent* owner)
    : TComponent(owner), FAction((RequireGuiApplication("TMenuItem"), new QAction())) {
  FAction->setShortcutContext(Qt::ApplicationShortcut);
  QObject::connect(FAction, &QAction::triggered, FAction, [this] {
    GuardedCall([this] {
      // Qt flips a checkable action by itself; the item shows what Checked says.
      ApplyChecked();
      Click();
    });
  });
}

// Each deleted child takes itself out of FItems through Remove, which is what ends the loop. The
// item then leaves its own parent, while its action still exists for the parent's menu to let go
// of.
TMenuItem::~TMenuItem() {
  while (!FItems.empty()) delete FItems.back();
  if (FParent != nullptr) FParent->Remove(this);
  if (FMenu == nullptr) DropSubMenu();
  FAction->blockSignals(true);
  delete FAction;
}

void TMenuItem::SetCaption(const std::string& caption) {
  if (caption == FCaption) return;
  FCaption = caption;
  ApplyCaption();
}

// Both settings are worked out anew, so a caption that changes from "-" to a word turns the line
// back into a command.
void TMenuItem::ApplyCaption() {
  FAction->setSeparator(IsLine());
  FAction->setText(IsLine() ? QString() : ToQString(FCaption));
}

void TMenuItem::SetChecked(bool checked) {
  FChecked = checked;
  ApplyChecked();
}

// The action is checkable only while the item is checked. That comes first, since Qt checks only a
// checkable action.
void TMenuItem::ApplyChecked() {
  FAction->setCheckable(FChecked);
  FAction->setChecked(FChecked);
}

void TMenuItem::SetEnabled(bool enabled) {
  FEnabled = enabled;
  FAction->setEnabled(enabled);
}

void TMenuItem::SetVisible(bool visible) {
  FVisible = visible;
  FAction->setVisible(visible);
}

void TMenuItem::SetShortCut(TShortCut shortCut) {
  FShortCut = shortCut;
  FAction->setShortcut(KeySequenceOf(shortCut));
}

void TMenuItem::SetHint(const std::string& hint) {
  FHint = hint;
  FAction->setStatusTip(ToQString(hint));
}

void TMenuItem::Click() {
  if (FOnClick.Assigned()) FOnClick(this);
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  const auto found = std::find(FItems.begin(), FItems.end(), item);
  return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

// Insert takes the item out before it counts places. Moving the first of three items to the end
// therefore asks for index 2, the end of the two that remain.
void TMenuItem::Add(TMenuItem* item) { Insert(Count() - (item != nullptr && item->FParent == this ? 1 : 0), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
  if (item == nullptr) throw EListError("Cannot insert a nil menu item");
  // Walks from this item up to the root, so an item can go neither into itself nor into one of its
  // descendants; such a loop would have no end.
  for (const TMenuItem* p = this; p != nullptr; p = p->FParent)
    if (p == item) throw EComponentError("Menu item '" + item->Name() + "' cannot hold itself");
  if (item->FParent != nullptr) item->FParent->Remove(item);
  if (index < 0 || index > Count()) throw EListError("Menu index out of range (" + std::to_string(index) + ")");
  FItems.insert(FItems.begin() + index, item);
  item->FParent = this;
  EnsureSubMenu();
  // Qt places an action before another one, so the item that now follows is looked up; with none,
  // the null pointer appends. Inserting at 0 before two items makes Count() 3 and takes FItems[1].
  QAction* before = index + 1 < Count() ? FItems[static_cast<size_t>(index) + 1]->FAction : nullptr;
  FSubMenu->insertAction(before, item->FAction);
}

// Only detaches the item and does not free it. An item that is not held here is ignored.
void TMenuItem::Remove(TMenuItem* item) {
  const auto found = std::find(FItems.begin(), FItems.end(), item);
  if (found == FItems.end()) return;
  FItems.erase(found);
  item->FParent = nullptr;
  if (FSubMenu != nullptr) FSubMenu->removeAction(item->FAction);
  // Without its empty submenu the item is a plain command again; the root of a main menu keeps its
  // bar.
  if (FItems.empty() && FMenu == nullptr) DropSubMenu();
}

void TMenuItem::EnsureSubMenu() {
  if (FSubMenu != nullptr) return;
  auto* menu = new QMenu();
  FAction->setMenu(menu);
  FSubMenu = menu;
}

void TMenuItem::DropSubMenu() {
  if (FSubMenu == nullptr) return;
  // The action lets go of the menu before the menu is deleted.
  FAction->setMenu(static_cast<QMenu*>(nullptr));
  delete FSubMenu;
  FSubMenu = nullptr;
}

// A parent that is neither an item nor a main menu leaves the item where it is.
void TMenuItem::SetParentComponent(TComponent* parent) {
  if (auto* item = dynamic_cast<TMenuItem*>(parent)) item->Add(this);
  else if (auto* menu = dynamic_cast<TMainMenu*>(parent)) menu->Items()->Add(this);
}

// The hidden root is skipped: an item directly below it names the main menu as its parent. An item
// without a parent gives null.
TComponent* TMenuItem::GetParentComponent() const {
  if (FParent != nullptr && FParent->FMenu != nullptr) return FParent->FMenu;
  return FParent;
}

}  // namespace VadiLanguage
