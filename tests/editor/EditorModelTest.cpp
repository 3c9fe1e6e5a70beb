// The editor's model off screen: which keys a control has, what Save writes and when it refuses,
// the free texts read; and the mode's picking, which takes a click from the control it lands on.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>

#include "demo/DemoFixture.h"
#include "support/TempDir.h"
#include "vadilanguage/editor/ComponentTranslator.h"
#include "vadilanguage/editor/EditorModel.h"
#include "vadilanguage/editor/EditorWindow.h"
#include "vadilanguage/editor/InContextEditing.h"
#include "vadilanguage/editor/InContextEditor.h"
#include "vadilanguage/qt/WidgetTranslator.h"
#include "vadilanguage/tooling/Findings.h"
#include "vadilanguage/tooling/TextFile.h"
#include "vadilanguage/translator/VadiLang.h"
#include "vadilanguage/visual/Button.h"
#include "vadilanguage/visual/MenuItem.h"
#include "vadilanguage/visual/ToolButton.h"

namespace VadiLanguage::test {
namespace {

// Drives the in-context editor from code: a control is picked, the model opens one of its keys,
// and a text is previewed on the control or saved into the language file, which is then applied
// again. The model works on one open entry at a time, so Pick or Open has to come before Preview,
// Revert, Findings or Save. The fixture gives each test its own copy of the German file, and tests
// compare that file's text to see exactly what a save touched. The last test takes the same path
// through WidgetTranslator, with plain Qt widgets and actions.
const std::string German =
    "; German, by hand\n[Language]\nCode=de\n\n[Translations]\nfrmMain.Caption=Beispiel\n"
    "; the big button\nfrmMain.btnClick.Caption=Hier klicken\nfrmMain.New1.Caption=Neu\n\n"
    "[Custom]\nMessageText=Geklickt\nClickCount[one]={0}-mal geklickt\n";

// The demonstration window in the mode, with German applied from a file of the test's own.
class EditorModelTest : public DemoTest {
 protected:
  // The editor is switched on before the German file is applied, so it is in place for the first
  // translation. ResourceFile is set by the program here, which makes it a file Save agrees to
  // write.
  void SetUp() override {
    DemoTest::SetUp();
    Editor = &EnableInContextEditing(*Form->VadiLanguage1);
    Folder.Write("german.lng", German);
    Form->VadiLanguage1->SetResourceFile(Folder.Path("german.lng"));
    Form->VadiLanguage1->ApplyLanguageFile("");
  }
  // The cast is unchecked and relies on the demonstration button being backed by a QPushButton.
  QPushButton& Button() const { return *static_cast<QPushButton*>(Form->btnClick->Widget()); }
  // Reads from disk on each call, so a comparison sees what was really written and not what the
  // model remembers.
  std::string File() const { return ReadTextFile(Folder.Path("german.lng")).Text; }

