#pragma once

#include <string>
#include <vector>

#include "vadilanguage/core/Component.h"
#include "vadilanguage/core/Event.h"
#include "vadilanguage/visual/ControlTypes.h"

class QAction;
class QWidget;

namespace VadiLanguage {

class TMainMenu;

// One entry of a menu: a command, a separator line (Caption "-") or, once it holds items, a
// submenu. An item frees the items it holds when it is freed, whoever owns them.
class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& caption);
  bool Checked() const { return FChecked; }
  void SetChecked(bool checked);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool enabled);
  bool Visible() const { return FVisible; }
  void SetVisible(bool visible);
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut shortCut);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& hint);
  bool IsLine() const { return FCaption == "-"; }

  TNotifyEvent OnClick() const { return FOnClick; }
  void SetOnClick(const TNotifyEvent& onClick) { FOnClick = onClick; }
  // Raises OnClick; choosing the item calls it.
  virtual void Click();

  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int index) const { return FItems.at(static_cast<size_t>(index)); }
  int IndexOf(const TMenuItem* item) const;
  // Takes item out of the item or menu it was in and places it here, last or at index.
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  void Remove(TMenuItem* item);
  TMenuItem* Parent() const { return FParent; }

  // A stored form places an item into the enclosing item, or into the menu itself.
  void SetParentComponent(TComponent* parent) override;
  // The enclosing item, or the menu for an item at the top of a menu.
  TComponent* GetParentComponent() const override;

  QAction* Action() const { return FAction; }

 private:
  friend class TMainMenu;

  void ApplyCaption();
  void ApplyChecked();
  void EnsureSubMenu();
  void DropSubMenu();

  std::string FCaption;
  std::string FHint;
  bool FChecked = false;
  bool FEnabled = true;
  bool FVisible = true;
  TShortCut FShortCut = scNone;
  TNotifyEvent FOnClick;
  QAction* FAction;
  // The items' menu: a submenu, or for the root of a main menu that menu's bar.
  QWidget* FSubMenu = nullptr;
  TMainMenu* FMenu = nullptr;
  TMenuItem* FParent = nullptr;
  std::vector<TMenuItem*> FItems;
};

}  // namespace VadiLanguage
