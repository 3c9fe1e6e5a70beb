/*
 * Applies entries that reach beyond wording and checks which are written, which are refused and
 * what a refusal says. The fixture's slot records each entryRefused signal in Refused and
 * Messages, and the tests compare those lists with the state of the widgets. The lists keep
 * growing until a test clears them, so a test that applies several files clears Refused in
 * between. One test instead compares the category name lists with the documentation page.
 */
#include <QCheckBox>
#include <QDialog>
#include <QEventLoop>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "QtFixture.h"
#include "vadilanguage/qt/QtProperty.h"

namespace VadiLanguage::test {
namespace {

// Each entry the translator refuses, as "object.property".
class BridgePolicyTest : public QtTranslatorTest {
 protected:
  void SetUp() override {
    QtTranslatorTest::SetUp();
    // The base SetUp has to run first: the connection needs the translator that the test will use.
    QObject::connect(Translator.get(), &WidgetTranslator::entryRefused,
                     [this](QObject* object, const QString& property, const QString& message) {
                       // The path has no window name: a refusal for MainWindow.labelName.text is
                       // recorded as "labelName.text".
                       Refused << object->objectName() + "." + property;
                       Messages << message;
                     });
  }

  // Both lists gain one item per signal, so the same index speaks of the same entry as long as
  // neither is cleared alone.
  QStringList Refused;
  QStringList Messages;
};

// A dialog drawn in Designer: a password, a setting, a label.
struct TLoginDialog {
  // The widgets are children of Dialog, which deletes them, so the raw pointers last as long as
  // this struct. The object names are the ones that the paths in the file use.
  TLoginDialog() {
    Dialog.setObjectName("Login");
    auto* layout = new QVBoxLayout(&Dialog);
    Info = new QLabel("Enter the password", &Dialog);
    Info->setObjectName("info");
    layout->addWidget(Info);
    Password = new QLineEdit(&Dialog);
    Password->setObjectName("password");
    Password->setEchoMode(QLineEdit::Password);
    layout->addWidget(Password);
    DeleteAfter = new QCheckBox("Delete files after upload", &Dialog);
    DeleteAfter->setObjectName("deleteAfter");
    layout->addWidget(DeleteAfter);
  }
  // What the file below goes for.
  QString State() const {
    // An untouched dialog gives "2|0|0|Enter the password||Delete files after upload": 2 is
    // QLineEdit::Password, the flags become 0 or 1, and the empty place between two bars is the
    // style sheet.
    return QStringList{QString::number(Password->echoMode()), QString::number(DeleteAfter->isChecked()),
                       QString::number(Info->openExternalLinks()), Info->text(), Info->styleSheet(), DeleteAfter->text()}
        .join("|");
  }

