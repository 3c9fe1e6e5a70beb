/*
 * Builds a small main window in code, gives its objects the names that entries use, and lets a
 * test apply language files to it. SetUp makes the window first and the translator after it, since
 * setWindows needs the window. A test then calls Apply or ApplyError with entries; both go through
 * Write, which puts them into a file for the translator to read, and the test looks at the widgets
 * through the fixture's pointers. GoogleTest makes a new fixture for each test, so no widget is
 * shared between tests.
 */
#pragma once

// A plain Qt Widgets window as Designer's generated code builds one, the bridge's translator serving
// it, and language files written into a scratch folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QUrl>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <fstream>
#include <memory>
#include <string>

#include "vadilanguage/qt/WidgetTranslator.h"

namespace VadiLanguage::test {

// Properties of the kinds no widget of the window has.
class TProbe : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QStringList lines MEMBER FLines)
  Q_PROPERTY(short small MEMBER FSmall)
  Q_PROPERTY(uint mask MEMBER FMask)
  Q_PROPERTY(QString fixed READ Fixed)
  Q_PROPERTY(QRect area MEMBER FArea)
  Q_PROPERTY(QPoint spot MEMBER FSpot)
  Q_PROPERTY(QColor colour MEMBER FColour)
  Q_PROPERTY(QUrl link MEMBER FLink)

 public:
  using QWidget::QWidget;
  // With no WRITE or MEMBER in its declaration the property fixed is read-only: setProperty fails
  // and the text stays.
  QString Fixed() const { return "fixed"; }
  QStringList FLines;
  short FSmall = 0;
  uint FMask = 0;
  QRect FArea;
  QPoint FSpot;
  QColor FColour;
  QUrl FLink;
};

class QtTranslatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application is QtEnvironment.cpp's.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    Window = std::make_unique<QMainWindow>();
    Window->setObjectName("MainWindow");
    Window->setWindowTitle("Sample");
    // A parent owns its children in Qt, so deleting Window deletes the widgets built here, and the
    // raw pointers to them are valid only as long as it lives.
    auto* central = new QWidget(Window.get());
    central->setObjectName("centralwidget");
    auto* layout = new QVBoxLayout(central);
    Label = new QLabel("Name:", central);
    Label->setObjectName("labelName");
    layout->addWidget(Label);
    Edit = new QLineEdit(central);
    Edit->setObjectName("editName");
    layout->addWidget(Edit);
    Combo = new QComboBox(central);
    Combo->setObjectName("comboColour");
    // The second argument is user data, which lets a test tell whether an item was renamed or
    // replaced.
    Combo->addItem("Red", 1);
    Combo->addItem("Green", 2);
    Combo->addItem("Blue", 3);
    Combo->setCurrentIndex(1);
    layout->addWidget(Combo);
    List = new QListWidget(central);
    List->setObjectName("listSizes");
    List->addItems({"Small", "Large"});
    layout->addWidget(List);
    Table = new QTableWidget(2, 2, central);
    Table->setObjectName("tableItems");
    Table->setHorizontalHeaderLabels({"Item", "Price"});
    layout->addWidget(Table);
    Tree = new QTreeWidget(central);
    Tree->setObjectName("treeFiles");
    Tree->setHeaderLabels({"File", "Size"});
    layout->addWidget(Tree);
    Tabs = new QTabWidget(central);
    Tabs->setObjectName("tabs");
    // Made without a parent, since addTab hands the page over to the tab widget.
    auto* page = new QWidget;
    page->setObjectName("pageGeneral");
    InnerLabel = new QLabel("Inner", page);
    InnerLabel->setObjectName("labelInner");
    Tabs->addTab(page, "General");
    auto* second = new QWidget;
    second->setObjectName("pageMore");
    Tabs->addTab(second, "More");
    layout->addWidget(Tabs);
    Spin = new QDoubleSpinBox(central);
    Spin->setObjectName("spinPrice");
    layout->addWidget(Spin);
    Button = new QPushButton("OK", central);
    Button->setObjectName("buttonOk");
    layout->addWidget(Button);
    Probe = new TProbe(central);
    Probe->setObjectName("probe");
    Window->setCentralWidget(central);
    Menu = Window->menuBar()->addMenu("File");
    Menu->setObjectName("menuFile");
    Action = new QAction("Open", Window.get());
    Action->setObjectName("actionOpen");
    Menu->addAction(Action);

    Translator = std::make_unique<VadiLanguage::WidgetTranslator>();
    Translator->setWindows({Window.get()});
  }

  // Writes text into a file of the scratch folder and gives its full name.
  QString Write(const QString& name, const std::string& text) {
    const QString path = Folder.filePath(name);
    // Binary mode keeps line breaks as given on each platform, and the temporary stream closes at
    // the end of the statement, so the file is complete before its name is returned. A file of the
    // same name is overwritten, as happens to test.lng with each Apply.
    std::ofstream(path.toStdString(), std::ios::binary) << text;
    return path;
  }
  // Applies a file of "Translations" entries.
  void Apply(const std::string& entries) { Translator->applyLanguageFile(Write("test.lng", "[Translations]\n" + entries)); }
  // The message of what applying the entries raises; empty when nothing.
  std::string ApplyError(const std::string& entries) {
    try {
      Apply(entries);
    } catch (const std::exception& error) {
      return error.what();
    }
    return {};
  }

  // Members are destroyed in reverse order: the translator goes first, then the window it serves,
  // and the folder with its files last. Moving these declarations would change that.
  QTemporaryDir Folder;
  std::unique_ptr<QMainWindow> Window;
  QLabel* Label = nullptr;
  QLabel* InnerLabel = nullptr;
  QLineEdit* Edit = nullptr;
  QComboBox* Combo = nullptr;
  QListWidget* List = nullptr;
  QTableWidget* Table = nullptr;
  QTreeWidget* Tree = nullptr;
  QTabWidget* Tabs = nullptr;
  QDoubleSpinBox* Spin = nullptr;
  QPushButton* Button = nullptr;
  TProbe* Probe = nullptr;
  QMenu* Menu = nullptr;
  QAction* Action = nullptr;
  std::unique_ptr<VadiLanguage::WidgetTranslator> Translator;
};

}  // namespace VadiLanguage::test
