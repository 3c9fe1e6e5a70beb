/*
 * Checks the form as a window: how its outer size, client area, frame and menu bar add up, where
 * it appears, what gets the focus, and how it is scaled after loading. Most tests use TTestForm,
 * whose fixed bounds return as numbers in the expectations. Values that depend on the platform,
 * such as the frame and the text height, are measured at run time. Tests that show the form
 * process events before they read its geometry, since the frame is known only then. A last test
 * creates the visual classes by their registered names.
 */
#include "vadilanguage/visual/Form.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>
#include <memory>

#include "support/VisualTestSupport.h"
#include "vadilanguage/core/ClassRegistry.h"
#include "vadilanguage/visual/Button.h"
#include "vadilanguage/visual/Font.h"
#include "vadilanguage/visual/Label.h"
#include "vadilanguage/visual/MainMenu.h"
#include "vadilanguage/visual/MenuItem.h"
#include "vadilanguage/visual/RadioButton.h"
#include "vadilanguage/visual/ToolBar.h"

namespace VadiLanguage {
namespace {

// A form class of a program, building its controls in its constructor.
class TTestForm : public TForm {
 public:
  // The form passes itself as owner and parent of its controls. Tests rely on the order in which
  // the controls get their parent, since it sets the tab order: Bar, Button, Radio.
  explicit TTestForm(TComponent* owner) : TForm(owner) {
    Menu = new TMainMenu(this);
    auto* file = new TMenuItem(this);
    file->SetCaption("File");
    Menu->Items()->Add(file);
    SetMenu(Menu);
    Bar = new TToolBar(this);
    Bar->SetParent(this);
    Button = new TButton(this);
    Button->SetParent(this);
    Button->SetBounds(264, 176, 177, 25);
    Radio = new TRadioButton(this);
    Radio->SetParent(this);
    Radio->SetTop(56);
    // These bounds are repeated in the tests as 506, 317 and the point (200, 116); change them
    // together.
    SetBounds(200, 116, 506, 317);
  }
  TMainMenu* Menu;
  TToolBar* Bar;
  TButton* Button;
  TRadioButton* Radio;
};

TEST(FormTest, WidthAndHeightAreTheOuterSizeAndTheClientAreaIsBelowTheMenu) {
  TTestForm form(nullptr);
  QWidget& window = *form.Widget();
  const int menuBarHeight = form.Menu->MenuBar()->height();
  ASSERT_GT(menuBarHeight, 0);
  EXPECT_EQ(form.ClientWidth(), 506);  // no frame before the window system frames it
  form.Show();
  test::ProcessEvents();
  const int frameWidth = window.frameGeometry().width() - window.width();
  const int frameHeight = window.frameGeometry().height() - window.height();
  // With no frame the sums below would hold even if the form ignored it, so the test stops rather
  // than pass without proving anything.
  ASSERT_GT(frameWidth, 0) << "the platform shows no frame to test against";
  EXPECT_EQ(window.frameGeometry().size(), QSize(506, 317));
  EXPECT_EQ(form.Width(), 506);
  EXPECT_EQ(form.Height(), 317);
  EXPECT_EQ(form.ClientWidth(), 506 - frameWidth);
  // The height loses the frame and the menu bar, the width only the frame. With a frame of 20 and
  // a menu bar of 22 pixels, 317 leaves 275.
  EXPECT_EQ(form.ClientHeight(), 317 - frameHeight - menuBarHeight);
  EXPECT_EQ(form.Bar->Width(), form.ClientWidth());
  EXPECT_EQ(form.Button->Widget()->mapTo(&window, QPoint(0, 0)), QPoint(264, menuBarHeight + 176));

  // Now the other way round: the client size is given, and the outer size has to grow by the frame
  // and the menu bar.
  test::WriteOrdinal(form, "ClientWidth", 400);
  test::WriteOrdinal(form, "ClientHeight", 200);
  test::ProcessEvents();
  EXPECT_EQ(form.Width(), 400 + frameWidth);
  EXPECT_EQ(form.Height(), 200 + frameHeight + menuBarHeight);
  EXPECT_EQ(window.frameGeometry().size(), QSize(form.Width(), form.Height()));
  EXPECT_EQ(form.Bar->Width(), 400);
}

TEST(FormTest, PositionsAndSizesBeyondWhatAWidgetTakesAreHeldAtTheLargest) {
  // Numbers a language file may hold; the sanitizer build stops at any overflow they cause.
  struct Row {
    // The property read can differ from the one written: a client size is checked through the
    // outer size it leads to, where adding the frame and menu bar could overflow. Negative values
    // are held at the same distance below zero.
    bool onButton;
    const char* written;
    int64_t value;
    const char* read;
    int64_t kept;
  };
  const Row rows[] = {
      {false, "ClientHeight", INT32_MAX, "Height", QWIDGETSIZE_MAX},
      {false, "ClientWidth", INT32_MAX, "Width", QWIDGETSIZE_MAX},
      {false, "Width", INT32_MIN, "Width", -QWIDGETSIZE_MAX},
      {false, "Left", INT32_MAX, "Left", QWIDGETSIZE_MAX},
      {true, "Left", INT32_MAX, "Left", QWIDGETSIZE_MAX},
      {true, "Height", INT32_MIN, "Height", -QWIDGETSIZE_MAX},
      {true, "Width", 177, "Width", 177},
  };
  // The rows share one form on purpose, so the last row also shows that an ordinary width is still
  // accepted after the extreme ones.
  TTestForm form(nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.onButton ? "Button." : "") + row.written);
    // The cast gives both branches the common type TObject&, which the conditional needs to yield
    // a reference.
    TObject& target = row.onButton ? static_cast<TObject&>(*form.Button) : form;
    test::WriteOrdinal(target, row.written, row.value);
    test::ProcessEvents();
    EXPECT_EQ(test::ReadOrdinal(target, row.read), row.kept);
  }
}

