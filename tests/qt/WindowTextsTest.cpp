#include "vadilanguage/qt/WindowTexts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

namespace VadiLanguage {
namespace {

std::vector<const TShownText*> FindAll(const TWindowTexts& texts, const std::string& key) {
  std::vector<const TShownText*> found;
  for (const TShownText& text : texts.Texts)
    if (text.Key == key) found.push_back(&text);
  return found;
}

const TShownText* Find(const TWindowTexts& texts, const std::string& key) {
  const std::vector<const TShownText*> found = FindAll(texts, key);
  return found.empty() ? nullptr : found.front();
}

// A main window as Designer makes one: a menu, a tool bar, tabs in a layout, and names a path can
// and cannot give.
struct TWindowFixture {
  std::unique_ptr<QMainWindow> Window = std::make_unique<QMainWindow>();
  QPushButton* Order = nullptr;
  QLabel* Name = nullptr;
  QMenu* File = nullptr;
  QAction* Save = nullptr;
  QToolBar* Tools = nullptr;

  TWindowFixture() {
    Window->setObjectName("OrderWindow");
    Window->setWindowTitle("Orders");
    auto* central = new QWidget(Window.get());
    central->setObjectName("centralwidget");
    auto* layout = new QVBoxLayout(central);
    auto* tabs = new QTabWidget(central);
    tabs->setObjectName("tabWidget");
    auto* first = new QWidget();
    first->setObjectName("tabFirst");
    auto* firstLayout = new QVBoxLayout(first);
    Name = new QLabel("&Name:", first);
    Name->setObjectName("labelName");
    firstLayout->addWidget(Name);
    auto* second = new QWidget();
    second->setObjectName("tabSecond");
    auto* hidden = new QLabel("On the second page", second);
    hidden->setObjectName("labelHidden");
    tabs->addTab(first, "Customer");
    tabs->addTab(second, "Order");
    layout->addWidget(tabs);
    Order = new QPushButton("Place &order", central);
    Order->setObjectName("buttonOrder");
    layout->addWidget(Order);
    auto* dotted = new QPushButton("Not reached", central);
    dotted->setObjectName("button.dotted");
    layout->addWidget(dotted);
    auto* twin = new QPushButton("Second of its name", central);
    twin->setObjectName("BUTTONORDER");
    layout->addWidget(twin);
    Window->setCentralWidget(central);

    Save = new QAction("&Save", Window.get());
    Save->setObjectName("actionSave");
    File = Window->menuBar()->addMenu("&File");
    File->setObjectName("menuFile");
    File->addAction(Save);
    Tools = Window->addToolBar("Tools");
    Tools->setObjectName("toolBar");
    Tools->addAction(Save);
    Window->resize(400, 300);
  }
};

TEST(WindowTextsTest, TheTextsOfAWindowWhereThePathsOfTheBridgeReachThem) {
  TWindowFixture fixture;
  LayOutAtSize(*fixture.Window, QSize(400, 300));
  const TWindowTexts texts = ShownTexts(*fixture.Window);
  EXPECT_EQ(texts.Name, "OrderWindow");
  EXPECT_EQ(texts.TitleKey, "OrderWindow.windowTitle");
  EXPECT_EQ(texts.Title, "Orders");
  EXPECT_EQ(texts.Width, 400);

  const TShownText* order = Find(texts, "OrderWindow.buttonOrder.text");
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->Text, "Place order");
  EXPECT_EQ(order->What, "button");
  const QPoint at = fixture.Order->mapTo(fixture.Window.get(), QPoint(0, 0));
  EXPECT_EQ(order->Place, (TShownRect{at.x(), at.y(), fixture.Order->width(), fixture.Order->height()}));
  EXPECT_EQ(order->Available, fixture.Order->width());
  EXPECT_TRUE(order->Fits());
  // A label that gives the focus to a buddy shows its accelerator mark as such; one without, as it is.
  EXPECT_EQ(Find(texts, "OrderWindow.labelName.text")->Text, "&Name:");
  // The second object of a name and a name no path can give have no texts.
  for (const TShownText& text : texts.Texts) {
    EXPECT_NE(text.Text, "Not reached");
    EXPECT_NE(text.Text, "Second of its name");
  }
  // A tab page not shown is not in the picture; the tab titles are.
  EXPECT_EQ(Find(texts, "OrderWindow.labelHidden.text")->NotShown, "hidden");
  EXPECT_EQ(Find(texts, "OrderWindow.tabWidget.TabText1")->NotShown, "");

  // The action shows on the tool bar and in the menu's own picture.
  const std::vector<const TShownText*> save = FindAll(texts, "OrderWindow.actionSave.text");
  ASSERT_EQ(save.size(), 2u);
  EXPECT_EQ(save[0]->Picture, "OrderWindow");
  EXPECT_EQ(save[1]->Picture, "OrderWindow.menuFile");
  const QRect item = fixture.File->actionGeometry(fixture.Save);
  EXPECT_EQ(save[1]->Place, (TShownRect{item.x(), item.y(), item.width(), item.height()}));
  ASSERT_EQ(texts.Pictures.size(), 2u);
  EXPECT_EQ(texts.Pictures[1].Name, "OrderWindow.menuFile");
  EXPECT_EQ(PictureWidgets(*fixture.Window)[1], fixture.File);
  EXPECT_EQ(Find(texts, "OrderWindow.menuFile.title")->Picture, "OrderWindow");
}

// Laid out at a size too small for its texts, the window keeps that size: a text is cut, and what the
// window would need is its layout's least size.
TEST(WindowTextsTest, AWindowTooSmallForItsTextsKeepsItsSizeAndSaysWhatItNeeds) {
  TWindowFixture fixture;
  fixture.Order->setText("Place the order now, firmly and for money, and send it to the shop at once");
  fixture.Save->setText("Save the order as it stands, to send it later on");
  auto* print = new QAction("Print the order", fixture.Window.get());
  print->setObjectName("actionPrint");
  fixture.Tools->addAction(print);
  LayOutAtSize(*fixture.Window, QSize(200, 300));
  const TWindowTexts texts = ShownTexts(*fixture.Window);
  EXPECT_EQ(fixture.Window->width(), 200);
  EXPECT_EQ(texts.NeededWidth, fixture.Window->minimumSizeHint().width());
  EXPECT_GT(texts.NeededWidth, 200);
  const TShownText* order = Find(texts, "OrderWindow.buttonOrder.text");
  EXPECT_EQ(order->Available, fixture.Order->width());
  EXPECT_FALSE(order->Fits());
  // The tool bar's first button is cut; the next falls into the bar's overflow.
  const TShownText* save = Find(texts, "OrderWindow.actionSave.text");
  EXPECT_EQ(save->NotShown, "");
  EXPECT_FALSE(save->Fits());
  const TShownText* overflow = Find(texts, "OrderWindow.actionPrint.text");
  EXPECT_EQ(overflow->NotShown, "in the overflow of toolBar");
  EXPECT_EQ(overflow->Problem, "the buttons of toolBar need " + std::to_string(fixture.Tools->sizeHint().width()) +
                                   " px, it has " + std::to_string(fixture.Tools->width()) + " px");
}

}  // namespace
}  // namespace VadiLanguage
