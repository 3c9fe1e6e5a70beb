/*
 * Checks the layout of a tool bar whose buttons show captions and images. A fixture builds the bar
 * through its stored properties, and the tests change captions, font, form width, edges or hints
 * and compare the resulting positions. All ordinary buttons share one width, set by the widest
 * caption but no less than 34, and the separator takes 8. The bar wraps them into rows of 36 and
 * takes its own height from the rows while AutoSize is on.
 */
#include "vadilanguage/visual/ToolBar.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QFontMetrics>
#include <QToolButton>
#include <memory>
#include <vector>

#include "support/VisualTestSupport.h"
#include "vadilanguage/core/Application.h"
#include "vadilanguage/visual/Form.h"
#include "vadilanguage/visual/ImageList.h"
#include "vadilanguage/visual/MainMenu.h"
#include "vadilanguage/visual/MenuItem.h"
#include "vadilanguage/visual/ToolButton.h"

namespace VadiLanguage {
namespace {

// The demonstration's tool bar: six buttons with captions and 16 x 16 images, a separator after
// the third, flat, no edges, sized to its rows, in a form with a menu bar.
struct TStoredToolBar {
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
  TMainMenu* Menu = new TMainMenu(Form.get());
  TImageList* Images = new TImageList(Form.get());
  TToolBar* Bar = new TToolBar(Form.get());
  std::vector<TToolButton*> Buttons;

  TStoredToolBar() {
    // The bar's Images property is written by this name further down, so the list must have it by
    // then.
    Images->SetName("ImageList1");
    auto* file = new TMenuItem(Form.get());
    file->SetCaption("File");
    Menu->Items()->Add(file);
    Form->SetMenu(Menu);
    Form->SetBounds(0, 0, 506, 317);
    Bar->SetParent(Form.get());
    test::WriteValue(*Bar, "AutoSize", "True");
    test::WriteValue(*Bar, "EdgeBorders", "[]");
    test::WriteValue(*Bar, "Flat", "True");
    test::WriteValue(*Bar, "Images", "ImageList1");
    test::WriteValue(*Bar, "ShowCaptions", "True");
    const char* captions[] = {"New", "Open", "Save", "ToolButton4", "Copy", "Cut", "Paste"};
    for (const char* caption : captions) {
      auto* button = new TToolButton(Form.get());
      // Places the button in the bar while the form stays its owner.
      button->SetParentComponent(Bar);
      test::WriteString(*button, "Caption", caption);
      Buttons.push_back(button);
    }
    // Button 3 becomes the separator only now, after all the buttons are in the bar, so the bar
    // has to lay them out again.
    test::WriteValue(*Buttons[3], "Style", "tbsSeparator");
  }
};

TEST(ToolBarTest, StoredCaptionsAndImagesGiveTheClassLibrarysButtons) {
  TStoredToolBar fixture;
  TToolBar& bar = *fixture.Bar;
  // Three buttons of 34 end at 102, the separator's 8 brings the next to 110, and then it is 34 a
  // step again.
  const int lefts[] = {0, 34, 68, 102, 110, 144, 178};
  for (size_t i = 0; i < fixture.Buttons.size(); ++i) {
    SCOPED_TRACE(fixture.Buttons[i]->Caption());
    const TToolButton& button = *fixture.Buttons[i];
    EXPECT_EQ(button.Left(), lefts[i]);
    EXPECT_EQ(button.Top(), 0);
    EXPECT_EQ(button.Width(), i == 3 ? 8 : 34);
    EXPECT_EQ(button.Height(), 36);
    EXPECT_EQ(button.Widget()->geometry(), QRect(button.Left(), button.Top(), button.Width(), button.Height()));
  }
  // The fixture never sets Align: a tool bar starts out aligned to the top and so spans the client
  // width.
  EXPECT_EQ(bar.Align(), alTop);
  EXPECT_EQ(bar.Left(), 0);
  EXPECT_EQ(bar.Top(), 0);
  EXPECT_EQ(bar.Width(), fixture.Form->ClientWidth());
  EXPECT_EQ(bar.Height(), 36);
  EXPECT_EQ(bar.RowCount(), 1);
  EXPECT_EQ(static_cast<QToolButton*>(fixture.Buttons[0]->Widget())->text(), QStringLiteral("New"));
}

TEST(ToolBarTest, ANewCaptionLaysTheButtonsOutAgain) {
  TStoredToolBar fixture;
  test::WriteString(*fixture.Buttons[2], "Caption", "Speichern");
  // The widest caption plus 4 gives the width of every button.
  const int width = QFontMetrics(fixture.Bar->Widget()->font()).horizontalAdvance(QStringLiteral("Speichern")) + 4;
  // The caption has to be wider than the least width, or the checks below would prove nothing.
  ASSERT_GT(width, 34);
  for (TToolButton* button : fixture.Buttons) {
    SCOPED_TRACE(button->Caption());
    if (!button->IsSeparator()) {
      EXPECT_EQ(button->Width(), width);
    }
  }
  // Copy stands after three buttons and the separator; Paste, two buttons further on, after five
  // and the separator.
  EXPECT_EQ(fixture.Buttons[4]->Left(), 3 * width + 8);
  EXPECT_EQ(fixture.Buttons[6]->Left(), 5 * width + 8);
  fixture.Buttons[6]->SetVisible(false);
  fixture.Buttons[2]->SetCaption("Save");
  EXPECT_EQ(fixture.Buttons[0]->Width(), 34);
  // With the short caption back, Cut starts at 3 * 34 + 8 + 34 = 144.
  EXPECT_EQ(fixture.Buttons[5]->Left(), 144);
}

// Counts the resizes a widget is told of.
class TResizeCounter : public QObject {
 public:
  int Count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) ++Count;
    // The base class returns false, so the event still reaches the widget and is counted without
    // being held back.
    return QObject::eventFilter(watched, event);
  }
};

