/*
 * Checks that writing a control's published properties changes both the control and the Qt widget
 * behind it. Most of the work is one table: a row pairs a write through the property table, by
 * name, with a check that reads the result back from the widget, the control or both. A new form
 * is built for each row, so the rows do not depend on their order. A last test repeats two of the
 * writes on a form that is already shown.
 */
#include "vadilanguage/visual/Control.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QFontInfo>
#include <QMenuBar>
#include <QPushButton>
#include <functional>
#include <memory>

#include "support/VisualTestSupport.h"
#include "vadilanguage/visual/Button.h"
#include "vadilanguage/visual/Font.h"
#include "vadilanguage/visual/Form.h"
#include "vadilanguage/visual/MainMenu.h"
#include "vadilanguage/visual/MenuItem.h"

namespace VadiLanguage {
namespace {

// A form with a menu bar and two buttons in it.
struct TButtonsOnForm {
  // Form must be declared before the members that take it as their owner in their initialisers.
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
  TMainMenu* Menu = new TMainMenu(Form.get());
  TMenuItem* File = new TMenuItem(Form.get());
  TButton* First = new TButton(Form.get());
  TButton* Second = new TButton(Form.get());

  TButtonsOnForm() {
    File->SetCaption("File");
    Menu->Items()->Add(File);
    Form->SetMenu(Menu);
    First->SetParent(Form.get());
    Second->SetParent(Form.get());
  }
  // The cast is unchecked and holds because First is a TButton, whose widget is a QPushButton.
  QPushButton& Widget() const { return *static_cast<QPushButton*>(First->Widget()); }
};

TEST(ControlPropertiesTest, WritesThroughThePropertyTableShowAtOnce) {
  struct Row {
    const char* name;
    // Write and check both get the row's fixture as an argument and capture nothing, so the table
    // can be built before any form exists.
    std::function<void(TButtonsOnForm&)> write;
    std::function<void(TButtonsOnForm&)> check;
  };
  // The font rows depend on the installed families: a family that is missing is replaced, so
  // "Courier New" shows as DejaVu Sans Mono. They ask QFontInfo, which tells the family really
  // used, where QFont would only repeat the one asked for.
  const Row rows[] = {
      {"Caption", [](TButtonsOnForm& f) { test::WriteString(*f.First, "Caption", "Press &me"); },
       [](TButtonsOnForm& f) { EXPECT_EQ(f.Widget().text(), QStringLiteral("Press &me")); }},
      {"Bounds in client coordinates below the menu bar",
       [](TButtonsOnForm& f) {
         // The four values are written one at a time; each write must leave the other three as
         // they are for the rectangle below to come out.
         test::WriteOrdinal(*f.First, "Left", 10);
         test::WriteOrdinal(*f.First, "Top", 20);
         test::WriteOrdinal(*f.First, "Width", 100);
         test::WriteOrdinal(*f.First, "Height", 30);
       },
       [](TButtonsOnForm& f) {
         // The widget's geometry counts from the client area, so the menu bar does not appear in
         // it.
         EXPECT_EQ(f.Widget().geometry(), QRect(10, 20, 100, 30));
         const int menuBarHeight = f.Menu->MenuBar()->height();
         EXPECT_GT(menuBarHeight, 0);
         // Seen from the whole window the button lies lower by the height of the menu bar: with a
         // bar of 22 pixels, at 42 instead of 20.
         EXPECT_EQ(f.Widget().mapTo(f.Form->Widget(), QPoint(0, 0)), QPoint(10, menuBarHeight + 20));
         EXPECT_EQ(f.First->Left(), 10);
         EXPECT_EQ(f.First->Top(), 20);
       }},
      {"Color from an identifier", [](TButtonsOnForm& f) { test::WriteValue(*f.First, "Color", "clRed"); },
       [](TButtonsOnForm& f) {
         // A colour number holds red in its lowest byte, then green, then blue. The next row's
         // 0x804020 therefore shows as red 0x20, green 0x40 and blue 0x80.
         EXPECT_EQ(f.First->Color(), clRed);
         EXPECT_EQ(f.Widget().palette().color(QPalette::Button), QColor(255, 0, 0));
       }},
      {"Color of its own as a number", [](TButtonsOnForm& f) { test::WriteOrdinal(*f.First, "Color", 0x804020); },
       [](TButtonsOnForm& f) { EXPECT_EQ(f.Widget().palette().color(QPalette::Button), QColor(0x20, 0x40, 0x80)); }},
      {"Cursor keeps the low 16 bits",
       [](TButtonsOnForm& f) { test::WriteOrdinal(*f.First, "Cursor", 0x10000 + crHandPoint); },
       [](TButtonsOnForm& f) {
         // The number written is 65536 more than crHandPoint, so cutting it to 16 bits gives the
         // same cursor. Font.Charset below is treated alike with 8 bits: 0x100 more changes
         // nothing.
         EXPECT_EQ(f.First->Cursor(), crHandPoint);
         EXPECT_EQ(f.Widget().cursor().shape(), Qt::PointingHandCursor);
       }},
      {"Cursor from an identifier", [](TButtonsOnForm& f) { test::WriteValue(*f.First, "Cursor", "crIBeam"); },
       [](TButtonsOnForm& f) { EXPECT_EQ(f.Widget().cursor().shape(), Qt::IBeamCursor); }},
      {"Font.Height", [](TButtonsOnForm& f) { test::WriteOrdinal(*f.First, "Font.Height", -16); },
       [](TButtonsOnForm& f) {
         // A negative height is the size of the characters in pixels, so -16 gives 16. Writing any
         // part of the font also gives the control a font of its own.
         EXPECT_EQ(f.Widget().font().pixelSize(), 16);
         EXPECT_FALSE(f.First->ParentFont());
       }},
      {"Font.Name falls back to an installed family",
       [](TButtonsOnForm& f) { test::WriteString(*f.First, "Font.Name", "Courier New"); },
       [](TButtonsOnForm& f) { EXPECT_EQ(QFontInfo(f.Widget().font()).family(), QStringLiteral("DejaVu Sans Mono")); }},
      {"Font.Name of an installed family",
       [](TButtonsOnForm& f) { test::WriteString(*f.First, "Font.Name", "DejaVu Serif"); },
       [](TButtonsOnForm& f) { EXPECT_EQ(QFontInfo(f.Widget().font()).family(), QStringLiteral("DejaVu Serif")); }},
      {"Font.Charset keeps the low byte",
       [](TButtonsOnForm& f) { test::WriteOrdinal(*f.First, "Font.Charset", 0x100 + RUSSIAN_CHARSET); },
       [](TButtonsOnForm& f) { EXPECT_EQ(f.First->Font()->Charset(), RUSSIAN_CHARSET); }},
      {"Font.Style", [](TButtonsOnForm& f) { test::WriteValue(*f.First, "Font.Style", "[fsBold, fsUnderline]"); },
       [](TButtonsOnForm& f) {
         EXPECT_TRUE(f.Widget().font().bold());
         EXPECT_TRUE(f.Widget().font().underline());
         EXPECT_FALSE(f.Widget().font().italic());
       }},
      {"Font.Color", [](TButtonsOnForm& f) { test::WriteValue(*f.First, "Font.Color", "clBlue"); },
       [](TButtonsOnForm& f) { EXPECT_EQ(f.Widget().palette().color(QPalette::ButtonText), QColor(0, 0, 255)); }},
      {"Visible", [](TButtonsOnForm& f) { test::WriteValue(*f.First, "Visible", "False"); },
       [](TButtonsOnForm& f) {
         // The form is not shown here, so isVisible() would be false for both buttons; isHidden()
         // tells the one hidden on purpose from the other.
         EXPECT_TRUE(f.Widget().isHidden());
         EXPECT_FALSE(f.Second->Widget()->isHidden());
       }},
      {"Enabled", [](TButtonsOnForm& f) { test::WriteValue(*f.First, "Enabled", "False"); },
       [](TButtonsOnForm& f) { EXPECT_FALSE(f.Widget().isEnabled()); }},
      {"Hint is kept but not shown without ShowHint",
       [](TButtonsOnForm& f) { test::WriteString(*f.First, "Hint", "Press it"); },
       [](TButtonsOnForm& f) {
         // The control keeps the text so that it can appear later, when ShowHint is turned on.
         EXPECT_EQ(f.First->Hint(), "Press it");
         EXPECT_TRUE(f.Widget().toolTip().isEmpty());
       }},
      {"Hint shows with ShowHint",
       [](TButtonsOnForm& f) {
         test::WriteString(*f.First, "Hint", "Press it");
         test::WriteValue(*f.First, "ShowHint", "True");
       },
       [](TButtonsOnForm& f) { EXPECT_EQ(f.Widget().toolTip(), QStringLiteral("Press it")); }},
      {"TabOrder", [](TButtonsOnForm& f) { test::WriteOrdinal(*f.Second, "TabOrder", 0); },
       [](TButtonsOnForm& f) {
         // Moving Second to place 0 pushes First to 1, and Qt's focus chain must follow the same
         // order.
         EXPECT_EQ(f.Second->TabOrder(), 0);
         EXPECT_EQ(f.First->TabOrder(), 1);
         EXPECT_EQ(f.Second->Widget()->nextInFocusChain(), f.First->Widget());
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh fixture keeps one row's write, such as a disabled or hidden button, out of the next
    // row.
    TButtonsOnForm fixture;
    row.write(fixture);
    row.check(fixture);
  }
}

TEST(ControlPropertiesTest, WritesAfterShowingChangeTheShownWidget) {
  TButtonsOnForm fixture;
  fixture.Form->Show();
  test::ProcessEvents();
  test::WriteString(*fixture.First, "Caption", "Later");
  test::WriteOrdinal(*fixture.First, "Width", 140);
  EXPECT_EQ(fixture.Widget().text(), QStringLiteral("Later"));
  EXPECT_EQ(fixture.Widget().width(), 140);
  // The form has been shown by now, so this also proves that the writes did not hide the button or
  // replace it with an unshown one.
  EXPECT_TRUE(fixture.Widget().isVisible());
}

}  // namespace
}  // namespace VadiLanguage
