// The owner frees what it owns, the last created first; a control is shown by its parent, which
// frees the controls it shows when it goes; references to freed components are cleared.

#include <gtest/gtest.h>

#include <QMenuBar>
#include <QPointer>
#include <memory>

#include "support/VisualTestSupport.h"
#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/visual/Button.h"
#include "vadilanguage/visual/Form.h"
#include "vadilanguage/visual/ImageList.h"
#include "vadilanguage/visual/Label.h"
#include "vadilanguage/visual/MainMenu.h"
#include "vadilanguage/visual/MenuItem.h"
#include "vadilanguage/visual/ToolBar.h"
#include "vadilanguage/visual/ToolButton.h"

namespace VadiLanguage {
namespace {

// A tool bar with two buttons, all three owned by the form; the bar is the parent of the buttons.
struct TFormWithBar {
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
  TToolBar* Bar = nullptr;
  TToolButton* First = nullptr;
  TToolButton* Second = nullptr;
  // A QPointer turns null when its widget is destroyed, so a test can still ask after the widget
  // once the control is gone.
  QPointer<QWidget> BarWidget;
  QPointer<QWidget> FirstWidget;

  // The buttons are created before or after their bar, as a program may.
  explicit TFormWithBar(bool buttonsFirst) {
    // The order of creation decides the order in which the owner frees them, so both are tried.
    if (buttonsFirst) {
      First = new TToolButton(Form.get());
      Second = new TToolButton(Form.get());
      Bar = new TToolBar(Form.get());
    } else {
      Bar = new TToolBar(Form.get());
      First = new TToolButton(Form.get());
      Second = new TToolButton(Form.get());
    }
    Bar->SetName("tbMain");
    First->SetName("ToolButton1");
    Second->SetName("ToolButton2");
    Bar->SetParent(Form.get());
    First->SetParent(Bar);
    Second->SetParent(Bar);
    BarWidget = Bar->Widget();
    FirstWidget = First->Widget();
  }
};

TEST(OwnershipTest, ControlsGoInEitherOrder) {
  // Each block builds its own fixture, because a deletion leaves the fixture's plain pointers
  // dangling.
  for (bool buttonsFirst : {false, true}) {
    SCOPED_TRACE(buttonsFirst ? "buttons created first" : "bar created first");
    {
      TFormWithBar fixture(buttonsFirst);
      delete fixture.First;
      EXPECT_TRUE(fixture.FirstWidget.isNull());
      // Only the second button is left; the bar must have dropped the first from its list.
      EXPECT_EQ(fixture.Bar->ButtonCount(), 1);
      EXPECT_EQ(fixture.Form->FindComponent("ToolButton1"), nullptr);
      EXPECT_EQ(fixture.Second->Left(), 0);  // laid out again without the first
    }
    {
      TFormWithBar fixture(buttonsFirst);
      delete fixture.Bar;  // takes the buttons it shows with it
      EXPECT_TRUE(fixture.BarWidget.isNull());
      EXPECT_TRUE(fixture.FirstWidget.isNull());
      EXPECT_EQ(fixture.Form->FindComponent("ToolButton2"), nullptr);
      // The form owned the bar and both buttons, so a count of 0 shows that all three took
      // themselves off its list.
      EXPECT_EQ(fixture.Form->ComponentCount(), 0);
      EXPECT_EQ(fixture.Form->ControlCount(), 0);
    }
    {
      TFormWithBar fixture(buttonsFirst);
      const QPointer<QWidget> window = fixture.Form->Widget();
      fixture.Form.reset();  // the owner frees everything, in whatever order it was made
      EXPECT_TRUE(window.isNull());
      EXPECT_TRUE(fixture.BarWidget.isNull());
      EXPECT_TRUE(fixture.FirstWidget.isNull());
    }
  }
}

TEST(OwnershipTest, AParentFreesTheControlsItShowsOfOtherOwners) {
  // Declared before the form, so it outlives it, and frees whatever it still lists at the end of
  // the test.
  TComponent owner(nullptr);
  auto form = std::make_unique<TForm>(nullptr);
  auto* label = new TLabel(&owner);
  label->SetParent(form.get());
  const QPointer<QWidget> widget = label->Widget();
  form.reset();
  EXPECT_TRUE(widget.isNull());
  // The label has to leave its owner's list when the form frees it, or the owner would free it a
  // second time.
  EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST(OwnershipTest, AControlLeavingItsParentKeepsItsWidget) {
  auto form = std::make_unique<TForm>(nullptr);
  auto* button = new TButton(form.get());
  button->SetParent(form.get());
  button->SetParent(nullptr);
  EXPECT_EQ(form->ControlCount(), 0);
  EXPECT_EQ(button->Widget()->parentWidget(), nullptr);
  // A Qt widget without a parent is a window of its own, so the button must be hidden to keep it
  // from appearing alone on the screen.
  EXPECT_TRUE(button->Widget()->isHidden());
  auto* bar = new TToolBar(form.get());
  bar->SetParent(form.get());
  button->SetParent(bar);
  EXPECT_EQ(button->Widget()->parentWidget(), bar->Widget());
  // A control can be neither its own parent nor the child of something it holds. The form holds
  // bar and bar holds inner, so each of these three calls would close a loop.
  EXPECT_THROW(bar->SetParent(bar), EComponentError);
  auto* inner = new TToolBar(form.get());
  inner->SetParent(bar);
  EXPECT_THROW(bar->SetParent(inner), EComponentError);
  EXPECT_THROW(form->SetParent(bar), EComponentError);
}

TEST(OwnershipTest, FreedReferencesAreCleared) {
  TComponent other(nullptr);
  auto form = std::make_unique<TForm>(nullptr);
  auto* bar = new TToolBar(form.get());
  bar->SetParent(form.get());
  // Of another owner, so that only the free notification tells the form and the bar.
  auto* images = new TImageList(&other);
  auto* menu = new TMainMenu(&other);
  auto* file = new TMenuItem(&other);
  menu->Items()->Add(file);
  bar->SetImages(images);
  form->SetMenu(menu);
  // Taken while the menu bar still uses up part of the form, for comparison after the menu is
  // gone.
  const int32_t withMenu = form->ClientHeight();
  delete images;
  EXPECT_EQ(bar->Images(), nullptr);
  delete menu;  // frees its items too
  EXPECT_EQ(form->Menu(), nullptr);
  // It owned the images, the menu and the item. The item went with the menu, so nothing is left to
  // free.
  EXPECT_EQ(other.ComponentCount(), 0);
  EXPECT_GT(form->ClientHeight(), withMenu);
}

TEST(OwnershipTest, AMenuOfAnotherOwnerOutlivesTheForm) {
  TComponent other(nullptr);
  auto* menu = new TMainMenu(&other);
  {
    // The block ends the form's life before that of the menu and its owner.
    TForm form(nullptr);
    form.SetMenu(menu);
    EXPECT_EQ(menu->MenuBar()->parentWidget(), form.Widget());
  }
  // Qt destroys child widgets with their parent, so the form has to release the bar before its own
  // window goes.
  ASSERT_NE(menu->MenuBar(), nullptr);
  EXPECT_EQ(menu->MenuBar()->parentWidget(), nullptr);
}

TEST(OwnershipTest, AnItemFreesTheItemsItHolds) {
  auto form = std::make_unique<TForm>(nullptr);
  auto* menu = new TMainMenu(form.get());
  auto* file = new TMenuItem(form.get());
  auto* exit = new TMenuItem(form.get());
  exit->SetName("Exit1");
  menu->Items()->Add(file);
  file->Add(exit);
  // The form owns both items, yet freeing the outer one takes the inner one along and removes it
  // from the form's list.
  delete file;
  EXPECT_EQ(form->FindComponent("Exit1"), nullptr);
  EXPECT_EQ(menu->Items()->Count(), 0);
  // The action must leave the bar together with its item.
  EXPECT_TRUE(menu->MenuBar()->actions().isEmpty());
}

}  // namespace
}  // namespace VadiLanguage
