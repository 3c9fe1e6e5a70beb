/*
 * Checks the report of the texts a form shows: for each text its key, place, font, the width it
 * needs and has, and why it is not seen or what it upsets. The tests build a named form, call
 * ShownTexts and look entries up by key with Find. Given a TDesignedLayout taken earlier, the
 * report also names problems that the design did not have. The expected widths are asked from Qt,
 * so they follow the fonts and style in use.
 */
#include "vadilanguage/visual/FormTexts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <memory>

#include "support/VisualTestSupport.h"
#include "vadilanguage/visual/Button.h"
#include "vadilanguage/visual/CheckBox.h"
#include "vadilanguage/visual/ComboBox.h"
#include "vadilanguage/visual/Form.h"
#include "vadilanguage/visual/Label.h"
#include "vadilanguage/visual/MainMenu.h"
#include "vadilanguage/visual/MenuItem.h"
#include "vadilanguage/visual/ToolBar.h"
#include "vadilanguage/visual/ToolButton.h"

namespace VadiLanguage {
namespace {

// The result points into the given texts, so it must not outlive them. A temporary report is good
// only until the end of the statement that calls Find. The result is null when no text has the
// key.
const TShownText* Find(const TWindowTexts& texts, const std::string& key) {
  for (const TShownText& text : texts.Texts)
    if (text.Key == key) return &text;
  return nullptr;
}

template <class T>
T* Placed(TForm& form, const char* name, int32_t left, int32_t top, int32_t width, int32_t height) {
  auto* control = new T(&form);
  // The name is needed, because the report builds its keys from it.
  control->SetName(name);
  control->SetParent(&form);
  control->SetBounds(left, top, width, height);
  return control;
}

struct TFormFixture {
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
  TFormFixture() {
    // This name is the first part of each key the tests look up, as in "frmTest.btnGo.Caption".
    Form->SetName("frmTest");
    Form->SetBounds(0, 0, 400, 300);
  }
};

// Each control measures its text as Qt shows it in the control's own font.
TEST(FormTextsTest, EachControlMeasuresItsTextAsQtShowsIt) {
  TFormFixture fixture;
  TForm& form = *fixture.Form;
  auto* button = Placed<TButton>(form, "btnGo", 8, 8, 75, 25);
  auto* check = Placed<TCheckBox>(form, "chkNews", 8, 40, 60, 17);
  auto* fixed = new TLabel(&form);
  fixed->SetName("lblFixed");
  fixed->SetParent(&form);
  // Turned off before the bounds are set, so that the width of 30 stays; this is why the label is
  // not made with Placed.
  fixed->SetAutoSize(false);
  fixed->SetBounds(8, 60, 30, 13);
  auto* sized = Placed<TLabel>(form, "lblSized", 8, 80, 30, 13);
  auto* box = Placed<TComboBox>(form, "cbWay", 8, 100, 80, 21);
  box->SetStyle(csDropDownList);
  test::WriteLines(*box, "Items", {"Post", "Pick up in the shop round the corner", "Mail"});

  struct TRow {
    TControl* Control;
    const char* Caption;
    const char* Key;
    const char* Shown;
  };
  const TRow rows[] = {
      {button, "Place the &order now, please", "frmTest.btnGo.Caption", "Place the order now, please"},
      {button, "&OK", "frmTest.btnGo.Caption", "OK"},
      {check, "Send me the news &letter", "frmTest.chkNews.Caption", "Send me the news letter"},
      {fixed, "A caption too long", "frmTest.lblFixed.Caption", "A caption too long"},
      {sized, "Salt && pepper", "frmTest.lblSized.Caption", "Salt & pepper"},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Caption);
    // The button appears in two rows, so each row sets its caption afresh and takes a new report.
    row.Control->SetCaption(row.Caption);
    // The report is kept in a variable because text points into it for the rest of the loop body.
    const TWindowTexts texts = ShownTexts(form);
    const TShownText* text = Find(texts, row.Key);
    ASSERT_NE(text, nullptr);
    // The text is what the reader sees: a single & only marks the shortcut letter and goes, while
    // && stands for one &.
    EXPECT_EQ(text->Text, row.Shown);
    EXPECT_EQ(text->Component + ".Caption", row.Key);
    const QWidget* widget = row.Control->Widget();
    EXPECT_EQ(text->Place, (TShownRect{row.Control->Left(), row.Control->Top(), widget->width(), widget->height()}));
    EXPECT_EQ(text->Font, "DejaVu Sans");
    // Both families are reported, the one the form asks for and the one that took its place.
    EXPECT_EQ(text->FontAsked, "MS Sans Serif");
    if (row.Control == sized) {
      // -1 stands for no limit, so a control that grows with its text is not measured against its
      // current width.
      EXPECT_EQ(text->Available, -1);  // it sizes itself
      EXPECT_EQ(text->Needed, QFontMetrics(widget->font()).horizontalAdvance(QString::fromUtf8(row.Shown)));
    } else if (row.Control == fixed) {
      EXPECT_EQ(text->Available, 30);
      EXPECT_FALSE(text->Fits());
    } else {
      EXPECT_EQ(text->Available, widget->width());
    }
  }
  // Qt's own size hint, less the least width Fusion gives any button with a text.
  button->SetCaption("Place the &order now, please");
  // For a long caption the size hint is decided by the text, so the two widths agree.
  EXPECT_EQ(Find(ShownTexts(form), "frmTest.btnGo.Caption")->Needed, button->Widget()->sizeHint().width());
  button->SetCaption("OK");
  // For "OK" the hint is raised to the style's least width. Taking it as the need would report
  // short captions as too wide for small buttons that hold them well.
  EXPECT_LT(Find(ShownTexts(form), "frmTest.btnGo.Caption")->Needed, button->Widget()->sizeHint().width());
  EXPECT_TRUE(Find(ShownTexts(form), "frmTest.btnGo.Caption")->Fits());
  check->SetCaption("Send me the news letter");
  EXPECT_EQ(Find(ShownTexts(form), "frmTest.chkNews.Caption")->Needed, check->Widget()->sizeHint().width());