TEST(ToolBarTest, InAnUpdateOfTheApplicationTheBarArrangesOnceAtItsEnd) {
  TStoredToolBar fixture;
  fixture.Form->Show();
  // Qt puts off the resize events of hidden widgets until they are shown, so the form is shown and
  // its events are handled before counting starts.
  test::ProcessEvents();
  TResizeCounter resizes;
  fixture.Buttons[0]->Widget()->installEventFilter(&resizes);

  Application->BeginUpdate();
  // Each caption alone would widen every button again.
  for (int i : {0, 1, 2}) test::WriteString(*fixture.Buttons[i], "Caption", std::string(6 + 3 * i, 'W'));
  // The captions are written, but the bar has not arranged anything yet.
  EXPECT_EQ(fixture.Buttons[0]->Width(), 34);
  EXPECT_EQ(resizes.Count, 0);
  Application->EndUpdate();

  // The captions are 6, 9 and 12 letters long, and the longest decides.
  const int width = QFontMetrics(fixture.Bar->Widget()->font()).horizontalAdvance(QString(12, u'W')) + 4;
  // One resize straight to the final width, where arranging after each caption would have given
  // three.
  EXPECT_EQ(resizes.Count, 1);
  for (TToolButton* button : fixture.Buttons) {
    SCOPED_TRACE(button->Caption());
    if (!button->IsSeparator()) {
      EXPECT_EQ(button->Width(), width);
      EXPECT_EQ(button->Widget()->width(), width);
    }
  }
}

TEST(ToolBarTest, CaptionsAreMeasuredAgainInANewFont) {
  TStoredToolBar fixture;
  test::WriteString(*fixture.Buttons[2], "Caption", "Speichern");
  // The width in the old font, already set by the long caption.
  const int before = fixture.Buttons[0]->Width();
  test::WriteOrdinal(*fixture.Bar, "Font.Height", -20);
  const int width = QFontMetrics(fixture.Bar->Widget()->font()).horizontalAdvance(QStringLiteral("Speichern")) + 4;
  ASSERT_GT(width, before);
  EXPECT_EQ(fixture.Buttons[0]->Width(), width);
  // The second button starts where the first one ends, so the positions follow the new font too.
  EXPECT_EQ(fixture.Buttons[1]->Left(), width);
}