  TTempDir Folder;
  TInContextEditor* Editor = nullptr;
};

// The order of the keys matters as well as their names: the paths are compared as a list, and
// Designed and Shown are checked for the first one only.
TEST_F(EditorModelTest, AControlHasAKeyForEachTextItsClassPublishes) {
  struct Row {
    const char* name;
    const QObject* object;
    std::vector<std::string> paths;
    std::optional<std::string> designed;  // of the first
    std::string shown;                    // of the first
  };
  // The designed text is present only where a file has changed the text. German has no entry for
  // ToolButton1, so its designed text is absent and New is simply what it shows. The menu item is
  // looked up by its QAction, as it has no widget here.
  const Row rows[] = {
      {"a button, translated", Form->btnClick->Widget(), {"frmMain.btnClick.Caption", "frmMain.btnClick.Hint"},
       "Click button", "Hier klicken"},
      {"a menu item, by its action", Form->New1->Action(), {"frmMain.New1.Caption", "frmMain.New1.Hint"}, "New", "Neu"},
      {"a tool bar button no file changed", Form->ToolButton1->Widget(),
       {"frmMain.ToolButton1.Caption", "frmMain.ToolButton1.Hint"}, std::nullopt, "New"},
      {"the window", Form->Widget(), {"frmMain.Caption", "frmMain.Hint"}, "Sample demo for VadiLanguage component", "Beispiel"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<TEditorText> texts = Editor->Translator().TextsOf(*row.object);
    std::vector<std::string> paths;
    for (const TEditorText& text : texts) paths.push_back(text.Path);
    EXPECT_EQ(paths, row.paths);
    // Stops the test before texts[0] is read from an empty list.
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].Designed, row.designed);
    EXPECT_EQ(texts[0].Shown, row.shown);
  }
  // Not a control of the translator's: the editor's own window, an unnamed widget.
  QWidget stray;
  EXPECT_TRUE(Editor->Translator().TextsOf(stray).empty());
}

TEST_F(EditorModelTest, EachKeyIsInTheStateStatusCountsItIn) {
  // The button's translation marked for review, the menu item's as the designed text.
  std::string file = German;
  // A replace of length 0 inserts, so the mark becomes a line of its own directly above the
  // button's entry.
  file.replace(file.find("frmMain.btnClick.Caption"), 0, ";! Click\n");
  // 24 is the length of frmMain.New1.Caption=Neu. The new value, New, equals the designed text,
  // which is what makes the entry Identical and not Translated.
  file.replace(file.find("frmMain.New1.Caption=Neu"), 24, "frmMain.New1.Caption=New");
  Folder.Write("german.lng", file);
  // The file was rewritten without the editor's doing, so it is told to look again before the
  // states are asked for.
  Editor->Refresh();
  // One row for each of four states. Open1 has no entry in the German file at all, hence Missing.
  const struct {
    const char* path;
    TEntryState state;
  } rows[] = {
      {"frmMain.Caption", TEntryState::Translated},
      {"frmMain.btnClick.Caption", TEntryState::ToReview},
      {"frmMain.New1.Caption", TEntryState::Identical},
      {"frmMain.Open1.Caption", TEntryState::Missing},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(Editor->StateOf(row.path), row.state);
  }
}

// Goes through one entry's life in order: preview and revert, a save over a file changed
// elsewhere, then a save of a key the file does not have yet. Each part relies on the button
// picked at the start.
TEST_F(EditorModelTest, PreviewRevertAndSaveWriteTheEntryInPlaceAndApplyTheFileAgain) {
  TEditorModel& model = Editor->Model();
  ASSERT_TRUE(model.Pick(*Form->btnClick->Widget()));
  ASSERT_EQ(model.Entry()->Key, "frmMain.btnClick.Caption");
  // Editing starts from the translation in the file, not from the designed text Click button.
  EXPECT_EQ(model.Entry()->Start, "Hier klicken");
  model.Preview("Vorschau");
  EXPECT_EQ(Button().text(), "Vorschau");
  model.Revert();
  EXPECT_EQ(Button().text(), "Hier klicken");
  // Preview and Revert touch only the control; the file is still the text the fixture wrote.
  EXPECT_EQ(File(), German);

  // A reader changes the file meanwhile, and marks the button's text for review: the save keeps
  // the other change, counts as the review (the mark goes, the designed text is recorded), and
  // the file applied again shows the new text.
  std::string marked = German + "; a note\n";
  // The mark and the note at the end leave the entry's own value as it was when picked, so this is
  // no conflict. A changed value would be refused, as the next test shows.
  marked.replace(marked.find("frmMain.btnClick.Caption"), 0, ";! Click\n");
  Folder.Write("german.lng", marked);
  EXPECT_TRUE(model.Save("Klick mich"));
  std::string expected = German + "; a note\n";
  // 37 is the length of the whole entry, key and value. The expected text is built from German
  // without the mark, so the comparison also proves that the mark has gone while the comment above
  // the entry stays.
  expected.replace(expected.find("frmMain.btnClick.Caption=Hier klicken"), 37, ";= Click button\nfrmMain.btnClick.Caption=Klick mich");
  EXPECT_EQ(File(), expected);
  EXPECT_EQ(Button().text(), "Klick mich");

  // A hint the file lacks goes after the section's last entry.
  model.Open(1);
  // Index 1 is the button's second key, its Hint, which the German file lacks.
  EXPECT_FALSE(model.Entry()->InFile);
  EXPECT_TRUE(model.Save("Zeigt eine Meldung"));
  // The new line goes directly below the last entry, before the blank line, so the gap ahead of
  // [Custom] is kept.
  EXPECT_NE(File().find("frmMain.New1.Caption=Neu\nfrmMain.btnClick.Hint=Zeigt eine Meldung\n\n[Custom]"), std::string::npos);
}

// Both refusals arrive as EFileError. The exceptions are caught by hand so that their messages can
// be checked too, and the file is compared after each to show that nothing was written.
TEST_F(EditorModelTest, SaveRefusesAnEntryChangedOnDiskAndAFileItCannotWriteAndLosesNothing) {
  TEditorModel& model = Editor->Model();
  ASSERT_TRUE(model.Pick(*Form->btnClick->Widget()));
  std::string changed = German;
  // This time the picked entry's own value changes after the pick: the model still holds Hier
  // klicken while the disk says Von woanders.
  changed.replace(changed.find("Hier klicken"), 12, "Von woanders");
  Folder.Write("german.lng", changed);
  try {
    model.Save("Meins");
    ADD_FAILURE() << "saved over a change";
  } catch (const EFileError& error) {
    EXPECT_NE(std::string(error.what()).find("changed on disk since it was read (now 'Von woanders')"), std::string::npos)
        << error.what();
  }
  EXPECT_EQ(File(), changed);

  // Takes over the value now on disk. Without this the second save would meet the same conflict
  // again and not get as far as the read-only file.
  model.Reload();
  ASSERT_EQ(chmod(Folder.Path("german.lng").c_str(), 0444), 0);
  try {
    model.Save("Meins");
    ADD_FAILURE() << "saved into a read-only file";
  } catch (const EFileError& error) {
    EXPECT_NE(std::string(error.what()).find(Folder.Path("german.lng")), std::string::npos) << error.what();
  }
  EXPECT_EQ(File(), changed);
}

// Save would otherwise follow ResourceFile to wherever a file's contents pointed it. The test lets
// an entry redirect it to other.lng, then expects the save to throw and both files to stay as they
// were.
TEST_F(EditorModelTest, SaveNeverWritesAFileThatALanguageFileNamed) {
  // An entry may set the translator's ResourceFile: a path from a file's contents.
  Folder.Write("other.lng", "[Translations]\n");
  Folder.Write("german.lng", German + "\n[Translations]\nfrmMain.VadiLanguage1.ResourceFile=" + Folder.Path("other.lng") + "\n");
  Form->VadiLanguage1->ApplyLanguageFile("");
  // The rest of the test only means something if the redirection took effect, so it stops here if
  // the entry was not applied.
  ASSERT_EQ(Form->VadiLanguage1->ResourceFile(), Folder.Path("other.lng"));
  TEditorModel& model = Editor->Model();
  ASSERT_TRUE(model.Pick(*Form->btnClick->Widget()));
  try {
    model.Save("Meins");
    ADD_FAILURE() << "saved into a file a language file named";
  } catch (const EFileError& error) {
    EXPECT_NE(std::string(error.what()).find("a language file named this file"), std::string::npos) << error.what();
  }
  EXPECT_EQ(File(), German + "\n[Translations]\nfrmMain.VadiLanguage1.ResourceFile=" + Folder.Path("other.lng") + "\n");
  EXPECT_EQ(ReadTextFile(Folder.Path("other.lng")).Text, "[Translations]\n");
}

// Reads free texts as a program would, checks how the editor lists them, then translates one and
// reads it again.
TEST_F(EditorModelTest, ListsTheFreeTextsReadWithTheKeyOfTheirPluralFormAndSavesThemIntoCustom) {
  TVadiLanguage& translator = *Form->VadiLanguage1;
  translator.ReadCustomText("MessageText", "You clicked");
  translator.FormatPluralText("ClickCount", 1, "Clicked once", "Clicked {0} times");
  translator.FormatCustomText("Copied", "{0} files copied to {1}", 3, "/tmp");
  translator.ReadCustomText("MessageText", "You clicked");
  const std::vector<TFreeTextRead> reads = Editor->Translator().FreeTexts();
  // Four reads make three rows, since MessageText was read twice. The latest read comes first:
  // MessageText, whose second read moved it to the front, then Copied, then ClickCount.
  ASSERT_EQ(reads.size(), 3u);
  EXPECT_EQ(reads[0].Key, "MessageText");
  EXPECT_EQ(reads[1].Key, "Copied");
  // The file has no Copied entry, so the default is used. The list keeps the finished text and its
  // arguments; the default with its placeholders is what the model offers for editing below.
  EXPECT_EQ(reads[1].Text, "3 files copied to /tmp");
  EXPECT_EQ(reads[1].Arguments, (std::vector<std::string>{"3", "/tmp"}));
  // A count of 1 selects the form [one], so the row carries that key. Its text comes from the
  // file's {0}-mal geklickt, while Default is the program's singular text.
  EXPECT_EQ(reads[2].Key, "ClickCount[one]");
  EXPECT_EQ(reads[2].Text, "1-mal geklickt");
  EXPECT_EQ(reads[2].Default, "Clicked once");

  TEditorModel& model = Editor->Model();
  model.Open(reads[1]);
  EXPECT_EQ(model.Entry()->Section, "Custom");
  EXPECT_EQ(model.Entry()->Start, "{0} files copied to {1}");
  // Leaving out {1} gives exactly one finding, and it names the missing placeholder.
  EXPECT_TRUE(model.Findings("{0} Dateien kopiert").size() == 1 && model.Findings("{0} Dateien kopiert")[0].find("{1}") != std::string::npos)
      << "a placeholder of the default left out";
  // Placeholders may change places, as word order differs between languages; they only have to be
  // there.
  EXPECT_TRUE(model.Findings("{1}: {0} Dateien").empty());
  EXPECT_TRUE(model.Save("{0} Dateien nach {1} kopiert"));
  // Reading the key again finds the saved entry: {0} becomes 3 and {1} becomes /tmp.
  EXPECT_EQ(translator.FormatCustomText("Copied", "", 3, "/tmp"), "3 Dateien nach /tmp kopiert");
}

// Sends the same click with picking on and then off. The second one shows that the simulated click
// does reach the button when nothing takes it.
TEST_F(EditorModelTest, ThePickingShortcutTakesClicksFromTheControls) {
  Form->Show();
  // The demonstration's handler would show a message box.
  Form->btnClick->SetOnClick({});
  // Counts Qt's own clicked signal, which still fires now that the component's handler has been
  // removed.
  int clicks = 0;
  QObject::connect(&Button(), &QPushButton::clicked, [&] { ++clicks; });
  // sendEvent delivers at once, without the event loop, so the effect can be checked on the next
  // line.
  auto key = [](QWidget& widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(&widget, &press);
  };
  // A button reports clicked only after both a press and a release inside it. The release names
  // the left button but passes NoButton as the buttons still held.
  auto click = [&] {
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, Button().mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, Button().mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&Button(), &press);
    QApplication::sendEvent(&Button(), &release);
  };
  // Sent to the button here and to the window later: the shortcut works from either, and the
  // second press turns picking off again.
  key(Button());
  ASSERT_TRUE(Editor->Picking());
  click();
  // The click was taken for picking, so the button did not see it; the editor's window opened on
  // its caption instead.
  EXPECT_EQ(clicks, 0);
  ASSERT_NE(Editor->Window(), nullptr);
  EXPECT_TRUE(Editor->Window()->isVisible());
  EXPECT_EQ(Editor->Window()->TranslationEdit()->text(), "Hier klicken");
  key(*Form->Widget());
  EXPECT_FALSE(Editor->Picking());
  click();
  EXPECT_EQ(clicks, 1);
}

