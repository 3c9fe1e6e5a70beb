/*
 * Checks that a right-to-left form lays out its controls as a mirror image while their designed
 * positions stay as they were written. Each test builds a fresh form, switches BiDiMode and
 * compares the Qt widgets' geometry with the mirrored place, which is the parent's client width
 * less the designed left less the width. Left() answers with the designed place and ShownLeft with
 * the widget's, so the two differ once the form is mirrored. The forms are not shown, so no window
 * frame enters the sums.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <memory>

#include "support/VisualTestSupport.h"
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

// A form with a menu bar of two titles, a tool bar of two buttons, a button and a label.
struct TMirroredForm {
  // Form must stay the first member: members are initialised in order of declaration, and those
  // below pass Form.get() as their owner. The fixture does not delete the raw pointers itself.
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
  TMainMenu* Menu = new TMainMenu(Form.get());
  TToolBar* Bar = new TToolBar(Form.get());
  TToolButton* First = new TToolButton(Form.get());
  TToolButton* Second = new TToolButton(Form.get());
  TButton* Button = new TButton(Form.get());
  TLabel* Label = new TLabel(Form.get());

  TMirroredForm() {
    for (const char* caption : {"File", "Help"}) {
      auto* item = new TMenuItem(Form.get());
      item->SetCaption(caption);
      Menu->Items()->Add(item);
    }
    Form->SetMenu(Menu);
    Form->SetBounds(0, 0, 400, 300);
    Bar->SetParent(Form.get());
    for (TToolButton* button : {First, Second}) button->SetParentComponent(Bar);
    First->SetCaption("New");
    Second->SetCaption("Open");
    Button->SetParent(Form.get());
    Button->SetBounds(10, 100, 80, 25);
    Label->SetParent(Form.get());
    Label->SetBounds(10, 150, 200, 13);
    Label->SetCaption("Text");
  }
  // The geometry is relative to the parent widget, so a tool button is measured within the tool
  // bar and Button within the form's client area.
  int ShownLeft(const TControl& control) const { return control.Widget()->geometry().left(); }
};

TEST(BiDiModeTest, RightToLeftMirrorsEveryControlWithinItsParent) {
  TMirroredForm fixture;
  TForm& form = *fixture.Form;
  EXPECT_EQ(fixture.ShownLeft(*fixture.Button), 10);
  // The tool bar chooses this place, so it is read before the switch: the mirrored place is worked
  // out from it, and the way back must end on it.
  const int firstLeft = fixture.ShownLeft(*fixture.First);

  test::WriteValue(form, "BiDiMode", "bdRightToLeft");
  const int width = form.ClientWidth();
  EXPECT_EQ(fixture.Button->Left(), 10);  // as designed
  // With a client width of 400 the button moves from 10 to 400 - 10 - 80 = 310.
  EXPECT_EQ(fixture.ShownLeft(*fixture.Button), width - 10 - 80);
  EXPECT_EQ(fixture.ShownLeft(*fixture.Label), width - 10 - fixture.Label->Width());
  // The tool bar spans the client area; its buttons run from its right end.
  EXPECT_EQ(fixture.ShownLeft(*fixture.First), fixture.Bar->ClientWidth() - firstLeft - fixture.First->Width());
  EXPECT_GT(fixture.ShownLeft(*fixture.First), fixture.ShownLeft(*fixture.Second));
  // Qt mirrors what it draws itself: the menu bar's titles and the texts' alignment.
  for (const TControl* control : {static_cast<const TControl*>(fixture.Bar), static_cast<const TControl*>(fixture.Label),
                                  static_cast<const TControl*>(fixture.Button)})
    EXPECT_EQ(control->Widget()->layoutDirection(), Qt::RightToLeft);
  QMenuBar* bar = fixture.Menu->MenuBar();
  EXPECT_EQ(bar->layoutDirection(), Qt::RightToLeft);
  const QList<QAction*> titles = bar->actions();
  // The check below indexes both titles, so a wrong count has to end the test here.
  ASSERT_EQ(titles.size(), 2);
  EXPECT_GT(bar->actionGeometry(titles[0]).left(), bar->actionGeometry(titles[1]).left());

  // A wider window: the mirrored places follow the new width.
  form.SetWidth(600);
  // A place mirrored once at the switch would leave the button at 310; following the width to 600
  // gives 510.
  EXPECT_EQ(fixture.ShownLeft(*fixture.Button), form.ClientWidth() - 10 - 80);

  test::WriteValue(form, "BiDiMode", "bdLeftToRight");
  EXPECT_EQ(fixture.ShownLeft(*fixture.Button), 10);
  EXPECT_EQ(fixture.ShownLeft(*fixture.First), firstLeft);
  EXPECT_EQ(fixture.Label->Widget()->layoutDirection(), Qt::LeftToRight);
}

TEST(BiDiModeTest, AControlOfItsOwnDirectionStaysItsOwnAndControlsOutsideTheClientAreaAreMirroredToo) {
  TMirroredForm fixture;
  // A direction of its own clears ParentBiDiMode, which keeps the form's later change from
  // reaching the button.
  fixture.Button->SetBiDiMode(bdLeftToRight);
  EXPECT_FALSE(fixture.Button->ParentBiDiMode());
  fixture.Button->SetBounds(-50, 100, 80, 25);
  fixture.Label->SetBounds(5000, 150, 200, 13);
  fixture.Form->SetBiDiMode(bdRightToLeft);
  const int width = fixture.Form->ClientWidth();
  EXPECT_EQ(fixture.Button->BiDiMode(), bdLeftToRight);
  EXPECT_EQ(fixture.Button->Widget()->layoutDirection(), Qt::LeftToRight);
  // For a client width of 400 this is 400 + 50 - 80 = 370: the negative left is mirrored as it
  // stands, not clamped to 0 first.
  EXPECT_EQ(fixture.ShownLeft(*fixture.Button), width + 50 - 80);  // its place is still its parent's to mirror
  EXPECT_EQ(fixture.ShownLeft(*fixture.Label), width - 5000 - fixture.Label->Width());
  // Following the parent again takes over its direction at once, without another write to the
  // form.
  fixture.Button->SetParentBiDiMode(true);
  EXPECT_EQ(fixture.Button->BiDiMode(), bdRightToLeft);
}

}  // namespace
}  // namespace VadiLanguage
