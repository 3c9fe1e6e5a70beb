#pragma once

#include <memory>

#include "vadilanguage/core/Component.h"

class QMenuBar;

namespace VadiLanguage {

class TMenuItem;

// The menu bar of a form: the items of Items() are the bar's entries; a form shows it through its
// Menu property.
class TMainMenu : public TComponent {
 public:
  explicit TMainMenu(TComponent* owner);
  ~TMainMenu() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // The root of the menu tree; it is never shown itself.
  TMenuItem* Items() const { return FItems.get(); }

  QMenuBar* MenuBar() const;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
  std::unique_ptr<TMenuItem> FItems;
};

}  // namespace VadiLanguage