  // A combo box has the room of its widest item.
  const TWindowTexts withItems = ShownTexts(form);
  // All items share one entry, keyed by Items, whose text is the widest one, since that decides
  // whether the box is wide enough.
  const TShownText* items = Find(withItems, "frmTest.cbWay.Items");
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->Text, "Pick up in the shop round the corner");
  EXPECT_GT(items->Needed, items->Available);
}

TEST(FormTextsTest, SaysWhyATextIsNotInThePicture) {
  TFormFixture fixture;
  TForm& form = *fixture.Form;
  Placed<TButton>(form, "btnHidden", 8, 8, 75, 25)->SetVisible(false);
  // This button is visible but has a height of 0, which is a reason of its own.
  Placed<TButton>(form, "btnFlat", 8, 40, 75, 0)->SetCaption("Flat");
  auto* bar = Placed<TToolBar>(form, "tbHidden", 0, 0, 400, 30);
  auto* tool = new TToolButton(&form);
  tool->SetName("tbnNew");
  tool->SetParent(bar);
  tool->SetCaption("New");
  // The tool button's caption counts as a text to show only if the bar shows captions, so this is
  // turned on before the bar is hidden.
  bar->SetShowCaptions(true);
  bar->SetVisible(false);
  const TWindowTexts texts = ShownTexts(form);
  EXPECT_EQ(Find(texts, "frmTest.btnHidden.Caption")->NotShown, "hidden");
  EXPECT_EQ(Find(texts, "frmTest.btnFlat.Caption")->NotShown, "zero size");
  // The tool button itself is not hidden, so the reason names the bar that hides it.
  EXPECT_EQ(Find(texts, "frmTest.tbnNew.Caption")->NotShown, "hidden with tbHidden");
}

// Against the designed layout: a tool bar whose buttons a caption widens wraps, grows and comes to
// overlap the control below it; that caption says so.
TEST(FormTextsTest, AToolBarThatGrowsSaysSoAtTheCaptionThatWidensItsButtons) {
  TFormFixture fixture;
  TForm& form = *fixture.Form;
  auto* bar = Placed<TToolBar>(form, "tbMain", 0, 0, 400, 30);
  bar->SetShowCaptions(true);
  bar->SetAutoSize(true);
  TToolButton* buttons[3];
  for (int i = 0; i < 3; ++i) {
    buttons[i] = new TToolButton(&form);
    buttons[i]->SetName("tbn" + std::to_string(i));
    buttons[i]->SetParent(bar);
    buttons[i]->SetCaption("Go");
  }
  // The gap of 4 pixels is measured from the bar's height with short captions, so one more row of
  // buttons is enough to reach the button.
  Placed<TButton>(form, "btnBelow", 8, bar->Height() + 4, 75, 25);
  // The layout has to be taken before the caption changes, as it is what the later reports are
  // compared with.
  const TDesignedLayout designed(form);
  // The four texts are the captions of the three tool buttons and of btnBelow. The unchanged form
  // must give no problem at all.
  EXPECT_EQ(ShownTexts(form, &designed).Texts.size(), 4u);
  for (const TShownText& text : ShownTexts(form, &designed).Texts) EXPECT_EQ(text.Problem, "") << text.Key;

  buttons[1]->SetCaption("A caption that makes every button of the bar very wide");
  const TWindowTexts texts = ShownTexts(form, &designed);
  // One wide caption widens all three buttons, so each needs a row to itself.
  EXPECT_EQ(bar->RowCount(), 3);
  // The problem is put to the caption that caused it, not to the others that became wide along
  // with it.
  EXPECT_EQ(Find(texts, "frmTest.tbn1.Caption")->Problem, "tbMain overlaps btnBelow");
  EXPECT_EQ(Find(texts, "frmTest.tbn0.Caption")->Problem, "");

  // Without wrapping the bar cuts its buttons off at its right edge.
  bar->SetWrapable(false);
  const TWindowTexts unwrapped = ShownTexts(form, &designed);
  const TShownText* cut = Find(unwrapped, "frmTest.tbn2.Caption");
  // The room ends at the bar's right edge: with buttons of 300 pixels in a bar of 400 the third
  // starts at 600, and 400 - 600 is held at 0.
  EXPECT_EQ(cut->Available, std::max(0, bar->ClientWidth() - buttons[2]->Left()));
  EXPECT_FALSE(cut->Fits());
}

