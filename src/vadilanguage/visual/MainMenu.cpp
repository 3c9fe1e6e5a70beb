#include "vadilanguage/visual/MainMenu.h"

#include <QMenuBar>
#include <QPointer>

#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/visual/MenuItem.h"
#include "vadilanguage/visual/internal/QtSupport.h"

namespace VadiLanguage {

struct TMainMenu::TImpl {
  // A form shows the bar inside its window; should Qt ever free it with the window, the pointer
  // turns null rather than dangling.
  QPointer<QMenuBar> Bar;
};

const TClassInfo& TMainMenu::StaticClass() {
  static const TClassInfo info("TMainMenu", &TComponent::StaticClass(), nullptr, &CreateComponent<TMainMenu>);
  return info;
}

TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner), FImpl(std::make_unique<TImpl>()) {
  RequireGuiApplication("TMainMenu");
  FImpl->Bar = new QMenuBar();
  FImpl->Bar->setNativeMenuBar(false);
  FItems = std::make_unique<TMenuItem>(nullptr);
  FItems->FMenu = this;
  FItems->FSubMenu = FImpl->Bar;
}

TMainMenu::~TMainMenu() {
  QMenuBar* bar = FImpl->Bar;
  // Out of the form's window first, so that the form no longer counts it while the items go.
  if (bar != nullptr) bar->setParent(nullptr);
  FItems.reset();
  delete bar;
}

QMenuBar* TMainMenu::MenuBar() const { return FImpl->Bar; }

}  // namespace VadiLanguage