TEST(FormTest, ScreenCenterPlacesTheWindowInTheMiddleWhenShown) {
  struct Row {
    const char* position;
    bool centred;
  };
  const Row rows[] = {{"poScreenCenter", true}, {"poDesigned", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.position);
    TTestForm form(nullptr);
    test::WriteValue(form, "Position", row.position);
    form.Show();
    test::ProcessEvents();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The outer size is centred on the full screen: at 1024 by 768 the corner is (1024 - 506) / 2
    // = 259 and (768 - 317) / 2 = 225, rounded down.
    const QPoint expected = row.centred ? QPoint((screen.width() - 506) / 2, (screen.height() - 317) / 2) : QPoint(200, 116);
    EXPECT_EQ(form.Widget()->frameGeometry().topLeft(), expected);
    // The form must report the place it was moved to, not the one it was designed at.
    EXPECT_EQ(QPoint(form.Left(), form.Top()), expected);
  }
}

TEST(FormTest, CaptionIsTheWindowTitleAndFocusStartsOnTheFirstTabStop) {
  TTestForm form(nullptr);
  test::WriteString(form, "Caption", "Sample demo");
  EXPECT_EQ(form.Widget()->windowTitle(), QStringLiteral("Sample demo"));
  form.Show();
  // The tool bar comes first in tab order but takes no focus; the unchecked radio button is no
  // tab stop.
  EXPECT_EQ(form.Bar->TabOrder(), 0);
  // Being first in tab order is not enough; a control must also accept the focus by tab.
  EXPECT_EQ(form.FindFirstTabStop(), form.Button);
  // The window's own focusWidget() is asked because it answers even when the window is not the
  // active one.
  EXPECT_EQ(form.Widget()->focusWidget(), form.Button->Widget());
}

TEST(FormTest, AFormStoredAtAnotherResolutionIsScaledWhenLoaded) {
  // The expected -11 below holds only on a screen of 96 dots per inch.
  ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96);
  TForm form(nullptr);
  auto* label = new TLabel(&form);
  label->SetParent(&form);
  // Both components are in the loading state before the first write, so the values are taken as
  // stored and scaled together in Loaded.
  form.BeginLoading();
  label->BeginLoading();
  test::WriteOrdinal(form, "Font.Height", -22);
  test::WriteOrdinal(form, "PixelsPerInch", 2 * 96);
  test::WriteOrdinal(form, "TextHeight", 26);
  // A label that sizes itself would take its width from its text, and the scaled width could not
  // be checked.
  test::WriteValue(*label, "AutoSize", "False");
  label->SetBounds(40, 60, 200, 26);
  form.Loaded();
  label->Loaded();
  label->EndLoading();
  form.EndLoading();
  EXPECT_EQ(form.PixelsPerInch(), 96);
  // The font is scaled by resolution: -22 * 96 / 192 = -11. The label has no font of its own and
  // follows.
  EXPECT_EQ(form.Font()->Height(), -11);
  EXPECT_EQ(label->Font()->Height(), -11);
  const int textHeight = QFontMetrics(form.Widget()->font()).height();
  EXPECT_EQ(form.TextHeight(), textHeight);
  // Positions and sizes are scaled by the ratio of text heights, not of resolutions. Were the text
  // 13 pixels high here, 40 * 13 / 26 would give 20 and 200 would become 100.
  EXPECT_EQ(label->Left(), MulDiv(40, textHeight, 26));
  EXPECT_EQ(label->Width(), MulDiv(200, textHeight, 26));
}

TEST(FormTest, StoredFormsCanCreateEveryVisualClassByName) {
  const char* names[] = {"TForm",     "TLabel",      "TButton",    "TRadioButton", "TCheckBox",
                         "TEdit",     "TMemo",       "TComboBox",  "TToolBar",     "TToolButton",
                         "TImageList", "TMainMenu",  "TMenuItem"};
  TForm owner(nullptr);
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const TClassInfo* info = FindClass(name);
    ASSERT_NE(info, nullptr);
    TComponent* component = info->Create(&owner);
    EXPECT_EQ(component->ClassName(), name);
    EXPECT_EQ(component->Owner(), &owner);
    auto* control = dynamic_cast<TControl*>(component);
    // Components that are no controls, such as the menus and the image list, have no parent to
    // test, and a form is not placed in another here.
    if (control == nullptr || dynamic_cast<TForm*>(control) != nullptr) continue;
    component->SetParentComponent(&owner);
    EXPECT_EQ(control->Parent(), &owner);
  }
}

}  // namespace
}  // namespace VadiLanguage
