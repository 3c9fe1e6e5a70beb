/*
 * Checks how an entry's text becomes a value of the property's own type, and what stays as it was
 * when the text does not fit. The tests apply entries to the fixture's window and read the widgets
 * back, or compare the error message that ApplyError returns. Besides single properties they cover
 * lists of items, header labels and tab texts, where one entry holds several texts or names a
 * position.
 */
#include <QIcon>
#include <QKeySequence>

#include "QtFixture.h"

namespace VadiLanguage::test {
namespace {

using PropertyTest = QtTranslatorTest;

TEST_F(PropertyTest, ConvertsTheTextByThePropertysType) {
  Translator->setPropertyPolicy(WidgetTranslator::PropertyPolicy::AnyProperty);  // every property, of every type
  struct Row {
    const char* entry;  // below MainWindow
    const char* property;
    QObject* object;
    const char* expected;  // the property read back as a QVariant's text; or the error
    bool fails;
  };
  QObject* const label = Label;
  QObject* const edit = Edit;
  QObject* const probe = Probe;
  QObject* const action = Action;
  QObject* const spin = Spin;
  // A dollar sign starts a hexadecimal number: $1F is 16 + 15 = 31. Flags joined with a bar are
  // combined, so AlignRight (2) and AlignVCenter (128) give 130, while an enum such as echoMode
  // takes one name only. A short ends at 32767, so 40000 is refused, whereas -1 for the unsigned
  // mask wraps to 4294967295. In a string list, blanks round a part and an empty last part are
  // dropped.
  const Row rows[] = {
      {"labelName.text=A~B", "text", label, "A\tB", false},
      {"labelName.indent=12", "indent", label, "12", false},
      {"labelName.indent=$1F", "indent", label, "31", false},
      {"labelName.indent= 7", "indent", label, "7", false},
      {"labelName.indent=abc", "indent", label, "'abc' is not a valid int value", true},
      {"labelName.indent=12px", "indent", label, "'12px' is not a valid int value", true},
      {"labelName.wordWrap=TRUE", "wordWrap", label, "true", false},
      {"labelName.wordWrap=maybe", "wordWrap", label, "'maybe' is not a valid Boolean value", true},
      {"spinPrice.maximum=2.5e3", "maximum", spin, "2500", false},
      {"spinPrice.maximum=1,5", "maximum", spin, "'1,5' is not a valid Double value", true},
      {"labelName.alignment=Qt::AlignRight", "alignment", label, "2", false},
      {"labelName.alignment=AlignRight | alignvcenter", "alignment", label, "130", false},
      {"labelName.alignment=Qt::AlignmentFlag::AlignHCenter", "alignment", label, "4", false},
      {"labelName.alignment=AlignNowhere", "alignment", label, "'AlignNowhere' is not a valid Qt::Alignment value", true},
      {"labelName.alignment=Gui::AlignRight", "alignment", label, "'Gui::AlignRight' is not a valid Qt::Alignment value",
       true},
      {"labelName.layoutDirection=Qt::RightToLeft", "layoutDirection", label, "1", false},
      {"editName.echoMode=QLineEdit::Password", "echoMode", edit, "2", false},
      {"editName.echoMode=Password|Normal", "echoMode", edit, "'Password|Normal' is not a valid QLineEdit::EchoMode value",
       true},
      {"editName.minimumSize=120, 30", "minimumSize", edit, "QSize(120, 30)", false},
      {"editName.minimumSize=120,30,4", "minimumSize", edit, "'120,30,4' is not a valid QSize value", true},
      {"probe.spot=-3,$10", "spot", probe, "QPoint(-3,16)", false},
      {"probe.area=1,2,30,40", "area", probe, "QRect(1,2 30x40)", false},
      {"probe.area=1,2,x,40", "area", probe, "'1,2,x,40' is not a valid QRect value", true},
      {"probe.lines=one| two |", "lines", probe, "one,two", false},
      {"probe.small=-300", "small", probe, "-300", false},
      {"probe.small=40000", "small", probe, "'40000' is not a valid short value", true},
      {"probe.mask=$FFFFFFFF", "mask", probe, "4294967295", false},
      {"probe.mask=-1", "mask", probe, "4294967295", false},
      {"probe.colour=#00ff80", "colour", probe, "#00ff80", false},
      {"probe.colour=Red", "colour", probe, "#ff0000", false},
      {"probe.colour=#12345", "colour", probe, "'#12345' is not a valid QColor value", true},
      {"probe.link=https://example.com/de/", "link", probe, "https://example.com/de/", false},
      {"probe.link=http://exa mple.com", "link", probe, "'http://exa mple.com' is not a valid QUrl value", true},
      {"actionOpen.shortcut=Ctrl+Shift+O", "shortcut", action, "Ctrl+Shift+O", false},
      {"actionOpen.shortcut=Ctrl+Nope", "shortcut", action, "'Ctrl+Nope' is not a valid QKeySequence value", true},
      {"buttonOk.icon=open.png", "icon", Button,
       "'open.png' is not a valid QIcon value", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.entry);
    QObject* object = row.object;
    // The rows share one window, so this is the value an earlier row may have left: indent is 7,
    // not the designed value, when abc is refused.
    const QVariant before = object->property(row.property);
    const std::string error = ApplyError(std::string("MainWindow.") + row.entry + "\n");
    const QVariant after = object->property(row.property);
    if (row.fails) {
      EXPECT_EQ(error, row.expected);
      // The setter was never called (an icon has no equality: the button's stays none).
      if (before.metaType().isEqualityComparable()) EXPECT_EQ(after, before);
      else EXPECT_TRUE(after.value<QIcon>().isNull());
      continue;
    }
    EXPECT_EQ(error, "");
    // QVariant gives no text of its own for a size, point or rectangle, so these are spelled out
    // in the form the table uses. Enums and flags are shown as numbers, so Qt::AlignRight reads as
    // 2.
    QString text;
    if (after.metaType().id() == QMetaType::QStringList) text = after.toStringList().join(",");
    else if (after.metaType().id() == QMetaType::QKeySequence) text = after.value<QKeySequence>().toString();
    else if (after.metaType().id() == QMetaType::QSize) text = QString("QSize(%1, %2)").arg(after.toSize().width()).arg(after.toSize().height());
    else if (after.metaType().id() == QMetaType::QPoint) text = QString("QPoint(%1,%2)").arg(after.toPoint().x()).arg(after.toPoint().y());
    else if (after.metaType().id() == QMetaType::QRect) {
      const QRect r = after.toRect();
      text = QString("QRect(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    } else if (after.metaType().flags() & QMetaType::IsEnumeration) text = QString::number(after.toInt());
    else text = after.toString();
    EXPECT_EQ(text.toStdString(), row.expected);
  }
}

// Five entries that have nothing to write: a property without a setter, one that QLabel does not
// have, an empty value, TabText0 on a combo box and Items on a label. An exception from Apply
// would fail the test, so they have to be ignored silently.
TEST_F(PropertyTest, ReadOnlyUnknownAndEmptyChangeNothing) {
  Apply("MainWindow.probe.fixed=other\nMainWindow.labelName.colour=red\nMainWindow.labelName.text=\n"
        "MainWindow.comboColour.TabText0=x\nMainWindow.labelName.Items=a|b\n");
  EXPECT_EQ(Probe->Fixed(), "fixed");
  EXPECT_EQ(Label->text(), "Name:");
  // A name no property has is never invented as a dynamic property.
  EXPECT_FALSE(Label->property("colour").isValid());
  // QObject::setProperty makes a dynamic property out of an undeclared name, so the name has to be
  // looked up before anything is written.
  EXPECT_TRUE(Label->dynamicPropertyNames().isEmpty());
}

// Entries run in file order and the error ends the run: the text written before it stays, with no
// undo, and the window title after it keeps its designed value.
TEST_F(PropertyTest, AFailingEntryStopsTheFileWhereItIs) {
  EXPECT_EQ(ApplyError("MainWindow.labelName.text=before\nMainWindow.labelName.indent=wide\n"
                       "MainWindow.windowTitle=after\n"),
            "'wide' is not a valid int value");
  EXPECT_EQ(Label->text(), "before");
  EXPECT_EQ(Window->windowTitle(), "Sample");
}

// A renamed item keeps its user data and the combo box its current index, which clearing and
// refilling would lose. Two lines for three colours leave Blue alone; three lines for two sizes
// add one.
TEST_F(PropertyTest, ItemsOfCombosAndListsAreRenamedInPlace) {
  Apply("MainWindow.comboColour.Items=Rot|Grün\nMainWindow.listSizes.items=Klein|Groß|Riesig\n");
  EXPECT_EQ(Combo->itemText(0), "Rot");
  EXPECT_EQ(Combo->itemText(1), "Grün");
  EXPECT_EQ(Combo->itemText(2), "Blue");  // beyond the file's lines
  EXPECT_EQ(Combo->currentIndex(), 1);
  EXPECT_EQ(Combo->itemData(1).toInt(), 2);
  ASSERT_EQ(List->count(), 3);  // a further line is a further item
  EXPECT_EQ(List->item(1)->text(), "Groß");
  EXPECT_EQ(List->item(2)->text(), "Riesig");
}

TEST_F(PropertyTest, HeaderLabelsAndTabTexts) {
  // The fixture sets no vertical labels; without these, verticalHeaderItem(1) would be null below
  // and there would be no old label to keep.
  Table->setVerticalHeaderLabels({"1", "2"});
  // The table and the tree have two columns and the tab widget two tabs, so Extra and TabText7
  // have no place to go and are dropped without an error.
  Apply("MainWindow.tableItems.HeaderLabels=Artikel|Preis|Extra\n"
        "MainWindow.tableItems.VerticalHeaderLabels=Eins\n"
        "MainWindow.treeFiles.headerlabels=Datei|Größe|Extra\n"
        "MainWindow.tabs.TabText1=Mehr\nMainWindow.tabs.tabtext0=Allgemein\nMainWindow.tabs.TabText7=Nichts\n");
  EXPECT_EQ(Table->horizontalHeaderItem(0)->text(), "Artikel");
  EXPECT_EQ(Table->horizontalHeaderItem(1)->text(), "Preis");
  EXPECT_EQ(Table->columnCount(), 2);  // a language file adds no column
  EXPECT_EQ(Table->verticalHeaderItem(0)->text(), "Eins");
  EXPECT_EQ(Table->verticalHeaderItem(1)->text(), "2");
  EXPECT_EQ(Tree->headerItem()->text(0), "Datei");
  EXPECT_EQ(Tree->headerItem()->text(1), "Größe");
  EXPECT_EQ(Tree->columnCount(), 2);
  EXPECT_EQ(Tabs->tabText(0), "Allgemein");
  EXPECT_EQ(Tabs->tabText(1), "Mehr");
  EXPECT_EQ(Tabs->count(), 2);
}

// With ;; as separator a bar is an ordinary character, so a|b;;c splits into two parts and not
// three.
TEST_F(PropertyTest, ASeparatorOfTheTranslatorsOwnChoice) {
  Translator->setPropertyPolicy(WidgetTranslator::PropertyPolicy::AnyProperty);  // the probe's list is no text
  Translator->setStringsSeparator(";;");
  Apply("MainWindow.probe.lines=a|b;;c\n");
  EXPECT_EQ(Probe->FLines, QStringList({"a|b", "c"}));
  // A blank is not taken as separator; the getter then gives a line break, and not the ;; set
  // before.
  Translator->setStringsSeparator(" ");
  EXPECT_EQ(Translator->stringsSeparator(), "\r\n");
}

}  // namespace
}  // namespace VadiLanguage::test

namespace VadiLanguage::test {
namespace {

// Values of the property's type that the widget itself refuses or clamps: handed to Qt, which
// warns at most, and the window stays whole.
TEST_F(PropertyTest, ValuesOfTheRightTypeOutsideWhatTheWidgetTakes) {
  Translator->setPropertyPolicy(WidgetTranslator::PropertyPolicy::AnyProperty);  // counts and indexes are state
  Apply("MainWindow.tableItems.rowCount=-1\nMainWindow.tableItems.columnCount=-5\n"
        "MainWindow.comboColour.currentIndex=99\nMainWindow.tabs.currentIndex=-7\n"
        "MainWindow.editName.maximumWidth=-1\nMainWindow.editName.maxLength=-3\n"
        "MainWindow.labelName.geometry=0,0,-5,-5\nMainWindow.spinPrice.decimals=$7FFFFFFF\n"
        "MainWindow.editName.minimumSize=-1,-1\n");
  // The table keeps its size for negative counts and the tab widget its page for -7, while an
  // index past the end leaves the combo box with nothing selected.
  EXPECT_EQ(Table->rowCount(), 2);
  EXPECT_EQ(Table->columnCount(), 2);
  EXPECT_EQ(Combo->currentIndex(), -1);
  EXPECT_EQ(Tabs->currentIndex(), 0);
  // Showing the window and running the event loop makes Qt lay it out with the odd sizes just set;
  // the next entry then shows that the translator still works.
  Window->show();
  QApplication::processEvents();
  Apply("MainWindow.labelName.text=still here\n");
  EXPECT_EQ(Label->text(), "still here");
}

}  // namespace
}  // namespace VadiLanguage::test