// The menu bar's entries show in the window's picture, where one that does not fit falls into the
// bar's overflow; each menu's items in a picture of their own, at the places Qt gives them.
TEST(FormTextsTest, MenusHaveTheirPicturesAndTheBarItsOverflow) {
  TFormFixture fixture;
  TForm& form = *fixture.Form;
  auto* menu = new TMainMenu(&form);
  menu->SetName("MainMenu1");
  TMenuItem* entries[3];
  const char* captions[] = {"&Datei", "&Bearbeiten und noch vieles mehr", "&Hilfe und Unterstützung"};
  for (int i = 0; i < 3; ++i) {
    entries[i] = new TMenuItem(&form);
    entries[i]->SetName("Menu" + std::to_string(i));
    entries[i]->SetCaption(captions[i]);
    menu->Items()->Add(entries[i]);
  }
  auto* open = new TMenuItem(&form);
  open->SetName("Open1");
  open->SetCaption("&Öffnen");
  open->SetHint("Eine Datei öffnen");
  // Only the first entry gets an item, so it is the only one with a menu to picture.
  entries[0]->Add(open);
  form.SetMenu(menu);

  const TWindowTexts wide = ShownTexts(form);
  // The two pictures are the window, then the menu of the first entry; the lines below index the
  // second.
  ASSERT_EQ(wide.Pictures.size(), 2u);
  EXPECT_EQ(wide.Pictures[1].Name, "frmTest.Menu0");
  // PictureWidgets must list its widgets in the same order as Pictures, so that an index fits
  // both.
  EXPECT_EQ(PictureWidgets(form)[1], entries[0]->Action()->menu());
  const TShownText* item = Find(wide, "frmTest.Open1.Caption");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Picture, "frmTest.Menu0");
  EXPECT_EQ(item->Text, "Öffnen");
  // The place counts from the corner of the menu, as the item is drawn in the menu's picture and
  // not in the window's.
  const QRect geometry = entries[0]->Action()->menu()->actionGeometry(open->Action());
  EXPECT_EQ(item->Place, (TShownRect{geometry.x(), geometry.y(), geometry.width(), geometry.height()}));
  // A hint has no place of its own in a picture and takes that of its item.
  EXPECT_EQ(Find(wide, "frmTest.Open1.Hint")->Place, item->Place);
  for (const TShownText& text : wide.Texts) EXPECT_EQ(text.NotShown, "") << text.Key;

  // At 180 pixels the three entries no longer fit side by side, and Qt moves the last into the
  // overflow.
  form.SetBounds(0, 0, 180, 300);
  const TWindowTexts narrow = ShownTexts(form);
  const TShownText* last = Find(narrow, "frmTest.Menu2.Caption");
  EXPECT_EQ(last->NotShown, "in the overflow of the menu bar");
  // The message compares the width the whole bar asks for with the width it has, so the expected
  // numbers are read from the bar itself.
  EXPECT_EQ(last->Problem, "the entries of the menu bar need " + std::to_string(menu->MenuBar()->sizeHint().width()) +
                               " px, the window has " + std::to_string(menu->MenuBar()->width()) + " px");
  EXPECT_EQ(Find(narrow, "frmTest.Menu0.Caption")->NotShown, "");
}

}  // namespace
}  // namespace VadiLanguage
