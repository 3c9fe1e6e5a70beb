/*
 * Checks a main menu against the Qt actions and menu bar that show it. A fixture builds a small
 * menu on a form, and the tests then compare the item tree with the actions, trigger an action,
 * and measure the bar's place on the form. Two tests follow the bar's layout after caption
 * changes: normally it catches up when events are processed, but inside an application update it
 * does so when the update ends.
 */
#include "vadilanguage/visual/MainMenu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <memory>

#include "support/EventCounter.h"
#include "support/VisualTestSupport.h"
#include "vadilanguage/core/Application.h"
#include "vadilanguage/visual/Form.h"
#include "vadilanguage/visual/MenuItem.h"

namespace VadiLanguage {
namespace {

// The demonstration's File menu, placed as a stored form places it: each item's parent is the
// enclosing item or the menu.
struct TFileMenu {
  // The members are initialised in the order they stand here, and Item uses Form as owner and Menu
  // or File as parent. Those three must therefore stay ahead of the items that need them.
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
  TMainMenu* Menu = new TMainMenu(Form.get());
  TMenuItem* File = Item("File1", "&File", Menu);
  TMenuItem* New = Item("New1", "New", File);
  TMenuItem* Open = Item("Open1", "Open", File);
  TMenuItem* Line = Item("N1", "-", File);
  TMenuItem* Exit = Item("Exit1", "Exit", File);
  TMenuItem* Help = Item("Help1", "Help", Menu);