TEST(ToolBarTest, WrapsIntoRowsAndItsHeightFollowsThem) {
  TStoredToolBar fixture;
  struct Row {
    int32_t clientWidth;
    int rows;
    int32_t cutLeft;
    int32_t cutTop;
  };
  // The whole row needs 212. At 150, Copy ends at 144 and Cut no longer fits. At 100, New and Open
  // fill the first row, Save, the separator and Copy end at 76 in the second, and Cut starts the
  // third. At 40, even a button and the separator, 42 together, are too wide. The last row widens
  // the form again to see the rows join up.
  const Row rows[] = {
      {500, 1, 144, 0},
      {150, 2, 0, 36},  // Cut and Paste make a second row
      {100, 3, 0, 72},
      {40, 7, 0, 5 * 36},  // a button to a row, the separator too
      {400, 1, 144, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.clientWidth);
    fixture.Form->SetClientWidth(row.clientWidth);
    EXPECT_EQ(fixture.Bar->Width(), row.clientWidth);
    EXPECT_EQ(fixture.Bar->RowCount(), row.rows);
    EXPECT_EQ(fixture.Bar->Height(), 36 * row.rows);
    EXPECT_EQ(fixture.Buttons[5]->Left(), row.cutLeft);
    EXPECT_EQ(fixture.Buttons[5]->Top(), row.cutTop);
    // No button may reach past the right edge of the bar, though the limit never falls below the
    // width of one button.
    for (TToolButton* button : fixture.Buttons)
      EXPECT_LE(button->Left() + button->Width(), std::max(row.clientWidth, 34));
  }
}

TEST(ToolBarTest, EdgesAndAutoSizeDecideTheBarsHeight) {
  TStoredToolBar fixture;
  test::WriteValue(*fixture.Bar, "EdgeBorders", "[ebTop, ebBottom]");
  EXPECT_EQ(fixture.Buttons[0]->Top(), 2);
  // Each edge takes 2, and the top one pushes the buttons down as well.
  EXPECT_EQ(fixture.Bar->Height(), 2 + 36 + 2);
  test::WriteValue(*fixture.Bar, "AutoSize", "False");
  // Without AutoSize the rows no longer set the height, so the written 60 stays.
  test::WriteOrdinal(*fixture.Bar, "Height", 60);
  EXPECT_EQ(fixture.Bar->Height(), 60);
}

TEST(ToolBarTest, ButtonHintsShowOnlyWithShowHint) {
  TStoredToolBar fixture;
  test::WriteString(*fixture.Buttons[0], "Hint", "Create new file");
  QWidget& widget = *fixture.Buttons[0]->Widget();
  // The hint is stored but not shown, as the bar's ShowHint has not been turned on.
  EXPECT_TRUE(widget.toolTip().isEmpty());
  test::WriteValue(*fixture.Bar, "ShowHint", "True");
  EXPECT_EQ(widget.toolTip(), QStringLiteral("Create new file"));
  // Turning it off has to take the tip away again from a button that already shows it.
  test::WriteValue(*fixture.Bar, "ShowHint", "False");
  EXPECT_TRUE(widget.toolTip().isEmpty());
}

TEST(ToolBarTest, ButtonsGetTheirImagesAndNoKeyboardFocus) {
  TStoredToolBar fixture;
  // The index is written while the list is empty. The icon must then appear as soon as the list
  // loads its image, with no further write to the button.
  test::WriteOrdinal(*fixture.Buttons[1], "ImageIndex", 0);
  auto& widget = *static_cast<QToolButton*>(fixture.Buttons[1]->Widget());
  EXPECT_TRUE(widget.icon().isNull());  // the list holds no image yet
  const test::TImageFiles files;
  test::WriteLines(*fixture.Images, "ImageFiles", {files.Masked});
  EXPECT_FALSE(widget.icon().isNull());
  EXPECT_EQ(widget.iconSize(), QSize(16, 16));
  // Neither the buttons nor the bar may take the keyboard focus from the control that has it.
  EXPECT_EQ(widget.focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(fixture.Bar->Widget()->focusPolicy(), Qt::NoFocus);
}

}  // namespace
}  // namespace VadiLanguage
