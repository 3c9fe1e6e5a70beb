// The demonstration window as its stored description builds it.

#include <gtest/gtest.h>

#include <QAction>
#include <QFontMetrics>
#include <QImage>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>

#include "DemoFixture.h"
#include "vadilanguage/translator/VadiLang.h"
#include "vadilanguage/visual/Button.h"
#include "vadilanguage/visual/Font.h"
#include "vadilanguage/visual/ImageList.h"
#include "vadilanguage/visual/Label.h"
#include "vadilanguage/visual/MainMenu.h"
#include "vadilanguage/visual/MenuItem.h"
#include "vadilanguage/visual/Shell.h"
#include "vadilanguage/visual/ToolBar.h"
#include "vadilanguage/visual/ToolButton.h"

namespace VadiLanguage::test {
namespace {

using MainWindowTest = DemoTest;

TEST_F(MainWindowTest, EveryComponentIsOwnedByTheFormAndShownWhereItBelongs) {
  struct Row {
    const char* name;
    const char* className;
    const char* parent;  // "" for a component shown nowhere
    TComponent* field;
  };
  // In the order in which the form creates its components, since the loop pairs row i with
  // Components(i). A component added to the form needs its row at the same position, and its
  // parent is the one that shows it, not its owner.
  const Row rows[] = {
      {"lblURL", "TLabel", "frmMain", Form->lblURL},
      {"tbMain", "TToolBar", "frmMain", Form->tbMain},
      {"ToolButton1", "TToolButton", "tbMain", Form->ToolButton1},
      {"ToolButton2", "TToolButton", "tbMain", Form->ToolButton2},
      {"ToolButton3", "TToolButton", "tbMain", Form->ToolButton3},
      {"ToolButton4", "TToolButton", "tbMain", Form->ToolButton4},
      {"ToolButton5", "TToolButton", "tbMain", Form->ToolButton5},
      {"ToolButton6", "TToolButton", "tbMain", Form->ToolButton6},
      {"ToolButton7", "TToolButton", "tbMain", Form->ToolButton7},
      {"btnClick", "TButton", "frmMain", Form->btnClick},
      {"rbEnglish", "TRadioButton", "frmMain", Form->rbEnglish},
      {"rbGerman", "TRadioButton", "frmMain", Form->rbGerman},
      {"rbFrench", "TRadioButton", "frmMain", Form->rbFrench},
      {"rbRussian", "TRadioButton", "frmMain", Form->rbRussian},
      {"ImageList1", "TImageList", "", Form->ImageList1},
      {"MainMenu1", "TMainMenu", "", Form->MainMenu1},
      {"File1", "TMenuItem", "MainMenu1", Form->File1},
      {"New1", "TMenuItem", "File1", Form->New1},
      {"Open1", "TMenuItem", "File1", Form->Open1},
      {"Save1", "TMenuItem", "File1", Form->Save1},
      {"N1", "TMenuItem", "File1", Form->N1},
      {"Exit1", "TMenuItem", "File1", Form->Exit1},
      {"Edit1", "TMenuItem", "MainMenu1", Form->Edit1},
      {"Copy1", "TMenuItem", "Edit1", Form->Copy1},
      {"Cut1", "TMenuItem", "Edit1", Form->Cut1},
      {"Paste1", "TMenuItem", "Edit1", Form->Paste1},
      {"Help1", "TMenuItem", "MainMenu1", Form->Help1},
      {"About1", "TMenuItem", "Help1", Form->About1},
      {"VadiLanguage1", "TVadiLanguage", "", Form->VadiLanguage1},
  };
  EXPECT_EQ(Form->Name(), "frmMain");
  EXPECT_EQ(Form->Owner(), Application);
  EXPECT_EQ(Application->FindComponent("frmMain"), Form);
  // Stops the test on a different count, because the loop would otherwise index components that do
  // not exist or overlook extra ones.
  ASSERT_EQ(Form->ComponentCount(), static_cast<int>(std::size(rows)));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.name);
    TComponent* component = Form->Components(static_cast<int>(i));  // in creation order
    EXPECT_EQ(component->Name(), row.name);
    EXPECT_EQ(component->ClassName(), row.className);
    EXPECT_EQ(component->Owner(), Form);
    // The form's field must point to the very object in its component list, not merely to one of
    // the same name.
    EXPECT_EQ(row.field, component);
    TComponent* parent = component->GetParentComponent();
    // A component without a parent is compared as "", which is how the table marks the image list,
    // the menu and the translator.
    EXPECT_EQ(parent != nullptr ? parent->Name() : "", row.parent);
  }
  EXPECT_EQ(Form->tbMain->Images(), Form->ImageList1);
  EXPECT_EQ(Form->ImageList1->Count(), 6);
  // The deletions come after the loop because they change the component list and clear fields that
  // the table was filled from.
  delete Form->ImageList1;  // freed alone: the field and the tool bar's reference are cleared
  EXPECT_EQ(Form->ImageList1, nullptr);
  EXPECT_EQ(Form->tbMain->Images(), nullptr);
  // After the renaming, a search for a field called lblSite would find none, so clearing lblURL
  // cannot depend on the component's current name.
  Form->VadiLanguage1->ApplyEntry("frmMain.lblURL.Name", "lblSite");  // renamed, then freed
  delete Form->FindComponent("lblSite");
  EXPECT_EQ(Form->lblURL, nullptr);
  EXPECT_TRUE(Form->N1->IsLine());
  EXPECT_EQ(Form->Menu(), Form->MainMenu1);
}

