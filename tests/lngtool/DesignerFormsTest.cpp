/*
 * Runs extract and check of lngtool on Qt Designer forms and compares the results with expected
 * entries, exact messages and, for check, the behaviour of WidgetTranslator on a live window. The
 * example form and its language files come from the source tree; other forms are texts in the
 * code, written to a temporary directory. Expected messages carry line numbers of those texts, so
 * adding or removing a line in one shifts them. Output of extract is mostly compared as a map of
 * entries, which leaves order and comments free; where quotes, notes or line references matter,
 * the raw text is searched.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <algorithm>
#include <QFile>
#include <QMetaProperty>
#include <QTabWidget>
#include <QTableWidget>
#include <QUiLoader>
#include <map>
#include <memory>
#include <string>

#include "RunLngtool.h"
#include "support/TempDir.h"
#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/qt/WidgetTranslator.h"

namespace VadiLanguage::test {

using namespace lngtool;
namespace {

using VadiLanguage::test::TTempDir;

// EXAMPLES_DIR has to be a string literal, as it is joined to the path by literal concatenation.
// The language directory keeps its final slash because file names are appended to it directly.
const std::string OrderForm = EXAMPLES_DIR "/designer/OrderWindow.ui";
const std::string OrderLanguages = EXAMPLES_DIR "/designer/lang/";

// The entries of [Translations], key by value.
std::map<std::string, std::string> Translations(const std::string& text) {
  const VadiLanguage::TIniDocument document(text);
  // In a map the order of entries does not matter, and of two entries with the same key the later
  // one stays.
  std::map<std::string, std::string> entries;
  // Without the section the map stays empty, so a comparison with expected entries fails instead
  // of crashing. Values are stored without their outer quotes, as a reader of the file would see
  // them.
  if (const VadiLanguage::TIniDocument::TSection* section = document.FindSection("Translations"))
    for (const VadiLanguage::TIniDocument::TEntry& entry : section->Entries)
      entries[std::string(entry.Key)] = std::string(VadiLanguage::TIniDocument::WithoutOuterQuotes(entry.Value));
  return entries;
}

// EXPECT is used and not ASSERT, because ASSERT can only return from a function without a result.
// When the open fails the test is marked as failed and goes on with an empty text.
std::string FileText(const std::string& path) {
  QFile file(QString::fromStdString(path));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
  return file.readAll().toStdString();
}

// Each call builds a new window without a parent, owned by the caller. The result is null when the
// form cannot be loaded, so a caller has to test it before use.
std::unique_ptr<QWidget> LoadOrderWindow() {
  QFile file(QString::fromStdString(OrderForm));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QUiLoader loader;
  return std::unique_ptr<QWidget>(loader.load(&file));
}

// Every readable property of the window and its named descendants, which a path can reach, and the
// texts Qt keeps outside properties.
std::string Snapshot(const QObject& root) {
  std::string text;
  // The root is put in by hand, as findChildren returns only what is below it.
  std::vector<const QObject*> objects{&root};
  // The search goes through all levels. Objects without a name are left out because no path can
  // name them.
  for (const QObject* object : root.findChildren<QObject*>())
    if (!object->objectName().isEmpty()) objects.push_back(object);
  for (const QObject* object : objects) {
    text += object->objectName().toStdString() + ":";
    const QMetaObject& meta = *object->metaObject();
    for (int i = 0; i < meta.propertyCount(); ++i) {
      const QVariant value = meta.property(i).read(object);
      // A value that does not convert to a string leaves no trace here, so a change to such a
      // property goes unseen.
      if (value.canConvert<QString>()) text += std::string(meta.property(i).name()) + "=" + value.toString().toStdString() + ";";
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(object))
      for (int i = 0; i < combo->count(); ++i) text += combo->itemText(i).toStdString() + ";";
    if (const auto* tabs = qobject_cast<const QTabWidget*>(object))
      for (int i = 0; i < tabs->count(); ++i) text += tabs->tabText(i).toStdString() + ";";
    // A header column may have no item, and then horizontalHeaderItem gives null; it is asked for
    // each column before its text is read.
    if (const auto* table = qobject_cast<const QTableWidget*>(object))
      for (int i = 0; i < table->columnCount(); ++i)
        if (table->horizontalHeaderItem(i) != nullptr) text += table->horizontalHeaderItem(i)->text().toStdString() + ";";
    // One line for each object keeps values of neighbouring objects apart when two snapshots are
    // compared.
    text += "\n";
  }
  return text;
}

// english.lng has to be kept in step with OrderWindow.ui: a text changed in only one of them fails
// here. The comparison covers keys and values, not comments or order.
TEST(DesignerForms, ExtractOfTheExampleGivesItsEnglishFile) {
  const TToolRun run = RunLngtool({"extract", OrderForm});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(Translations(run.Out), Translations(FileText(OrderLanguages + "english.lng")));
}

TEST(DesignerForms, CheckPassesTheExampleLanguageFiles) {
  const TToolRun run = RunLngtool({"check", "--ui", OrderForm, OrderLanguages + "english.lng", OrderLanguages + "german.lng",
                                   OrderLanguages + "russian.lng", OrderLanguages + "arabic.lng"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  // Warnings are allowed for the examples, so the output is searched for errors instead of being
  // expected empty.
  EXPECT_EQ(run.Err.find("error:"), std::string::npos) << run.Err;
}

// Each entry is checked alone and applied alone by WidgetTranslator to a fresh window: check
// gives an error exactly where the translator raises one (with its message) or changes nothing.
TEST(DesignerForms, CheckGivesTheVerdictOfTheTranslator) {
  struct TCase {
    std::string Entry;
    std::string Message;  // what check says after "KEY: "; empty when the entry is applied
  };
  // The expected verdict is not in this table but comes from the translator at run time. Message
  // only adds a check of the wording, and an empty one drops that check, whatever the outcome.
  const TCase cases[] = {
      {"OrderWindow.labelName.text=Name", ""},
      {"OrderWindow.comboDelivery.Items=A|B", ""},
      {"OrderWindow.labelName.alignment=Qt::AlignRight|Qt::AlignVCenter", ""},
      {"OrderWindow.labelName.textt=Name", "QLabel has no property 'textt'; did you mean 'text'?"},
      {"OrderWindow.labelNam.text=Name", "no object named 'labelNam' below OrderWindow; did you mean 'labelName'?"},
      {"OrderWindw.labelName.text=Name", "no window named 'OrderWindw'; did you mean 'OrderWindow'?"},
      {"OrderWindow.labelName=Name", "'labelName' is an object, not a property"},
      {"OrderWindow.tabWidget.TabText2=Third", "tabWidget has no tab 'TabText2'; its tabs are TabText0 to TabText1"},
      {"OrderWindow.tabWidget.count=3", "'count' of tabWidget can only be read"},
      {"OrderWindow.windowTitle.text=Title", "'windowTitle' is a property of OrderWindow, not an object below it"},
      {"OrderWindow.labelName.indent=many", "'many' is not a valid int value"},
      {"OrderWindow.labelName.font=Sans", "'Sans' is not a valid QFont value"},
      // Outside the translator's default policy, whatever the value: the translator's message.
      {"OrderWindow.checkNews.checked=perhaps", "'checked' of QCheckBox is state or behaviour"},
      {"OrderWindow.tableOrder.rowCount=many", "'rowCount' of QTableWidget is state or behaviour"},
      {"OrderWindow.labelName.text=<b>Name</b>", "the text adds rich-text markup ('<b>')"},
      {"OrderWindow.labelName.alignment=Qt::AlignNowhere", ""},
  };
  const TTempDir dir;
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Entry);
    // The key ends at the first '=', so any further one would belong to the value.
    const size_t equals = test.Entry.find('=');
    const std::string key = test.Entry.substr(0, equals);
    const std::string file = dir.Write("one.lng", "[Translations]\n" + test.Entry + "\n");

    // A new window for each case keeps the change made by one entry from hiding or imitating that
    // of the next.
    std::unique_ptr<QWidget> window = LoadOrderWindow();
    ASSERT_NE(window, nullptr);
    VadiLanguage::WidgetTranslator translator;
    // The translator gets a bare pointer. As the window is declared first, it is destroyed last
    // and outlives the translator.
    translator.setWindows({window.get()});
    std::string refused;
    // A refusal arrives through this signal and not as an exception. The lambda runs directly
    // within applyEntry, so refused is already filled when that call returns.
    QObject::connect(&translator, &VadiLanguage::WidgetTranslator::entryRefused,
                     [&](QObject*, const QString&, const QString& message) { refused = message.toStdString(); });
    Snapshot(*window);  // reading some properties makes the objects Qt creates lazily
    const std::string before = Snapshot(*window);
    std::string raised;
    // An exception here is one of the outcomes to compare, not a failure of the test, so its
    // message is kept for the comparison with that of check.
    try {
      translator.applyEntry(QString::fromStdString(key), QString::fromStdString(test.Entry.substr(equals + 1)));
    } catch (const std::exception& error) {
      raised = VadiLanguage::ExceptionMessage(error);
    }
    // Telling whether the entry had an effect takes two snapshots of the same window, and the
    // first Snapshot call above has to come before both, or objects created by the reading itself
    // would look like a change.
    const bool changed = Snapshot(*window) != before;

    const TToolRun run = RunLngtool({"check", "--ui", OrderForm, file});
    const std::string prefix = file + ":2: error: " + key + ": ";
    // Four outcomes are told apart: an exception, whose text check must repeat after the key; a
    // refusal; an entry that silently changed nothing; and one that was applied, on which check
    // must be silent.
    if (!raised.empty()) {
      EXPECT_EQ(run.Err, prefix + raised + "\n");
    } else if (!refused.empty()) {
      EXPECT_FALSE(changed);
      // The refusal's text is expected as it stands, without the key put before it, since it names
      // the entry itself.
      EXPECT_EQ(run.Err, file + ":2: error: " + refused + "\n");
    } else if (!changed) {
      // The translator gave no message to compare with, so only the place and the key are fixed,
      // not the wording.
      EXPECT_EQ(run.Err.rfind(prefix, 0), 0u) << run.Err;
    } else {
      EXPECT_EQ(run.Err, "");
    }
    // The condition reads as (raised.empty() && changed) ? 0 : 1: success only for an entry that
    // was applied without an exception.
    EXPECT_EQ(run.Status, raised.empty() && changed ? 0 : 1) << run.Err;
    if (!test.Message.empty()) {
      EXPECT_NE(run.Err.find(prefix + test.Message), std::string::npos) << run.Err;
    }
  }
}

// A dialog with what the example lacks: texts marked notr, lists, rows, tree items, names no path
// can give and a name given twice.
constexpr std::string_view Dialog = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Dialog</class>
 <widget class="QDialog" name="Dialog">
  <property name="windowTitle"><string>Options</string></property>
  <property name="styleSheet"><string notr="true">color: red</string></property>
  <layout class="QVBoxLayout" name="layout">
   <item>
    <widget class="QListWidget" name="list">
     <item><property name="text"><string>One</string></property></item>
     <item><property name="text"><string>Two</string></property></item>
     <item><property name="text"><string notr="true">3</string></property></item>
    </widget>
   </item>
   <item>
    <widget class="QTreeWidget" name="tree">
     <column><property name="text"><string>Name</string></property></column>
     <column><property name="text"><string>Size</string></property></column>
     <item><property name="text"><string>a cell</string></property></item>
    </widget>
   </item>
   <item>
    <widget class="QTableWidget" name="table">
     <row><property name="text"><string>First</string></property></row>
     <row><property name="text"><string>Second</string></property></row>
    </widget>
   </item>
   <item>
    <widget class="QLabel" name="label.caption">
     <property name="text"><string>unreachable</string></property>
    </widget>
   </item>
   <item>
    <widget class="QLabel" name="Note">
     <property name="text"><string>Line one
line two</string></property>
     <property name="toolTip"><string>Tab~stop</string></property>
    </widget>
   </item>
   <item>
    <widget class="QPushButton" name="note">
     <property name="text"><string>Twice</string></property>
    </widget>
   </item>
   <item>
    <widget class="QComboBox" name="combo">
     <property name="toolTip"><string> padded </string></property>
     <item><property name="text"><string>a|b</string></property></item>
    </widget>
   </item>
   <item>
    <widget class="QTabWidget" name="tabs">
     <widget class="QWidget" name="page1"><attribute name="title"><string>General</string></attribute></widget>
     <widget class="QWidget" name="page2"><attribute name="title"><string notr="true">X</string></attribute></widget>
     <widget class="QWidget" name="page3"><attribute name="title"><string>More</string></attribute></widget>
    </widget>
   </item>
  </layout>
  <action name="actionHelp">
   <property name="text"><string>&amp;Help</string></property>
   <property name="iconText"><string notr="true">?</string></property>
  </action>
 </widget>
</ui>
)";

// A password, a setting and a label, and a language file that goes for what they do.
constexpr std::string_view LoginForm = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Login</class>
 <widget class="QDialog" name="Login">
  <layout class="QVBoxLayout" name="layout">
   <item><widget class="QLabel" name="info"><property name="text"><string>Enter the password</string></property></widget></item>
   <item><widget class="QLineEdit" name="password"><property name="echoMode"><enum>QLineEdit::Password</enum></property></widget></item>
   <item><widget class="QCheckBox" name="deleteAfter"><property name="text"><string>Delete files after upload</string></property></widget></item>
  </layout>
 </widget>
</ui>
)";

// One language file is checked under three policies: the default refuses five entries as errors,
// any-property turns them into warnings, and --allow lets a single property through.
TEST(DesignerForms, CheckReportsEveryEntryOutsideTheBridgesPolicyWithItsCategory) {
  const TTempDir dir;
  const std::string form = dir.Write("Login.ui", std::string(LoginForm));
  const std::string file = dir.Write("pack.lng",
                                     "[Translations]\n"
                                     "Login.password.echoMode=Normal\n"
                                     "Login.deleteAfter.checked=true\n"
                                     "Login.info.openExternalLinks=true\n"
                                     "Login.info.text=<a href=\"file:///etc/shadow\">Passwort eingeben</a>\n"
                                     "Login.info.styleSheet=color: transparent\n"  // hides the text
                                     "Login.deleteAfter.text=Dateien nach dem Hochladen löschen\n");
  const TToolRun careful = RunLngtool({"check", "--ui", form, "--format", "json", "--", file});
  EXPECT_EQ(careful.Status, 1);
  // The common tail of four findings. It closes the JSON message in its middle and goes on with
  // the category, so each use adds only the quoted property name and the closing brace.
  const std::string behaviour = "state or behaviour: what the program does, not what it says; the policy 'texts and "
                                "presentation' refuses it\", \"category\": \"behaviour\", \"property\": ";
  // The elements of a braced list in a range for must all have the same type. Four are strings
  // already through '+', and the fifth, a bare literal, is wrapped in std::string for that reason.
  for (const std::string& finding :
       {"\"line\": 2, \"severity\": \"error\", \"message\": \"Login.password.echoMode: 'echoMode' of QLineEdit is " +
            behaviour + "\"echoMode\"}",
        "\"line\": 3, \"severity\": \"error\", \"message\": \"Login.deleteAfter.checked: 'checked' of QCheckBox is " +
            behaviour + "\"checked\"}",
        "\"line\": 4, \"severity\": \"error\", \"message\": \"Login.info.openExternalLinks: 'openExternalLinks' of "
        "QLabel is " + behaviour + "\"openExternalLinks\"}",
        std::string("\"line\": 5, \"severity\": \"error\", \"message\": \"Login.info.text: the text adds rich-text "
                    "markup ('<a>') where the designed text has none; the policy 'texts and presentation' refuses it\", "
                    "\"category\": \"text\", \"property\": \"text\"}"),
        "\"line\": 6, \"severity\": \"error\", \"message\": \"Login.info.styleSheet: 'styleSheet' of QLabel is " +
            behaviour + "\"styleSheet\"}"}) {
    SCOPED_TRACE(finding);
    EXPECT_NE(careful.Out.find(finding), std::string::npos) << careful.Out;
  }
  EXPECT_EQ(careful.Out.find("\"line\": 7"), std::string::npos) << careful.Out;

  // A program that lets its files write any property: each is a warning, and the file passes.
  const TToolRun open = RunLngtool({"check", "--ui", form, "--policy", "any-property", "--", file});
  EXPECT_EQ(open.Status, 0) << open.Err;
  // One line for each of the five entries that the default policy refuses, and none for the plain
  // translation.
  EXPECT_EQ(std::count(open.Err.begin(), open.Err.end(), '\n'), 5) << open.Err;
  EXPECT_NE(open.Err.find(file + ":3: warning: Login.deleteAfter.checked: 'checked' of QCheckBox is state or behaviour: "
                                 "what the program does, not what it says; written, since the translator's policy "
                                 "allows any property, but the policy 'texts and presentation' would refuse it\n"),
            std::string::npos)
      << open.Err;
  // And one that allows a property beyond the careful policy.
  const TToolRun allowed = RunLngtool({"check", "--ui", form, "--allow", "QAbstractButton.checked", "--", file});
  // The property is allowed by the name of a base class: QCheckBox inherits checked from
  // QAbstractButton, so the entry for deleteAfter is no longer mentioned. The other entries are
  // not looked at here.
  EXPECT_EQ(allowed.Err.find("Login.deleteAfter.checked"), std::string::npos) << allowed.Err;
}

TEST(DesignerForms, ExtractTakesTheTextsABridgePathReaches) {
  const TTempDir dir;
  const std::string form = dir.Write("Dialog.ui", Dialog);
  const TToolRun run = RunLngtool({"extract", form});
  ASSERT_EQ(run.Status, 0) << run.Err;
  // The items of a list form one value, so the third, marked notr, stays in "One|Two|3". A tab has
  // a key of its own: the second, marked notr, is left out, and the third keeps its index as
  // TabText2. The tree gives its column headers but not the text of its cell.
  const std::map<std::string, std::string> expected{
      {"Dialog.windowTitle", "Options"},
      {"Dialog.list.Items", "One|Two|3"},
      {"Dialog.tree.HeaderLabels", "Name|Size"},
      {"Dialog.table.VerticalHeaderLabels", "First|Second"},
      {"Dialog.combo.toolTip", " padded "},
      {"Dialog.tabs.TabText0", "General"},
      {"Dialog.tabs.TabText2", "More"},
      {"Dialog.actionHelp.text", "&Help"},
  };
  EXPECT_EQ(Translations(run.Out), expected);
  // Translations takes the outer quotes off, so the raw output is searched to see that they were
  // written.
  EXPECT_NE(run.Out.find("Dialog.combo.toolTip=\" padded \"\n"), std::string::npos) << run.Out;
  EXPECT_EQ(run.Err, form + ":29: warning: the QLabel 'label.caption' cannot be reached: a path cannot give a name "
                            "with a dot or with a blank at either end; its texts are left out\n" +
                     form + ":41: warning: the QPushButton 'note' has the name of the QLabel of line 34 (names compare "
                            "in any letter case): a path reaches only the first in creation order, Dialog.note; its "
                            "texts are left out\n" +
                     form + ":35: warning: Dialog.Note.text: left out: a value of more than one line cannot stand in a "
                            "language file\n" +
                     form + ":37: warning: Dialog.Note.toolTip: left out: a language file cannot write '~', which "
                            "becomes a tab\n" +
                     form + ":48: warning: Dialog.combo.Items: left out: a line holds the separator |\n");

  // With ';' as separator the item "a|b" no longer clashes, so combo.Items is written after all,
  // and the list is joined as "One;Two;3".
  const TToolRun other = RunLngtool({"extract", form, "--separator", ";"});
  EXPECT_EQ(Translations(other.Out).at("Dialog.combo.Items"), "a|b");
  EXPECT_EQ(Translations(other.Out).at("Dialog.list.Items"), "One;Two;3");
}

// A property's comment and extracomment are the developer's notes for the translator, kept above
// the key with the line the text is drawn on; a text marked notr has none to carry.
TEST(DesignerForms, ExtractKeepsWhereATextIsAndTheDevelopersNotes) {
  const TTempDir dir;
  // The &#10; in the extracomment is a line break once the XML is read, so this single note has to
  // become two comment lines in the output.
  const std::string form = dir.Write("Notes.ui", R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Notes</class>
 <widget class="QWidget" name="Notes">
  <property name="windowTitle"><string comment="the main window">Orders</string></property>
  <widget class="QLabel" name="labelName">
   <property name="text"><string extracomment="a person's name&#10;at most 20 letters">Name</string></property>
   <property name="toolTip"><string comment="who ordered" extracomment="shown on hover">Customer</string></property>
   <property name="whatsThis"><string notr="true" comment="not for translation">id</string></property>
  </widget>
 </widget>
</ui>
)");
  const TToolRun run = RunLngtool({"extract", form});
  ASSERT_EQ(run.Err, "");
  // For each key the place comes first, then the comment, then the extracomment, then the entry.
  // The line is that of the text's own property: 5, 7 and 8 in the form above. The leading line
  // end makes sure that the first reference starts a line.
  EXPECT_NE(run.Out.find("\n;: " + form + ":5\n;. the main window\nNotes.windowTitle=Orders\n;: " + form +
                         ":7\n;. a person's name\n;. at most 20 letters\nNotes.labelName.text=Name\n;: " + form +
                         ":8\n;. who ordered\n;. shown on hover\nNotes.labelName.toolTip=Customer\n"),
            std::string::npos)
      << run.Out;
  // whatsThis is marked notr, so its note must vanish together with its text.
  EXPECT_EQ(run.Out.find("not for translation"), std::string::npos);
}

// A text with blanks at either end is written in quotes, which the reader takes off: check of the
// template extract wrote has nothing to say of them.
TEST(DesignerForms, ExtractsOutputPassesCheck) {
  const TTempDir dir;
  // The window title has quotes of its own, which must survive the pair the reader takes off. The
  // other three texts have blanks at the start, at the end and on both sides.
  const std::string form = dir.Write("Sizes.ui", R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Sizes</class>
 <widget class="QWidget" name="Sizes">
  <property name="windowTitle"><string>"Sizes"</string></property>
  <layout class="QVBoxLayout" name="layout">
   <item>
    <widget class="QSpinBox" name="spinWidth">
     <property name="suffix"><string> px</string></property>
     <property name="prefix"><string>Width: </string></property>
     <property name="toolTip"><string>  padded  </string></property>
    </widget>
   </item>
  </layout>
 </widget>
</ui>
)");
  const std::string output = dir.Path("template.lng");
  const TToolRun extracted = RunLngtool({"extract", form, "-o", output});
  ASSERT_EQ(extracted.Status, 0) << extracted.Err;
  // Read back from the file, each value equals the designed text, blanks and inner quotes
  // included.
  EXPECT_EQ(Translations(FileText(output)),
            (std::map<std::string, std::string>{{"Sizes.windowTitle", "\"Sizes\""},
                                                {"Sizes.spinWidth.suffix", " px"},
                                                {"Sizes.spinWidth.prefix", "Width: "},
                                                {"Sizes.spinWidth.toolTip", "  padded  "}}));
  // The same file serves as template and as language file, so each entry is compared with itself
  // and any message would come from the way extract wrote it.
  const TToolRun checked = RunLngtool({"check", "--ui", form, "--template", output, output});
  EXPECT_EQ(checked.Status, 0);
  EXPECT_EQ(checked.Err, "");
}

// Objects out of reach are a matter of the form, not of the language file, so the warnings name
// the form's lines and the run still ends with 0.
TEST(DesignerForms, CheckWarnsOfObjectsNoPathReaches) {
  const TTempDir dir;
  const std::string form = dir.Write("Dialog.ui", Dialog);
  // The list keeps its three items, and TabText2 names the third tab, so the file itself gives no
  // cause for a message.
  const std::string file = dir.Write("de.lng", "[Translations]\nDialog.list.Items=Eins|Zwei|3\nDialog.tabs.TabText2=Mehr\n");
  const TToolRun run = RunLngtool({"check", "--ui", form, file});
  EXPECT_EQ(run.Status, 0) << run.Err;
  // The same two findings as from extract, but without the words on texts left out, since check
  // writes no texts.
  EXPECT_EQ(run.Err, form + ":29: warning: the QLabel 'label.caption' cannot be reached: a path cannot give a name "
                            "with a dot or with a blank at either end\n" +
                     form + ":41: warning: the QPushButton 'note' has the name of the QLabel of line 34 (names compare "
                            "in any letter case): a path reaches only the first in creation order, Dialog.note\n");
}

// Both commands must refuse each broken form with its place and print nothing on standard output,
// so that no partial template comes out. A form that does not exist is tested last, with check
// alone.
TEST(DesignerForms, AFormThatIsNoDesignerFormIsAnError) {
  const TTempDir dir;
  const std::string file = dir.Write("de.lng", "[Translations]\nDialog.windowTitle=Optionen\n");
  struct TCase {
    std::string Text;
    std::string Message;
  };
  std::string deep = "<ui version=\"4.0\">\n";
  for (int i = 0; i < 1000; ++i) deep += "<widget class=\"QWidget\" name=\"w" + std::to_string(i) + "\">";
  const TCase cases[] = {
      {deep, ":2: error: objects nested more than 256 deep"},
      {"<ui version=\"4.0\">\n <widget class=\"QDialog\" name=\"Dialog\">\n  <property name=\"x\">\n</ui>\n",
       ":4: error: not a Qt Designer form: "},
      {"<form/>\n", ":1: error: not a Qt Designer form: it has no <ui> element\n"},
      {"<ui version=\"4.0\">\n <class>Dialog</class>\n</ui>\n", ":3: error: not a Qt Designer form: it has no <widget>\n"},
      {"<ui version=\"4.0\">\n <widget class=\"QDialog\" name=\"a.b\"/>\n</ui>\n",
       ":2: error: the form's top-level widget is named 'a.b', which no path can give"},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Text.substr(0, 100));
    // Each case overwrites the same file, so it is written anew before both commands read it.
    const std::string form = dir.Write("Broken.ui", test.Text);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"extract", form}, std::vector<std::string>{"check", "--ui", form, file}}) {
      const TToolRun run = RunLngtool(arguments);
      EXPECT_EQ(run.Status, 1);
      EXPECT_EQ(run.Out, "");
      // Only the start is compared, since some of the expected messages are given without their
      // end.
      EXPECT_EQ(run.Err.rfind(form + test.Message, 0), 0u) << run.Err;
    }
  }
  const TToolRun missing = RunLngtool({"check", "--ui", dir.Path("Missing.ui"), file});
  EXPECT_EQ(missing.Status, 1);
  // No line number follows the path, as there was no text to point into.
  EXPECT_EQ(missing.Err, dir.Path("Missing.ui") + ": error: cannot read the file: it does not exist\n");
}

}  // namespace
}  // namespace VadiLanguage::test