  // The form owns every item, whatever its parent, so owner and parent can differ as they do for
  // Exit.
  TMenuItem* Item(const char* name, const char* caption, TComponent* parent) {
    auto* item = new TMenuItem(Form.get());
    item->SetName(name);
    item->SetParentComponent(parent);
    test::WriteString(*item, "Caption", caption);
    return item;
  }
  TFileMenu() {
    Menu->SetName("MainMenu1");
    // The property is written by component name, so the menu has to be named first.
    test::WriteValue(*Form, "Menu", "MainMenu1");
  }
};

TEST(MenuTest, ItemsNestAsTheStoredFormPlacesThem) {
  TFileMenu menu;
  ASSERT_EQ(menu.Menu->Items()->Count(), 2);
  EXPECT_EQ(menu.Menu->Items()->Items(0), menu.File);
  EXPECT_EQ(menu.File->Count(), 4);
  EXPECT_EQ(menu.File->Items(3), menu.Exit);
  // The menu's root item stays out of sight: a top-level item gives the menu itself as its parent
  // component.
  EXPECT_EQ(menu.File->GetParentComponent(), menu.Menu);
  EXPECT_EQ(menu.Exit->GetParentComponent(), menu.File);
  EXPECT_EQ(menu.Exit->Owner(), menu.Form.get());

  const QList<QAction*> bar = menu.Menu->MenuBar()->actions();
  ASSERT_EQ(bar.size(), 2);
  EXPECT_EQ(bar[0], menu.File->Action());
  EXPECT_EQ(bar[0]->text(), QStringLiteral("&File"));
  QMenu* dropDown = bar[0]->menu<QMenu*>();
  ASSERT_NE(dropDown, nullptr);
  const QList<QAction*> items = dropDown->actions();
  ASSERT_EQ(items.size(), 4);
  EXPECT_EQ(items[0]->text(), QStringLiteral("New"));
  // The caption "-" is what makes this entry a separator.
  EXPECT_TRUE(items[2]->isSeparator());
  EXPECT_FALSE(items[3]->isSeparator());
  EXPECT_EQ(bar[1]->menu<QMenu*>(), nullptr);  // Help holds no items

  // Exit is already in this menu, so inserting it moves it: it leaves index 3 for index 0 and the
  // count stays 4.
  menu.File->Insert(0, menu.Exit);
  EXPECT_EQ(dropDown->actions().first(), menu.Exit->Action());
  EXPECT_EQ(menu.File->Count(), 4);
}

TEST(MenuTest, ChoosingAnItemRaisesItsOnClick) {
  TFileMenu menu;
  test::TEventCounter counter;
  menu.Exit->SetOnClick(counter.Handler());
  menu.Exit->Action()->trigger();
  EXPECT_EQ(counter.Count, 1);
  EXPECT_EQ(counter.LastSender, menu.Exit);
  // New has no handler, so the count would rise only if the click went to Exit as well.
  menu.New->Action()->trigger();
  EXPECT_EQ(counter.Count, 1);
}

TEST(MenuTest, TheFormShowsItsMenuAboveTheClientArea) {
  TFileMenu menu;
  QMenuBar& bar = *menu.Menu->MenuBar();
  EXPECT_EQ(bar.parentWidget(), menu.Form->Widget());
  EXPECT_GT(bar.height(), 0);
  // The client area starts where the bar ends and gives up exactly the bar's height.
  EXPECT_EQ(menu.Form->ClientWidget()->y(), bar.height());
  EXPECT_EQ(menu.Form->ClientHeight(), menu.Form->Widget()->height() - bar.height());
  menu.Form->SetMenu(nullptr);
  EXPECT_EQ(menu.Form->ClientWidget()->y(), 0);
  EXPECT_EQ(menu.Form->ClientHeight(), menu.Form->Widget()->height());
  // The form lets go of the bar without destroying it, as it still belongs to the menu.
  EXPECT_EQ(bar.parentWidget(), nullptr);
}

TEST(MenuTest, AShownMenuBarPlacesItsEntriesForTheirNewCaptions) {
  TFileMenu menu;
  menu.Form->Show();
  // The first layout has to be finished before Help's place is taken for comparison.
  test::ProcessEvents();
  QMenuBar& bar = *menu.Menu->MenuBar();
  const QRect help = bar.actionGeometry(menu.Help->Action());
  test::WriteString(*menu.File, "Caption", "A much longer caption of the file menu");
  test::WriteString(*menu.Help, "Caption", "?");
  test::ProcessEvents();
  const QRect file = bar.actionGeometry(menu.File->Action());
  // File's longer caption pushes Help to the right, while "?" makes Help itself narrower.
  EXPECT_GT(bar.actionGeometry(menu.Help->Action()).left(), help.left());
  EXPECT_LT(bar.actionGeometry(menu.Help->Action()).width(), help.width());
  EXPECT_LE(file.right(), bar.actionGeometry(menu.Help->Action()).left());

  // An entry that goes before the bar hears of its new caption takes the change with it.
  test::WriteString(*menu.Help, "Caption", "Help");
  delete menu.Help;
  test::ProcessEvents();
  EXPECT_EQ(bar.actions().size(), 1);
  // File must keep the place it had, untouched by the change that was pending for Help.
  EXPECT_EQ(bar.actionGeometry(menu.File->Action()), file);
}

TEST(MenuTest, InAnUpdateOfTheApplicationTheMenuBarHearsOfItsEntriesAtTheEnd) {
  TFileMenu menu;
  menu.Form->Show();
  test::ProcessEvents();
  QMenuBar& bar = *menu.Menu->MenuBar();
  const QRect help = bar.actionGeometry(menu.Help->Action());
  Application->BeginUpdate();
  test::WriteString(*menu.File, "Caption", "A much longer caption of the file menu");
  // The caption is already written, but the bar keeps its old layout while the update is open.
  EXPECT_EQ(bar.actionGeometry(menu.Help->Action()), help);
  Application->EndUpdate();
  // Placed before the operation returns, without waiting for the event loop.
  EXPECT_GT(bar.actionGeometry(menu.Help->Action()).left(), help.left());
}

TEST(MenuTest, CaptionsAndStatesReachTheActions) {
  TFileMenu menu;
  test::WriteString(*menu.Open, "Caption", "\xC3\x96""ffnen");
  test::WriteValue(*menu.Open, "Enabled", "False");
  test::WriteValue(*menu.New, "Checked", "True");
  test::WriteOrdinal(*menu.Exit, "ShortCut", scCtrl | 'Q');
  test::WriteString(*menu.Line, "Caption", "Line no more");
  EXPECT_EQ(menu.Open->Action()->text(), QString::fromUtf8("\xC3\x96""ffnen"));
  EXPECT_FALSE(menu.Open->Action()->isEnabled());
  EXPECT_TRUE(menu.New->Action()->isChecked());
  EXPECT_EQ(menu.Exit->Action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  // The entry began as "-", so a new caption must turn the separator back into an ordinary item.
  EXPECT_FALSE(menu.Line->Action()->isSeparator());
}

}  // namespace
}  // namespace VadiLanguage