TEST_F(MainWindowTest, ShowsTheStoredTextsAndLayout) {
  struct Row {
    TControl* control;
    const char* caption;
    int left, top, width, height;
  };
  // Each tool button starts where the one before it ends: three of width 34 put the separator at
  // 102, and its width of 8 puts ToolButton5 at 110. A change to one width therefore moves the
  // rows that follow it.
  const Row rows[] = {
      {Form->tbMain, "", 0, 0, Form->ClientWidth(), 36},
      {Form->ToolButton1, "New", 0, 0, 34, 36},
      {Form->ToolButton2, "Open", 34, 0, 34, 36},
      {Form->ToolButton3, "Save", 68, 0, 34, 36},
      {Form->ToolButton4, "ToolButton4", 102, 0, 8, 36},
      {Form->ToolButton5, "Copy", 110, 0, 34, 36},
      {Form->ToolButton6, "Cut", 144, 0, 34, 36},
      {Form->ToolButton7, "Paste", 178, 0, 34, 36},
      {Form->btnClick, "Click button", 264, 176, 177, 25},
      {Form->rbEnglish, "English language", 24, 56, 150, 17},
      {Form->rbGerman, "German language", 24, 80, 150, 17},
      {Form->rbFrench, "French language", 24, 104, 150, 17},
      {Form->rbRussian, "Russian language", 24, 128, 150, 17},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.control->Name());
    // The tool bar's row has an empty caption, which here means that the caption is not compared.
    if (*row.caption != '\0') {
      EXPECT_EQ(row.control->Caption(), row.caption);
    }
    EXPECT_EQ(row.control->Left(), row.left);
    EXPECT_EQ(row.control->Top(), row.top);
    EXPECT_EQ(row.control->Width(), row.width);
    EXPECT_EQ(row.control->Height(), row.height);
  }
  EXPECT_EQ(Form->Caption(), "Sample demo for VadiLanguage component");
  EXPECT_EQ(Form->Width(), 506);
  EXPECT_EQ(Form->Height(), 317);
  EXPECT_EQ(Form->Position(), poScreenCenter);
  EXPECT_EQ(Form->Font()->Height(), -11);
  EXPECT_EQ(Form->Font()->Name(), "MS Sans Serif");
  EXPECT_EQ(Form->ToolButton4->Style(), tbsSeparator);
  EXPECT_EQ(Form->ToolButton1->Hint(), "Create new file");
  EXPECT_EQ(Form->ToolButton7->Hint(), "Paste from clipboard");
  EXPECT_EQ(Form->File1->Caption(), "File");
  EXPECT_EQ(Form->Exit1->Caption(), "Exit");

  // The label: blue, underlined, a hand cursor, sized to its web address.
  EXPECT_EQ(Form->lblURL->Left(), 16);
  EXPECT_EQ(Form->lblURL->Top(), 224);
  EXPECT_EQ(Form->lblURL->Font()->Color(), clBlue);
  EXPECT_TRUE(Form->lblURL->Font()->Style().Contains(fsUnderline));
  EXPECT_EQ(Form->lblURL->Cursor(), crHandPoint);
  EXPECT_TRUE(IsWebAddress(Form->lblURL->Caption()));

  // The translator as stored: nothing set.
  EXPECT_FALSE(Form->VadiLanguage1->AutoTranslate());
  // These empty values are the starting point other tests build on: the language tests take an
  // empty ResourceFile to mean that no choice has been applied.
  EXPECT_EQ(Form->VadiLanguage1->ResourceFile(), "");
  EXPECT_EQ(Form->VadiLanguage1->StringsSeparator(), "");
  EXPECT_FALSE(Form->VadiLanguage1->OnTranslate().Assigned());
  EXPECT_EQ(Form->ClickMessage(), "");
}

// Pixels of image that stand out from its background, the colour of its top-left corner, within
// rows [top, bottom).
int PixelsApartFromBackground(const QImage& image, int top, int bottom) {
  // Needs an image that is not empty and whose corner is free of drawing, since that one pixel
  // stands for the whole background.
  const QColor background = image.pixelColor(0, 0);
  int count = 0;
  // The range is clipped to the image, so a negative top or a bottom beyond the last row is
  // harmless, and a range that ends up empty counts 0.
  for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      // The sum over the three channels runs from 0 to 765. Against a grey of 200, a grey of 170
      // gives 3 * 30 = 90 and is not counted, while 169 gives 93 and is.
      const int apart = std::abs(pixel.red() - background.red()) + std::abs(pixel.green() - background.green()) +
                        std::abs(pixel.blue() - background.blue());
      if (pixel.alpha() > 128 && apart > 90) ++count;
    }
  return count;
}

