/*
 * Checks how the dotted path of an entry finds a window, an object and a property, and which paths
 * find nothing. The first part names the window, the last the property, and each part between them
 * a descendant at any depth below the one before. Letter case and blanks around the parts do not
 * count, and a path that leads nowhere changes nothing and raises no error. The later tests change
 * the objects between files, which the next file must take into account.
 */
#include "QtFixture.h"

namespace VadiLanguage::test {
namespace {

using PathTest = QtTranslatorTest;

TEST_F(PathTest, NamesAWindowThenDescendantsByObjectName) {
  struct Row {
    const char* path;
    const char* texts;  // the window's title, the label's and the inner label's text after writing "x"
  };
  const Row rows[] = {
      {"MainWindow.windowTitle", "x|Name:|Inner"},
      {"MainWindow.labelName.text", "Sample|x|Inner"},
      {"mainwindow.LABELNAME.Text", "Sample|x|Inner"},
      {" MainWindow . labelName\t.text ", "Sample|x|Inner"},
      // Any descendant: the label sits in the central widget's layout.
      {"MainWindow.centralwidget.labelName.text", "Sample|x|Inner"},
      {"MainWindow.labelInner.text", "Sample|Name:|x"},  // inside a tab page
      {"MainWindow.tabs.labelInner.text", "Sample|Name:|x"},
      {"MainWindow.pageGeneral.labelInner.text", "Sample|Name:|x"},
      {"MainWindow.pageMore.labelInner.text", "Sample|Name:|Inner"},  // not below that page
      {"MainWindow..text", "Sample|Name:|Inner"},
      {"MainWindow.labelNone.text", "Sample|Name:|Inner"},
      {"OtherWindow.labelName.text", "Sample|Name:|Inner"},
      {"MainWindow.labelName.", "Sample|Name:|Inner"},
      {"MainWindow.labelName.txet", "Sample|Name:|Inner"},
      {"windowTitle", "Sample|Name:|Inner"},
      {"", "Sample|Name:|Inner"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    Translator->applyEntry(row.path, "x");
    // All three texts are compared for each row, so a write that lands on the wrong widget shows
    // as well.
    EXPECT_EQ((Window->windowTitle() + "|" + Label->text() + "|" + InnerLabel->text()).toStdString(), row.texts);
    // The designed texts are put back because each row's expectation starts from them.
    Window->setWindowTitle("Sample");
    Label->setText("Name:");
    InnerLabel->setText("Inner");
  }
}

TEST_F(PathTest, ActionsAndMenusAreReachedByTheirNames) {
  Apply("MainWindow.actionOpen.text=&Öffnen\nMainWindow.menuFile.title=&Datei\n");
  EXPECT_EQ(Action->text(), "&Öffnen");
  EXPECT_EQ(Menu->title(), "&Datei");
  EXPECT_EQ(Menu->menuAction()->text(), "&Datei");
}

TEST_F(PathTest, OfTwoObjectsOfOneNameTheFirstCreatedIsNamed) {
  auto* twin = new QLabel("twin", Window->centralWidget());
  // Differs from the first label's name in case only, so both match the path; the fixture's label
  // is older and wins.
  twin->setObjectName("LABELNAME");
  Apply("MainWindow.labelName.text=first\n");
  EXPECT_EQ(Label->text(), "first");
  EXPECT_EQ(twin->text(), "twin");
}

TEST_F(PathTest, NamesWithDotsOrOuterBlanksCannotBeReached) {
  auto* dotted = new QLabel("dotted", Window->centralWidget());
  dotted->setObjectName("label.dotted");
  auto* blank = new QLabel("blank", Window->centralWidget());
  blank->setObjectName(" blank");
  // The first path is split into label and dotted, and no object is called label. In the second
  // the blank is stripped, and "blank" is not the object's name " blank".
  Apply("MainWindow.label.dotted.text=x\nMainWindow. blank.text=x\n");
  EXPECT_EQ(dotted->text(), "dotted");
  EXPECT_EQ(blank->text(), "blank");
}

TEST_F(PathTest, WithoutWindowsSetTheApplicationsWindowsAreServed) {
  VadiLanguage::WidgetTranslator translator;
  QMainWindow other;
  other.setObjectName("OtherWindow");
  // One file reaches both windows, although setWindows was never called and the second window is
  // never shown.
  translator.applyLanguageFile(
      Write("both.lng", "[Translations]\nMainWindow.windowTitle=Main\nOtherWindow.windowTitle=Other\n"));
  EXPECT_EQ(Window->windowTitle(), "Main");
  EXPECT_EQ(other.windowTitle(), "Other");
}

TEST_F(PathTest, AnObjectCreatedOrRenamedBetweenFilesIsFound) {
  // Applied before the changes, so that whatever the translator remembers of the objects is out of
  // date for the next file.
  Apply("MainWindow.labelName.text=one\n");
  auto* late = new QLabel(Window->centralWidget());
  late->setObjectName("labelLate");
  Label->setObjectName("labelRenamed");
  Apply("MainWindow.labelLate.text=late\nMainWindow.labelRenamed.text=renamed\n");
  EXPECT_EQ(late->text(), "late");
  EXPECT_EQ(Label->text(), "renamed");
  // Destroyed and made again, or moved to another window, between files.
  delete late;
  auto* again = new QLabel(Window->centralWidget());
  again->setObjectName("labelLate");
  QWidget elsewhere;
  // The label now belongs to another window, so the path from MainWindow must no longer find it
  // and its text stays as it was.
  InnerLabel->setParent(&elsewhere);
  Apply("MainWindow.labelLate.text=again\nMainWindow.labelInner.text=moved\n");
  EXPECT_EQ(again->text(), "again");
  EXPECT_EQ(InnerLabel->text(), "Inner");
  // Renamed by the file itself, where the program lets it: the entries after it find the new name.
  Translator->setPropertyPolicy(WidgetTranslator::PropertyPolicy::AnyProperty);  // objectName is behaviour
  Apply("MainWindow.labelRenamed.objectName=labelNew\nMainWindow.labelNew.text=new\n");
  EXPECT_EQ(Label->text(), "new");
}

}  // namespace
}  // namespace VadiLanguage::test