// A plain Qt program's window under the bridge.
TEST(WidgetTranslatorEditorTest, TextsOfAWidgetAndAnActionSavedAndAppliedAgain) {
  // QApplication keeps a reference to argc and uses argv for as long as it lives, so these are
  // locals declared before it. The name is an array because argv needs writable characters.
  int argc = 1;
  char name[] = "editor_tests";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  TTempDir folder;
  folder.Write("de.lng", "[Translations]\nWindow.open.text=Öffnen\n\n[Custom]\nGreeting=Hallo {0}\n");
  QMainWindow window;
  // Object names form the keys: window, object and property give Window.open.text. An object
  // without a name could not be addressed this way.
  window.setObjectName("Window");
  // The button and the action are children of the window, which deletes them when it goes out of
  // scope.
  auto* open = new QPushButton("Open", &window);
  open->setObjectName("open");
  open->setToolTip("Opens a file");
  auto* quit = new QAction("Quit", &window);
  quit->setObjectName("quit");
  QToolBar* tools = window.addToolBar("Tools");
  tools->addAction(quit);
  WidgetTranslator translator;
  // The translator has to know the window before the file is applied, or it would have nothing to
  // look the entries up in.
  translator.setWindows({&window});
  TInContextEditor& editor = enableInContextEditing(translator);
  // Asking for the translator's editor returns the very object that switching on the mode gave,
  // not a second one.
  EXPECT_EQ(&editor, inContextEditorOf(translator));
  translator.applyLanguageFile(QString::fromStdString(folder.Path("de.lng")));

  const std::vector<TEditorText> texts = editor.Translator().TextsOf(*open);
  // Exactly two keys, because the button's tool tip counts as a text beside its label.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].Path, "Window.open.text");
  EXPECT_EQ(texts[0].Designed, "Open");
  EXPECT_EQ(texts[0].Shown, "Öffnen");
  EXPECT_EQ(texts[1].Path, "Window.open.toolTip");
  EXPECT_EQ(editor.Translator().TextsOf(*quit).at(0).Path, "Window.quit.text");

  // The tool bar's button of the action picks the action.
  ASSERT_TRUE(editor.Pick(*tools->widgetForAction(quit)));
  TEditorModel& model = editor.Model();
  EXPECT_EQ(model.Entry()->Key, "Window.quit.text");
  // The bridge's policy, texts and presentation by default, refuses a link the designed text lacks.
  const std::vector<std::string> refused = model.Findings("<a href=\"https://example.com\">Ende</a>");
  // The single finding names the key and says that the policy refuses it. The same word without
  // the link gives none.
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_NE(refused[0].find("Window.quit.text"), std::string::npos) << refused[0];
  EXPECT_NE(refused[0].find("refuses"), std::string::npos) << refused[0];
  EXPECT_TRUE(model.Findings("Ende").empty());
  model.Preview("Ende");
  EXPECT_EQ(quit->text(), "Ende");
  model.Revert();
  // The file has no entry for this action, so Revert brings back the designed text.
  EXPECT_EQ(quit->text(), "Quit");
  EXPECT_TRUE(model.Save("Beenden"));
  // The new entry joins the end of [Translations], and the existing entry, the blank line and
  // [Custom] are unchanged.
  EXPECT_EQ(ReadTextFile(folder.Path("de.lng")).Text,
            "[Translations]\nWindow.open.text=Öffnen\nWindow.quit.text=Beenden\n\n[Custom]\nGreeting=Hallo {0}\n");
  EXPECT_EQ(quit->text(), "Beenden");

  // The file's Hallo {0} takes precedence over the default passed here, and the list records both
  // the finished text and the argument that filled it.
  translator.formatCustomText("Greeting", "Hello {0}", {QStringLiteral("Ann")});
  ASSERT_EQ(editor.Translator().FreeTexts().size(), 1u);
  EXPECT_EQ(editor.Translator().FreeTexts()[0].Text, "Hallo Ann");
  EXPECT_EQ(editor.Translator().FreeTexts()[0].Arguments, std::vector<std::string>{"Ann"});
}

}  // namespace
}  // namespace VadiLanguage::test