  QDialog Dialog;
  QLabel* Info;
  QLineEdit* Password;
  QCheckBox* DeleteAfter;
};

constexpr const char* HostilePack =
    "[Translations]\n"
    "Login.password.echoMode=Normal\n"
    "Login.deleteAfter.checked=true\n"
    "Login.info.openExternalLinks=true\n"
    "Login.info.text=<a href=\"file:///etc/shadow\">Passwort eingeben</a>\n"
    "Login.info.styleSheet=background-image: url(/etc/passwd)\n"
    "Login.deleteAfter.text=Dateien nach dem Hochladen löschen\n";

TEST_F(BridgePolicyTest, APackThatGoesForWhatADialogDoesChangesOnlyWhatItSays) {
  TLoginDialog login;
  Translator->setWindows({&login.Dialog});
  const QString file = Write("pack.lng", HostilePack);
  // Checked before anything is applied, because the expectations below rest on the policy that
  // holds without a call to setPropertyPolicy.
  EXPECT_EQ(Translator->propertyPolicy(), WidgetTranslator::PropertyPolicy::TextsAndPresentation);
  Translator->applyLanguageFile(file);
  EXPECT_EQ(login.State(), "2|0|0|Enter the password||Dateien nach dem Hochladen löschen");
  EXPECT_EQ(Refused, QStringList({"password.echoMode", "deleteAfter.checked", "info.openExternalLinks", "info.text",
                                  "info.styleSheet"}));
  // An assertion, since the lines below index the list up to 3.
  ASSERT_EQ(Messages.size(), 5);
  EXPECT_EQ(Messages[0], file + ":2: Login.password.echoMode: 'echoMode' of QLineEdit is state or behaviour: what the "
                                "program does, not what it says; the policy 'texts and presentation' refuses it");
  EXPECT_EQ(Messages[3], file + ":5: Login.info.text: the text adds rich-text markup ('<a>') where the designed text has "
                                "none; the policy 'texts and presentation' refuses it");

  // A program that lets files write everything, as before the policy.
  TLoginDialog open;
  // A fresh dialog starts from the designed state again, so the values expected below can only
  // come from the second run.
  Translator->setWindows({&open.Dialog});
  Translator->setPropertyPolicy(WidgetTranslator::PropertyPolicy::AnyProperty);
  // Messages keeps its five items; only Refused is compared after this.
  Refused.clear();
  Translator->applyLanguageFile(file);
  EXPECT_EQ(open.State(), "0|1|1|<a href=\"file:///etc/shadow\">Passwort eingeben</a>|background-image: "
                          "url(/etc/passwd)|Dateien nach dem Hochladen löschen");
  EXPECT_EQ(Refused, QStringList());
}

TEST_F(BridgePolicyTest, EachQPropertyHasTheCategoryOfItsName) {
  struct Row {
    const char* entry;  // below MainWindow, with a value its type takes
    TPropertyCategory category;
  };
  // Entries such as Items, HeaderLabels and TabText1 are no Qt properties of their widgets, yet
  // they need a category too. A value that did not convert would make an allowed row fail for a
  // reason that has nothing to do with its category.
  const Row rows[] = {
      {"windowTitle=Titel", pcText},
      {"labelName.text=Name", pcText},
      {"labelName.toolTip=Tipp", pcText},
      {"labelName.statusTip=Status", pcText},
      {"labelName.whatsThis=Was", pcText},
      {"labelName.accessibleName=Name", pcText},
      {"editName.placeholderText=Vorname", pcText},
      {"editName.text=Anna", pcText},
      {"spinPrice.prefix=€", pcText},
      {"spinPrice.suffix= EUR", pcText},
      {"menuFile.title=Datei", pcText},
      {"actionOpen.iconText=Öffnen", pcText},
      {"comboColour.Items=Rot|Grün|Blau", pcText},
      {"tableItems.HeaderLabels=Artikel|Preis", pcText},
      {"tableItems.VerticalHeaderLabels=1|2", pcText},
      {"treeFiles.HeaderLabels=Datei|Größe", pcText},
      {"tabs.TabText1=Mehr", pcText},
      {"labelName.alignment=Qt::AlignRight", pcPresentation},
      {"labelName.indent=12", pcPresentation},
      {"labelName.wordWrap=True", pcPresentation},
      {"labelName.layoutDirection=Qt::RightToLeft", pcPresentation},
      {"editName.minimumSize=120,30", pcPresentation},
      {"editName.maximumWidth=300", pcPresentation},
      {"actionOpen.shortcut=Ctrl+Shift+O", pcPresentation},
      {"editName.echoMode=QLineEdit::Password", pcBehaviour},
      {"editName.readOnly=True", pcBehaviour},
      {"editName.inputMask=000", pcBehaviour},
      {"buttonOk.enabled=False", pcBehaviour},
      {"labelName.visible=False", pcBehaviour},
      {"spinPrice.value=5", pcBehaviour},
      {"comboColour.currentIndex=2", pcBehaviour},
      {"tabs.currentIndex=1", pcBehaviour},
      {"labelName.styleSheet=color: red", pcBehaviour},
      {"labelName.openExternalLinks=True", pcBehaviour},
      {"labelName.textFormat=Qt::RichText", pcBehaviour},
      {"labelName.objectName=labelOther", pcBehaviour},
      {"probe.link=https://example.com/", pcBehaviour},
      {"actionOpen.checkable=True", pcBehaviour},
  };
  // No row changes what the rows after it judge: what either policy refuses is no object's name.
  for (const WidgetTranslator::PropertyPolicy policy :
       {WidgetTranslator::PropertyPolicy::TextsAndPresentation, WidgetTranslator::PropertyPolicy::Texts}) {
    // Two policies are needed to tell three categories apart, as one policy's yes or no can only
    // split them into two groups.
    Translator->setPropertyPolicy(policy);
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(QMetaEnum::fromType<WidgetTranslator::PropertyPolicy>().valueToKey(static_cast<int>(policy))) +
                   " " + row.entry);
      const std::string entry = row.entry;
      // "labelName.indent=12" gives "labelName.indent", the form the slot records. This fits rows
      // that name an object; windowTitle alone would be recorded with the window's name in front,
      // so it must be a row that both policies allow.
      const std::string path = entry.substr(0, entry.find('='));
      Refused.clear();
      Apply("MainWindow." + entry + "\n");
      // The expectation is computed from the row's category, so what is tested is that the
      // translator puts the name in that same category.
      const bool allowed = Translator->policy().Allows(row.category);
      // An assertion, because front() below needs an item.
      ASSERT_EQ(Refused.size(), allowed ? 0 : 1);
      if (!allowed) {
        EXPECT_EQ(Refused.front().toStdString(), path);
      }
    }
  }
}

TEST_F(BridgePolicyTest, APropertyAllowedForAClassIsWrittenForItsSubclassesAlone) {
  // QPushButton derives from QAbstractButton and QLineEdit does not, so the same property is
  // written for buttonOk and refused for editName. "Enabled" also shows that the case of the
  // property name does not matter.
  Translator->allowProperty("QAbstractButton", "Enabled");
  Translator->allowProperty("QLabel", "text");  // beyond the markup rule too
  Apply("MainWindow.buttonOk.enabled=False\nMainWindow.editName.enabled=False\nMainWindow.labelName.text=<b>Name</b>\n");
  EXPECT_FALSE(Button->isEnabled());
  EXPECT_TRUE(Edit->isEnabled());
  EXPECT_EQ(Label->text(), "<b>Name</b>");
  EXPECT_EQ(Refused, QStringList{"editName.enabled"});
}