// Pixels of a colour that is neither grey nor transparent, as a drawn icon has and an empty one not.
int ColouredPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      // Greys have equal channels and so a spread of 0, whatever their brightness. A pixel of 200,
      // 180, 150 spreads by 50 and is left out; 0, 0, 128 spreads by 128 and counts.
      const int spread = std::max({pixel.red(), pixel.green(), pixel.blue()}) -
                         std::min({pixel.red(), pixel.green(), pixel.blue()});
      if (pixel.alpha() > 128 && spread > 60) ++count;
    }
  return count;
}

TEST_F(MainWindowTest, EveryToolButtonShowsItsImageAboveItsCaptionInEveryLanguage) {
  Form->Show();
  ProcessEvents();
  // ToolButton4 is missing because it is the separator, which has no image to show.
  TToolButton* const buttons[] = {Form->ToolButton1, Form->ToolButton2, Form->ToolButton3,
                                  Form->ToolButton5, Form->ToolButton6, Form->ToolButton7};
  // English stands at both ends: first as the window was loaded, with no file applied, and last
  // after its file has been applied over the Russian texts.
  for (TRadioButton* language : {Form->rbEnglish, Form->rbGerman, Form->rbFrench, Form->rbRussian, Form->rbEnglish}) {
    SCOPED_TRACE(language->Name());
    if (!language->Checked()) Choose(language);
    // Lets the new captions and the layout settle before the widgets are drawn into images.
    ProcessEvents();
    for (TToolButton* button : buttons) {
      SCOPED_TRACE(button->Name());
      auto* widget = static_cast<QToolButton*>(button->Widget());
      // Ends the test at a missing icon, since the pixel counts below would say nothing useful
      // about one.
      ASSERT_FALSE(widget->icon().isNull());
      EXPECT_GT(ColouredPixels(widget->icon().pixmap(16, 16).toImage()), 10);
      // Drawn: the part above the caption holds the image.
      const QImage shown = widget->grab().toImage();
      // Leaves out the caption's line and a margin of 2 at the bottom. In a button 36 high with a
      // font line of 13, this gives 21, so rows 0 to 20 are searched. The icon check above would
      // pass even if the button drew its caption alone.
      const int captionTop = shown.height() - QFontMetrics(widget->font()).height() - 2;
      EXPECT_GT(PixelsApartFromBackground(shown, 0, captionTop), 20);
    }
  }
}

TEST_F(MainWindowTest, TheWindowShowsTheProgramsIcon) {
  Form->Show();
  ProcessEvents();
  const QIcon icon = Form->Widget()->windowIcon();
  ASSERT_FALSE(icon.isNull());
  const QImage image = icon.pixmap(32, 32).toImage();
  // An icon may return a smaller pixmap than was asked for, so the exact size is checked before
  // its pixels are counted.
  EXPECT_EQ(image.size(), QSize(32, 32));
  EXPECT_GT(ColouredPixels(image), 100);  // the blue and green globe, the blue screen
}

TEST_F(MainWindowTest, TabOrderStartsAtTheButtonAndReachesOnlyTheCheckedRadioButton) {
  // The tool bar comes first in the order, yet the focus is expected on the button with order 1,
  // so the bar must not take it.
  EXPECT_EQ(Form->tbMain->TabOrder(), 0);
  EXPECT_EQ(Form->btnClick->TabOrder(), 1);
  EXPECT_EQ(Form->rbEnglish->TabOrder(), 2);
  EXPECT_EQ(Form->rbRussian->TabOrder(), 5);
  EXPECT_TRUE(Form->rbEnglish->Checked());
  EXPECT_TRUE(Form->rbEnglish->TabStop());
  for (TRadioButton* other : {Form->rbGerman, Form->rbFrench, Form->rbRussian}) {
    EXPECT_FALSE(other->Checked());
    // Only the checked radio button is a tab stop, so Tab enters the group at the current choice
    // instead of passing through all four.
    EXPECT_FALSE(other->TabStop());
  }
  // The focus can be checked only once the window is shown and its events have been handled.
  Form->Show();
  ProcessEvents();
  EXPECT_TRUE(Form->btnClick->Focused());
}

TEST_F(MainWindowTest, ExitEndsTheEventLoop) {
  // Becomes true only if the timer below has to end the loop. The click on Exit is queued with a
  // delay of 0, so it runs once the event loop has started, not before.
  bool exited = false;
  // Chosen as the menu chooses it.
  QTimer::singleShot(0, [this] { Form->Exit1->Action()->trigger(); });
  // Should Exit fail to end the loop, this ends it and the test fails.
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, [&exited] {
    exited = true;
    Application->Terminate();
  });
  // Ten seconds is an upper bound for the test, not a wait: when Exit works, Run returns long
  // before that and the timer goes away with the function.
  safety.start(10000);
  Application->Run();
  EXPECT_FALSE(exited) << "Exit did not end the event loop";
  // The window is gone by now, so Form must not be used after Run. TearDown finds no components
  // left to delete.
  EXPECT_EQ(Application->ComponentCount(), 0);  // the forms went with the loop
}

}  // namespace
}  // namespace VadiLanguage::test