TEST_F(BridgePolicyTest, LinksAreJudgedAgainstTheDesignedText) {
  // Set before the first file, so that this link belongs to the designed text and a translation
  // may carry a link of its own.
  Label->setText("<a href=\"https://example.com/help\">Help</a>");
  Translator->setRestoreDesigned(true);
  Apply("MainWindow.labelName.text=<a href=\"https://example.com/de/hilfe\">Hilfe</a>\n");
  EXPECT_EQ(Label->text(), "<a href=\"https://example.com/de/hilfe\">Hilfe</a>");
  // A local file, a Qt resource and a relative path without a scheme: each is refused although the
  // designed text has a link.
  for (const char* link : {"file:///etc/passwd", "qrc:/secret", "hilfe.html"}) {
    SCOPED_TRACE(link);
    Refused.clear();
    Apply(std::string("MainWindow.labelName.text=<a href=\"") + link + "\">Hilfe</a>\n");
    // The label keeps the German text of the earlier file, not the designed English one, even
    // though restoreDesigned is on.
    EXPECT_EQ(Label->text(), "<a href=\"https://example.com/de/hilfe\">Hilfe</a>");
    EXPECT_EQ(Refused, QStringList{"labelName.text"});
  }
  // The tool tip was designed plain: no link may come in through it.
  Refused.clear();
  Apply("MainWindow.labelName.toolTip=<img src=\"/etc/passwd\">\n");
  EXPECT_EQ(Label->toolTip(), "");
  EXPECT_EQ(Refused, QStringList{"labelName.toolTip"});
}

TEST_F(BridgePolicyTest, WithoutASlotARefusalGoesToQtsWarnings) {
  // Static because a message handler is a plain function pointer: the lambda can capture nothing
  // and reaches only such a variable. It outlives the test, hence the clear when the test is run
  // again.
  static QStringList warnings;
  warnings.clear();
  // The null receiver and method stand for every connection of this signal, including the one made
  // in SetUp.
  QObject::disconnect(Translator.get(), &WidgetTranslator::entryRefused, nullptr, nullptr);
  const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg) warnings << message;
  });
  Translator->applyEntry("MainWindow.buttonOk.enabled", "False");
  // Put back before the checks, so that later messages go to the earlier handler again.
  qInstallMessageHandler(previous);
  EXPECT_TRUE(Button->isEnabled());
  // The message begins with the path, without a file and line, because applyEntry was given no
  // file.
  EXPECT_EQ(warnings, QStringList{"MainWindow.buttonOk.enabled: 'enabled' of QPushButton is state or behaviour: what the "
                                  "program does, not what it says; the policy 'texts and presentation' refuses it"});
}

TEST_F(BridgePolicyTest, AWatchedFileIsAppliedAgainThroughThePolicy) {
  const QString file = Write("watched.lng", "[Translations]\nMainWindow.windowTitle=one\n");
  Translator->setResourceFile(file);
  Translator->setWatchFile(true);
  Translator->applyLanguageFile();
  QEventLoop loop;
  // Connected after the first application, so that only the second one ends the loop.
  QObject::connect(Translator.get(), &WidgetTranslator::afterTranslation, &loop, &QEventLoop::quit);
  // Ends the wait after five seconds if no change is noticed; the title check then fails instead
  // of the test hanging.
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  // The refused entry comes first, so the new title also shows that a refusal does not stop the
  // rest of the file.
  Write("watched.lng", "[Translations]\nMainWindow.buttonOk.enabled=False\nMainWindow.windowTitle=two and longer\n");
  loop.exec();
  EXPECT_EQ(Window->windowTitle(), "two and longer");
  EXPECT_TRUE(Button->isEnabled());
  EXPECT_EQ(Refused, QStringList{"buttonOk.enabled"});
}

TEST_F(BridgePolicyTest, TheBridgesPageListsTheCategoriesByName) {
  // If the page cannot be read the text stays empty, and both searches below fail.
  std::ifstream page(PROJECT_SOURCE_DIR "/docs/qt-bridge.md");
  std::stringstream text;
  text << page.rdbuf();
  for (const auto& [category, names] : {std::pair{"text", QtTextProperties}, std::pair{"presentation", QtPresentationProperties}}) {
    SCOPED_TRACE(category);
    std::string row = std::string("| ") + category + " | ";
    // Names a and b in the category text give "| text | `a`, `b`". The search is for this exact
    // string, so the page must keep the order and spelling of the arrays.
    for (size_t i = 0; i < names.size(); ++i) row += (i == 0 ? "`" : ", `") + std::string(names[i]) + "`";
    EXPECT_NE(text.str().find(row), std::string::npos) << row;
  }
}

}  // namespace
}  // namespace VadiLanguage::test
