/*
 * Runs lngtool check on small language files written to a temporary folder and holds its exit
 * status and printed findings against expected ones. The line number in an expected finding is
 * counted from the string the test writes. Findings go to stderr, or to stdout with --format json;
 * an error gives status 1, warnings alone give 0 and a wrong command line gives 2. Two tests also
 * load the form description into a live window and compare the tool's answer with what the
 * program's translator, or its own check, makes of the same file. Two others run lngtool update as
 * well, to show that both commands judge an entry or a file alike.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunLngtool.h"
#include "support/TempDir.h"
#include "support/VisualTestSupport.h"
#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/FileText.h"
#include "vadilanguage/core/PropertyText.h"
#include "vadilanguage/core/Strings.h"
#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/core/form/FormLoader.h"
#include "vadilanguage/translator/VadiLang.h"
#include "vadilanguage/tooling/Findings.h"
#include "vadilanguage/tooling/LanguageCheck.h"
#include "vadilanguage/visual/Form.h"
#include "vadilanguage/visual/Label.h"
#include "vadilanguage/visual/VisualClasses.h"

namespace VadiLanguage::test {

using namespace lngtool;
namespace {

// The lines of text, without their line ends.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A line end closes a line and does not open another: "a\n\nb\n" gives "a", "" and "b", and an
  // empty text gives no lines at all. A comparison through this function therefore cannot tell
  // whether the last line ended in a line end; tests that care compare the whole text.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

using VadiLanguage::test::TTempDir;

// A window of the program's own class, which the tool does not know, with a handler it does not bind.
constexpr std::string_view Description = R"(object frmMain: TfrmProgram
  Caption = 'Main'
  Menu = MainMenu1
  object tbMain: TToolBar
    object ToolButton1: TToolButton
      Caption = 'New'
    end
  end
  object btnClick: TButton
    Caption = 'Click'
    OnClick = btnClickClick
  end
  object memNotes: TMemo
  end
  object MainMenu1: TMainMenu
  end
  object VadiLanguage1: TVadiLanguage
    StringsSeparator = '|'
  end
end
)";

// Every published value of the form and the components it owns, in one text.
std::string Snapshot(const VadiLanguage::TComponent& form) {
  std::string text;
  // The form comes first, then what it owns directly. ToolButton1 is written inside tbMain in the
  // description but is owned by the form, so one level of ownership reaches it; components owned
  // by an owned component would not be in the text.
  std::vector<const VadiLanguage::TComponent*> components{&form};
  for (const VadiLanguage::TComponent* owned : form.ComponentList()) components.push_back(owned);
  // The inner loop climbs from the component's own class through Parent to the root, so inherited
  // properties are in the text too. A class without a property table of its own is passed over and
  // the climb goes on.
  for (const VadiLanguage::TComponent* component : components)
    for (const VadiLanguage::TClassInfo* info = &component->ClassType(); info != nullptr; info = info->Parent) {
      if (info->Properties == nullptr) continue;
      for (const VadiLanguage::TPropInfo& prop : info->Properties()) {
        text += component->Name() + "." + std::string(prop.Name) + "=";
        const VadiLanguage::TTypeKind kind = prop.PropType->Kind;
        // An event leaves its name and '=' in the text but no value and no line end, so the next
        // entry follows on the same line. Two snapshots still compare well, as both are built
        // alike, but a changed event handler does not show.
        if (kind == VadiLanguage::TTypeKind::Method) continue;
        if (kind == VadiLanguage::TTypeKind::Class && !VadiLanguage::IsComponentReference(prop)) {
          // Of the properties that hold an object, only string lists show their content, such as
          // the Lines of a memo. For another object, such as a Font, or for none at all, the cast
          // gives null and the value stays empty, so a change inside a Font does not show in a
          // comparison. References to components take the other branch and show as a value.
          if (auto* lines = dynamic_cast<VadiLanguage::TStrings*>(VadiLanguage::GetObjectProp(*component, prop))) text += lines->Text();
        } else {
          text += VadiLanguage::ValueText(*component, prop);
        }
        text += "\n";
      }
    }
  return text;
}

class CheckCommandTest : public ::testing::Test {
 protected:
  CheckCommandTest() {
    // The classes must be registered before a description is loaded, because the loader finds
    // TButton and the others by the names in the text.
    VadiLanguage::RegisterVisualClasses();
    VadiLanguage::test::ProcessEvents();  // and brings in the offscreen Qt application of the tests
  }

  // Files must stay declared before Form: members are initialised in the order of their
  // declaration, and the initialiser of Form writes Main.dfm through Files and keeps the path it
  // returns. GoogleTest makes a new fixture for each test, so each one starts with a folder of its
  // own.
  TTempDir Files;
  const std::string Form = Files.Write("Main.dfm", Description);
};

// Each row is first applied to a live window, which ends in one of three ways: an exception, a
// changed snapshot or no change. Then the tool checks the same file against the description and
// must answer with the same message, with no error, or with one error at that entry. The expected
// result comes from the translator itself, so a new row needs no expected text.
TEST_F(CheckCommandTest, ItsVerdictOnEachEntryIsWhatApplyingTheFileDoes) {
  // A row that applies must give a value other than the designed one, as Caption=Haupt does
  // against 'Main'. Writing the value that is already there would leave the snapshot as it was,
  // and the entry would be taken for one that was skipped.
  const std::string rows[] = {
      "frmMain.Caption=Haupt",
      "frmMain.btnClick.Caption=Klick",
      "frmMain.btnClick.Width=12x",
      "frmMain.Color=clRed",
      "frmMain.Color=$0000FF",
      "frmMain.btnClick.Visible=maybe",
      "frmMain.btnClick.Visible=False",
      "frmMain.tbMain.ToolButton1.Caption=Neu",
      "frmMain.ToolButton1.Caption=Neu",
      "frmMain.btnClick.Captoin=x",
      "frmMain.btnClick.Font.Style=[fsBold]",
      "frmMain.btnClick.OnClick=btnClickClick",
      "frmMain.btnClick.Font=Arial",
      "frmMain.btnClick.Name=1abc",
      "frmMain.btnClick.Name=btnPress",
      "frmMain.Menu=Nobody",
      "frmMain.memNotes.Lines=one|two",
      "frmMain.VadiLanguage1.LanguageCode=de",
      "frmMain..Caption=x",
      "frmMain.btnClick.=x",
      "frmNone.Caption=x",
      "Caption=x",
  };
  for (const std::string& row : rows) {
    SCOPED_TRACE(row);
    const std::string file = Files.Write("row.lng", "[Translations]\n" + row + "\n");

    // The live translator of a loaded window.
    bool changed = false;
    std::string refused;
    {
      // The window lives only in this block, so it is gone before the tool loads a frmMain of its
      // own. What is needed later, the message and whether anything changed, is kept in variables
      // declared outside the block.
      VadiLanguage::TForm live(VadiLanguage::Application);
      // The description names the class TfrmProgram and a handler btnClickClick, and the plain
      // TForm it is loaded into has neither. The two options let it load all the same.
      VadiLanguage::LoadComponent(live, Description, "Main.dfm", {.AnyRootClass = true, .BindEvents = false});
      auto* translator = dynamic_cast<VadiLanguage::TVadiLanguage*>(live.FindComponent("VadiLanguage1"));
      ASSERT_NE(translator, nullptr);
      // Taken after the load and before the file is applied, so that a difference can come only
      // from the entry.
      const std::string before = Snapshot(live);
      try {
        translator->ApplyLanguageFile(file);
      } catch (const std::exception& error) {
        refused = VadiLanguage::ExceptionMessage(error);
      }
      // Compared while the window still exists, and also after an exception; the checks below look
      // at the message first, so a refusal counts as one whatever the snapshot says.
      changed = Snapshot(live) != before;
    }

    // The list of --forms ends by itself at the first name ending in .lng, so the language file
    // needs no '--' before it.
    const TToolRun run = RunLngtool({"check", "--forms", Form, file});
    // The verdict is in the errors; a warning says what an entry that applies may cost (a Name
    // set from a file, say, or a property the careful policy would refuse, which the translator's
    // permissive default writes), which the tests of those warnings hold.
    std::vector<std::string> findings = Lines(run.Err);
    std::erase_if(findings, [](const std::string& line) { return line.find(": warning: ") != std::string::npos; });
    // The key is all that stands before the first '='. For the row frmMain.Color=clRed the place
    // is the file's path followed by ":2: error: frmMain.Color: ", and the translator's own
    // message must follow it.
    const std::string place = file + ":2: error: " + row.substr(0, row.find('=')) + ": ";
    if (!refused.empty()) {
      // Refused: the same message, word for word.
      EXPECT_EQ(run.Status, 1);
      EXPECT_EQ(findings, std::vector<std::string>{place + refused});
    } else if (changed) {
      EXPECT_EQ(run.Status, 0);
      EXPECT_EQ(findings, std::vector<std::string>{}) << run.Err;
    } else {
      // Silently skipped by the translator: an error that says why.
      EXPECT_EQ(run.Status, 1);
      // An assertion and not an expectation: it leaves the test when the count is wrong, so that
      // findings[0] is not read from an empty list. The reason the tool gives has no counterpart
      // in the translator, so only the start of the line is compared, by a search that may match
      // at position 0 alone.
      ASSERT_EQ(findings.size(), 1u) << run.Err;
      EXPECT_EQ(findings[0].rfind(place, 0), 0u) << findings[0];
    }
  }
}

TEST_F(CheckCommandTest, TellsAnEntryTheTemplateLacksThatAppliesFromOneThatReachesNothingAndUpdateKeepsTheFirst) {
  // The template lists captions; the form's own caption is not in it, but applies.
  const std::string templateFile = Files.Write("template.lng", "[Translations]\nfrmMain.btnClick.Caption=Click\n");
  const std::string text = "[Translations]\n;= Click\nfrmMain.btnClick.Caption=Klick\nfrmMain.Caption=Haupt\n"
                           "frmMain.btnGone.Caption=Weg\n";
  const std::string file = Files.Write("de.lng", text);
  const TToolRun run = RunLngtool({"check", "--forms", Form, "--template", templateFile, file});
  EXPECT_EQ(run.Status, 1);
  const std::vector<std::string> findings = Lines(run.Err);
  ASSERT_EQ(findings.size(), 3u) << run.Err;
  EXPECT_EQ(findings[0], file + ":4: note: 'frmMain.Caption' is not in the template but applies to the forms: "
                                "lngtool update keeps it where it is");
  EXPECT_EQ(findings[1].rfind(file + ":5: error: frmMain.btnGone.Caption: frmMain owns no component 'btnGone'", 0), 0u)
      << findings[1];
  EXPECT_EQ(findings[2], file + ":5: warning: 'frmMain.btnGone.Caption' is not in the template and reaches nothing in "
                                "the forms: obsolete");

  // update given the same forms keeps the entry that applies; without them it puts it aside.
  const std::string block = "\n;~ Kept by lngtool update: keys the template no longer has (one that returns goes back).\n"
                            ";~ [Translations]\n";
  // With the forms given, frmMain.Caption stays at its place among the entries and only
  // frmMain.btnGone.Caption goes into the block of kept keys, written as a comment.
  const TToolRun update = RunLngtool({"update", "--template", templateFile, "--forms", Form, "--", file});
  EXPECT_EQ(update.Status, 0) << update.Err;
  EXPECT_EQ(VadiLanguage::ReadFileBytes(file), "[Translations]\n;= Click\nfrmMain.btnClick.Caption=Klick\n"
                                               "frmMain.Caption=Haupt\n" + block + ";~ frmMain.btnGone.Caption=Weg\n");
  // The run before rewrote the file in place, so the first text is written again. Otherwise the
  // run without forms would start from a file whose obsolete key had already been put aside.
  Files.Write("de.lng", text);
  EXPECT_EQ(RunLngtool({"update", "--template", templateFile, file}).Status, 0);
  // Without the forms the template alone decides, so both keys go into the block, in the order
  // they had in the file.
  EXPECT_EQ(VadiLanguage::ReadFileBytes(file), "[Translations]\n;= Click\nfrmMain.btnClick.Caption=Klick\n" + block +
                                               ";~ frmMain.Caption=Haupt\n;~ frmMain.btnGone.Caption=Weg\n");
}

TEST_F(CheckCommandTest, SaysWhyAPathReachesNothing) {
  struct Row {
    std::string entry;
    std::string message;
  };
  // Each row breaks the path at another point: the owner, the property, the component, the form, a
  // property used as if it were a component, an event, and a path that ends at a component. The
  // message must name the part that failed and, where there is one, the nearest name or the right
  // path.
  const Row rows[] = {
      {"frmMain.tbMain.ToolButton1.Caption=Neu",
       "frmMain.tbMain.ToolButton1.Caption: frmMain.tbMain owns no component 'ToolButton1'; ToolButton1 is owned by "
       "frmMain (ownership counts, not the control it is shown in): frmMain.ToolButton1.Caption"},
      {"frmMain.btnClick.Captoin=x", "frmMain.btnClick.Captoin: TButton has no property 'Captoin'; did you mean 'Caption'?"},
      {"frmMain.btnClik.Caption=x", "frmMain.btnClik.Caption: frmMain owns no component 'btnClik'; did you mean 'btnClick'?"},
      {"frmMain.tbMain.Nothing.Caption=x",
       "frmMain.tbMain.Nothing.Caption: frmMain.tbMain owns no component 'Nothing'; it owns no components"},
      {"frmMain.btnClick.Font.Style=[fsBold]",
       "frmMain.btnClick.Font.Style: 'Font' is a property of frmMain.btnClick, not a component: a language file "
       "writes the properties of components, not those of the objects they hold"},
      {"frmMian.Caption=x", "frmMian.Caption: no form named 'frmMian'; did you mean 'frmMain'?"},
      {"frmMain.btnClick.OnClick=x",
       "frmMain.btnClick.OnClick: 'OnClick' is an event: a language file never binds event handlers"},
      {"frmMain.btnClick=x",
       "frmMain.btnClick: 'btnClick' is a component, not a property: name one of its properties, "
       "frmMain.btnClick.Caption"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.entry);
    const std::string file = Files.Write("path.lng", "[Translations]\n" + row.entry + "\n");
    const TToolRun run = RunLngtool({"check", "--forms", Form, file});
    EXPECT_EQ(run.Status, 1);
    // The whole of stderr is compared, so a second finding on the same entry would fail the row as
    // well.
    EXPECT_EQ(run.Err, file + ":2: error: " + row.message + "\n");
  }
}

TEST_F(CheckCommandTest, ReportsEveryProblemOfTheFileInLineOrder) {
  const std::string file = Files.Write("german.lng",
                                       "stray\n"
                                       "[Translation]\n"
                                       "[Translations]\n"
                                       "frmMain.Caption=Haupt\n"
                                       "FRMMAIN.CAPTION=Zweite\n"
                                       "frmMain.btnClick.Caption=\n"
                                       "frmMain.ToolButton1.Caption=\"Neu\"\n"
                                       "frmMain.ToolButton1.Hint=a~b\n"
                                       "frmMain.Color=clRed\n"
                                       "no entry\n"
                                       "=no key\n"
                                       "[Language]\n"
                                       "Code=xx-nowhere\n"
                                       "Direction=Upwards\n"
                                       "[Custom]\n"
                                       "Empty=\n");
  const TToolRun run = RunLngtool({"check", "--forms", Form, file});
  EXPECT_EQ(run.Status, 1);
  const std::vector<std::string> expected = {
      file + ":1: warning: a line before the first section header changes nothing",
      file + ":2: warning: unknown section [Translation]: the translator reads only [Translations], [Custom] and "
             "[Language]; did you mean [Translations]?",
      file + ":5: warning: the key 'FRMMAIN.CAPTION' repeats 'frmMain.Caption' of line 4 (keys compare in any letter "
             "case): the value of line 4 applies",
      file + ":6: warning: 'frmMain.btnClick.Caption' has an empty value, which changes nothing",
      file + ":7: warning: the reader takes the outer quotes off the value of 'frmMain.ToolButton1.Caption', which is "
             "'Neu'",
      file + ":8: warning: the value of 'frmMain.ToolButton1.Hint' holds '~', which the translator writes as a tab",
      file + ":9: error: frmMain.Color: 'clRed' is not a valid integer value",
      file + ":10: warning: neither an entry (key=value) nor a section header nor a comment (;): ignored",
      file + ":11: warning: an entry without a key: ignored",
      file + ":13: warning: unknown language code 'xx-nowhere': there are no plural rules for it, so every count "
             "reads the [other] form",
      file + ":14: warning: unknown Direction 'Upwards' (RightToLeft or LeftToRight): ignored",
      file + ":16: warning: 'Empty' has an empty value: the program gets an empty text, not its default",
  };
  EXPECT_EQ(Lines(run.Err), expected);
}

TEST_F(CheckCommandTest, BackslashesInAFileWithEscapesAndInOneWithout) {
  struct Row {
    const char* language;  // the [Language] section's lines
    const char* entry;     // of [Translations], or of [Custom] after "Custom:"
    const char* warning;   // what check says after "FILE:LINE: warning: ", empty for nothing
  };
  // The entries are raw strings, so a backslash in them is a backslash in the file. In the row
  // that ends in "trailing \" the closing bracket ends the literal, and the value's last character
  // is a single backslash. C:\Daten passes without escapes because \D is neither \n nor \t, the
  // two that are warned of there; with escapes on, the same text is warned of because \D starts
  // none.
  const Row rows[] = {
      {"", R"(frmMain.Caption=Zwei\nZeilen)",
       R"(the value of 'frmMain.Caption' holds \n, which is written as it stands: a line break needs [Language] Escapes=Backslash)"},
      {"", R"(Custom:Message=Zwei\nZeilen)",
       R"(the value of 'Message' holds \n, which is written as it stands: a line break needs [Language] Escapes=Backslash)"},
      {"", R"(frmMain.Caption=Name:\tWert)",
       R"(the value of 'frmMain.Caption' holds \t, which is written as it stands: a tab is '~' here, or \t with [Language] Escapes=Backslash)"},
      {"", R"(frmMain.Caption=C:\Daten)", ""},
      {"Escapes=Backslash", R"(frmMain.Caption=Zwei\nZeilen \~ \\ \t)", ""},
      {"Escapes=Backslash", R"(frmMain.Caption=C:\Daten)",
       R"(the value of 'frmMain.Caption' holds a backslash that starts no escape (\n, \t, \~, \\): it stays as written)"},
      {"Escapes=Backslash", R"(Custom:Message=trailing \)",
       R"(the value of 'Message' holds a backslash that starts no escape (\n, \t, \~, \\): it stays as written)"},
      {"Escapes=Backslash", R"(frmMain.Caption=a~b)",
       R"(the value of 'frmMain.Caption' holds '~', which the translator writes as a tab (\~ writes a '~'))"},
      {"Escapes=Yes", R"(frmMain.Caption=x)", "unknown Escapes 'Yes' (Backslash): ignored, every backslash is read as itself"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.entry);
    const std::string entry = row.entry;
    // The prefix only steers the test and is cut off again: "Custom:" has seven characters, so
    // substr(7) leaves the entry.
    const bool custom = entry.starts_with("Custom:");
    const std::string file =
        Files.Write("escapes.lng", "[Language]\n" + std::string(row.language) + "\n" +
                                       (custom ? "[Custom]\n" + entry.substr(7) : "[Translations]\n" + entry) + "\n");
    const TToolRun run = RunLngtool({"check", "--forms", Form, file});
    EXPECT_EQ(run.Status, 0) << run.Err;
    const std::string line = std::string(row.language).empty() || std::string(row.language) != "Escapes=Yes" ? "4" : "2";
    // A row with an empty warning demands that stderr be empty, so it also fails on a warning of
    // another kind.
    EXPECT_EQ(run.Err, *row.warning == 0 ? "" : file + ":" + line + ": warning: " + row.warning + "\n");
  }
}

TEST_F(CheckCommandTest, PathsMarkedAsMadeAtRunTimeAreLeftToTheProgramsOwnCheck) {
  struct Row {
    const char* marks;  // in the file, or in the template after "template:"
    bool passes;
  };
  // A mark covers a path in any letter case, may list several paths with more than one blank
  // between them, and counts in the template as well as in the file. It does not match the
  // beginning of a name: frmMain.lbl leaves frmMain.lblStatus unmarked. A longer word, or a blank
  // after the semicolon, makes the line an ordinary comment.
  const Row rows[] = {
      {"", false},
      {";@runtime frmMain.lblStatus", true},
      {";@runtime  FRMMAIN.LBLSTATUS frmAbout", true},
      {"template:;@runtime frmMain.lblStatus", true},
      {";@runtime frmMain.lbl", false},  // whole segments
      {";@runtimes frmMain.lblStatus", false},
      {"; @runtime frmMain.lblStatus", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.marks);
    const std::string marks = row.marks;
    const bool inTemplate = marks.starts_with("template:");
    // When the mark belongs in the template, the file gets no line for it at all; "template:" has
    // nine characters, which substr(9) below takes off.
    const std::string file = Files.Write("de.lng", "[Translations]\n" + (inTemplate ? std::string() : marks + "\n") +
                                                       "frmMain.lblStatus.Caption=Bereit\nfrmMain.Caption=Haupt\n");
    // The template lists lblStatus.Caption too. Without it the check could also name lblStatus as
    // a key the template lacks, and the search for that name below would no longer tell only
    // whether the mark worked.
    const std::string templateFile = Files.Write("template.lng", "[Translations]\n" + (inTemplate ? marks.substr(9) : std::string()) +
                                                                     "\nfrmMain.lblStatus.Caption=Ready\nfrmMain.Caption=Main\n");
    const TToolRun run = RunLngtool({"check", "--forms", Form, "--template", templateFile, file});
    EXPECT_EQ(run.Status, row.passes ? 0 : 1) << run.Err;
    // It works in both directions: a row that passes must not mention lblStatus even in a warning,
    // and a row that fails must name it, so that a status of 1 from some other cause does not
    // satisfy the test.
    EXPECT_EQ(run.Err.find("lblStatus") == std::string::npos, row.passes) << run.Err;
  }
}

// The program's own check, with its window as it runs (a label made in code among its controls),
// gives what lngtool check gives against the window's description, and reaches what only the
// running program has; the window keeps its values, and the program's translator hears nothing.
TEST_F(CheckCommandTest, TheProgramsOwnCheckGivesTheToolsFindingsForItsLiveForms) {
  const std::string file = Files.Write("de.lng", "[Language]\nCode=de\n[Translations]\nfrmMain.Caption=Haupt\n"
                                                 "frmMain.btnClick.Width=12x\nfrmMain.btnClick.Caption=Klick\n"
                                                 "frmMain.btnNone.Caption=x\nfrmMain.lblStatus.Caption=Bereit\n"
                                                 "frmMain.lblStatus.Width=breit\nfrmMain.Color=$0000FF\n[Custom]\nEmpty=\n");
  // The tool first: its forms go when it ends, before the program's window of the same name is made.
  const TToolRun run = RunLngtool({"check", "--forms", Form, file});
  const std::vector<std::string> tool = Lines(run.Err);
  // The tool has no label made in code: it says so; the program's check has it, and its verdict.
  ASSERT_EQ(tool.size(), 5u) << run.Err;
  EXPECT_EQ(tool[2].rfind(file + ":8: error: frmMain.lblStatus.Caption: frmMain owns no component 'lblStatus'", 0), 0u);
  EXPECT_EQ(tool[3].rfind(file + ":9: error: frmMain.lblStatus.Width: frmMain owns no component 'lblStatus'", 0), 0u);
  const std::vector<std::string> expected{
      tool[0], tool[1] + ", lblStatus", file + ":9: error: frmMain.lblStatus.Width: 'breit' is not a valid integer value", tool[4]};
  // Declared outside the block so that the printed findings outlive the window they were made
  // from.
  std::ostringstream own;
  {
    VadiLanguage::TForm live(VadiLanguage::Application);
    VadiLanguage::LoadComponent(live, Description, "Main.dfm", {.AnyRootClass = true, .BindEvents = false});
    // The window is passed as its owner, which is what lets the path frmMain.lblStatus reach it;
    // the name must be set for the same reason. Its caption differs from the file's "Bereit", so a
    // check that wrote the value would show in the snapshot.
    auto* status = new VadiLanguage::TLabel(&live);
    status->SetName("lblStatus");
    status->SetCaption("Ready");
    auto* translator = dynamic_cast<VadiLanguage::TVadiLanguage*>(live.FindComponent("VadiLanguage1"));
    ASSERT_NE(translator, nullptr);
    // Counts the calls of the translator's event. A check that went through the ordinary way of
    // applying a file could raise it for each entry, and the program's handler would then run for
    // a file that is only being looked at.
    struct TListener : VadiLanguage::TObject {
      void Translate(VadiLanguage::TObject*, VadiLanguage::TComponent*, std::string, std::string, std::string&) { ++Heard; }
      int Heard = 0;
    } listener;
    translator->SetOnTranslate(VadiLanguage::TLanguageEvent::Of<&TListener::Translate>(&listener));
    // Taken after the label is made and the listener is set, so that only the check lies between
    // this text and the one compared with it.
    const std::string before = Snapshot(live);

    const VadiLanguage::TFindings findings = VadiLanguage::CheckLanguageFile(*translator, file);
    VadiLanguage::PrintText(findings.All(), own);
    EXPECT_EQ(Snapshot(live), before);
    EXPECT_EQ(listener.Heard, 0);
  }
  EXPECT_EQ(Lines(own.str()), expected);
}

TEST_F(CheckCommandTest, ComparesMessagesAndPluralFormsWithTheTemplateAndTheLanguage) {
  // The template gives the designed text for each kind of comparison: Hint has a '~' of its own,
  // Suffix begins with a blank inside quotes, Copied has two placeholders and Files has the two
  // English plural forms.
  const std::string templateFile = Files.Write("template.lng",
                                               "[Translations]\n"
                                               "frmMain.Caption=Main\n"
                                               "frmMain.Hint=Name~Value\n"
                                               "frmMain.Status=Ready\n"
                                               "frmMain.Suffix=\" px\"\n"
                                               "frmMain.Prefix=Width\n"
                                               "[Custom]\n"
                                               "Copied={0} files copied to {1}\n"
                                               "Files[one]={0} file\n"
                                               "Files[other]={0} files\n");
  const std::string file = Files.Write("russian.lng",
                                       "[Language]\n"
                                       "Code=ru\n"
                                       "[Translations]\n"
                                       "frmMain.Caption=Главное\n"
                                       "frmMain.Hint=Имя~Значение\n"
                                       "frmMain.Status=Готово~\n"
                                       "frmMain.Suffix=\" пикс\"\n"
                                       "frmMain.Prefix=\"Ширина\"\n"
                                       "frmMain.Gone.Caption=x\n"
                                       "[Custom]\n"
                                       "Copied=скопировано {0} в {2}\n"
                                       "Files[one]=один файл\n"
                                       "Files[two]={0} файла\n"
                                       "Files[other]={0 файлов\n"
                                       "Unused=x\n");
  const TToolRun run = RunLngtool({"check", "--template", templateFile, file});
  EXPECT_EQ(run.Status, 1);
  // A '~' where the designed text has one is its tab, and quotes that keep a blank are needed.
  const std::vector<std::string> expected = {
      file + ":6: warning: the value of 'frmMain.Status' holds '~', which the translator writes as a tab",
      file + ":8: warning: the reader takes the outer quotes off the value of 'frmMain.Prefix', which is 'Ширина'",
      file + ":9: warning: 'frmMain.Gone.Caption' is not in the template: obsolete, unless it applies to the forms "
             "(--forms or --ui tells)",
      file + ":11: error: 'Copied' has the placeholders {0}, {2}, the template's text {0}, {1}",
      file + ":12: warning: 'Files[one]' has the placeholders none, the template's text {0}",
      file + ":12: warning: 'Files' lacks [few], [many], which the language 'ru' needs; counts of those forms read "
             "[other]",
      file + ":13: warning: 'Files[two]': the language 'ru' has no plural category 'two': never read",
      file + ":14: error: 'Files[other]': not a valid message, so the program shows its default: invalid format string",
      file + ":15: warning: 'Unused' is not in the template: the program never asks for it",
  };
  EXPECT_EQ(Lines(run.Err), expected);
}

TEST_F(CheckCommandTest, AnEmptyCodeNamesNoLanguageAndIsReadByEnglishRules) {
  // English needs the forms [one] and [other], and the file has both. A missing form would be
  // reported, so the empty output shows which rules were used.
  const std::string file = Files.Write("none.lng", "[Language]\nCode=\n[Custom]\nFiles[one]={0} file\nFiles[other]={0} files\n");
  const TToolRun run = RunLngtool({"check", file});
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Status, 0);
}

TEST_F(CheckCommandTest, ACodeInGettextsFormGetsItsTag) {
  struct TRow {
    const char* Code;
    const char* Finding;  // empty: none
  };
  // The two faulty codes differ in how they are turned into a tag: an underscore becomes a hyphen,
  // while the modifier @latin becomes the script Latn. The last two rows are the suggested
  // spellings, which must give no finding themselves.
  const TRow rows[] = {
      {"pt_BR", "warning: the language code 'pt_BR' is gettext's form, not a BCP 47 tag, so there are no plural rules for it "
                "and every count reads the [other] form: write Code=pt-BR"},
      {"sr@latin", "warning: the language code 'sr@latin' is gettext's form, not a BCP 47 tag, so there are no plural rules "
                   "for it and every count reads the [other] form: write Code=sr-Latn"},
      {"pt-BR", ""},
      {"sr-Latn", ""},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Code);
    const std::string file = Files.Write("file.lng", "[Language]\nCode=" + std::string(row.Code) + "\n");
    const TToolRun run = RunLngtool({"check", file});
    EXPECT_EQ(run.Err, *row.Finding == '\0' ? "" : file + ":2: " + row.Finding + "\n");
  }
}

// A window whose menu, tool bar and own controls each have captions with accelerators.
constexpr std::string_view AcceleratorForm = R"(object frmKeys: TForm
  Caption = 'Keys'
  Menu = MainMenu1
  object tbMain: TToolBar
    object ToolButton1: TToolButton
      Caption = '&New'
    end
    object ToolButton2: TToolButton
      Caption = '&Open'
    end
  end
  object btnOk: TButton
    Caption = '&OK'
  end
  object btnCancel: TButton
    Caption = '&Cancel'
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object New1: TMenuItem
        Caption = '&New'
      end
      object Again1: TMenuItem
        Caption = '&Again'
      end
    end
    object Edit1: TMenuItem
      Caption = '&Edit'
    end
  end
end
)";

// Accelerators are compared within a group that shares the keyboard (one menu, one tool bar, one
// form's controls), letter case aside; a clash among the designed captions alone is not the file's.
TEST_F(CheckCommandTest, AcceleratorsThatClashOrAreDropped) {
  const std::string form = Files.Write("Keys.dfm", AcceleratorForm);
  struct TRow {
    const char* Entries;
    std::vector<std::string> Findings;  // after "FILE:"
  };
  const std::vector<TRow> rows = {
      {"frmKeys.New1.Caption=&Neu\nfrmKeys.Again1.Caption=&nochmal\n",
       {"3: warning: frmKeys.Again1 '&nochmal' has the accelerator 'n' of frmKeys.New1 '&Neu': Alt+n reaches only one of them"}},
      // Items of two menus, and a button of the tool bar beside a menu item, do not clash.
      {"frmKeys.File1.Caption=&Datei\nfrmKeys.New1.Caption=&Datei neu\nfrmKeys.ToolButton1.Caption=&Datei\n", {}},
      // The file's caption against a designed one of the same group.
      {"frmKeys.btnCancel.Caption=&Ok, nicht\n",
       {"2: warning: frmKeys.btnCancel '&Ok, nicht' has the accelerator 'O' of frmKeys.btnOk '&OK': Alt+O reaches only one of them"}},
      {"frmKeys.ToolButton2.Caption=&Новый\nfrmKeys.ToolButton1.Caption=&новый\n",
       {"2: warning: frmKeys.ToolButton2 '&Новый' has the accelerator 'Н' of frmKeys.ToolButton1 '&новый': Alt+Н reaches only one "
        "of them"}},
      // "&&" is an '&' itself; a translation without any '&' drops the key.
      {"frmKeys.File1.Caption=Fish && Chips\nfrmKeys.Edit1.Caption=&Bearbeiten\n",
       {"2: warning: 'frmKeys.File1.Caption' drops the '&' of the designed text '&File': the translation has no accelerator (Alt+F "
        "in the designed text)"}},
      {"frmKeys.New1.Caption=Neu&\n",
       {"2: warning: 'frmKeys.New1.Caption' drops the '&' of the designed text '&New': the translation has no accelerator (Alt+N in "
        "the designed text)"}},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Entries);
    const std::string file = Files.Write("keys.lng", "[Translations]\n" + std::string(row.Entries));
    std::vector<std::string> expected;
    for (const std::string& finding : row.Findings) expected.push_back(file + ":" + finding);
    EXPECT_EQ(Lines(RunLngtool({"check", "--forms", form, file}).Err), expected);
  }
  // With a template, its designed text is the one a translation keeps the '&' of, forms or none.
  const std::string templateFile = Files.Write("template.lng", "[Translations]\nfrmKeys.File1.Caption=&File\n");
  const std::string file = Files.Write("keys.lng", "[Translations]\nfrmKeys.File1.Caption=Datei\n");
  const std::string dropped = file + ":2: warning: 'frmKeys.File1.Caption' drops the '&' of the designed text '&File': the "
                                     "translation has no accelerator (Alt+F in the designed text)";
  EXPECT_EQ(Lines(RunLngtool({"check", "--template", templateFile, file}).Err), std::vector<std::string>{dropped});
  // Here the template and the form both hold the designed text '&File', and the loss must still be
  // reported once, not once for each source.
  EXPECT_EQ(Lines(RunLngtool({"check", "--template", templateFile, "--forms", form, file}).Err), std::vector<std::string>{dropped});
}

TEST_F(CheckCommandTest, PluralPlaceholdersAgainstTheCallAndANameSetFromAFile) {
  struct TRow {
    const char* Template;  // empty: none
    const char* Custom;
    std::vector<std::string> Findings;  // after "FILE:"
  };
  // The count is taken to be {0} in every row, even if no form mentions it; the other numbers must
  // be found in some text. In the last row the template's two forms together give {0} and {1}, so
  // {0} in Files[one] is accepted although the template's own [one] lacks it, and only {2} is
  // beyond them. Measured against the file's own forms such a placeholder is a warning, against
  // the template's an error.
  const std::vector<TRow> rows = {
      // Without a template the other forms of the key say what the call gives beside the count.
      {"", "Clicks[one]={1} click\nClicks[other]={0} clicks\n",
       {"2: warning: 'Clicks[one]' has {1}, which the call does not give: it gives {0} (the count is {0}, the rest as the other "
        "forms of 'Clicks' have them)"}},
      {"", "Clicks[one]=one click in {1}\nClicks[other]={0} clicks in {1}\n", {}},
      // The template's empty texts (defaults that are no literals) say nothing: the file's forms do.
      {"Clicks[one]=\nClicks[other]=\n", "Clicks[one]={2} click\nClicks[other]={0} clicks\n",
       {"2: warning: 'Clicks[one]' has {2}, which the call does not give: it gives {0} (the count is {0}, the rest as the other "
        "forms of 'Clicks' have them)"}},
      // The template's texts, all forms together, are what the call gives: beyond them, an error.
      {"Files[one]=one file in {1}\nFiles[other]={0} files in {1}\n", "Files[one]={0} Datei in {1}\nFiles[other]={0} Dateien in {2}\n",
       {"3: error: 'Files[other]' has {2}, which the call does not give: it gives {0}, {1} (the count is {0}, the rest as the "
        "template's texts of 'Files' have them)"}},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Custom);
    const std::string file = Files.Write("plural.lng", "[Custom]\n" + std::string(row.Custom));
    std::vector<std::string> arguments{"check", file};
    if (*row.Template != '\0') {
      // The whole argument list is replaced, since the option has to come before the language
      // file; the template is written only for rows that have one.
      arguments = {"check", "--template", Files.Write("template.lng", "[Custom]\n" + std::string(row.Template)), file};
    }
    std::vector<std::string> expected;
    for (const std::string& finding : row.Findings) expected.push_back(file + ":" + finding);
    EXPECT_EQ(Lines(RunLngtool(arguments).Err), expected);
  }
  // Neither forms nor a template are given, so the second entry, under the new name btnPress,
  // cannot be looked up and gives no finding. The warning on the Name needs only the key itself.
  const std::string renames = Files.Write("renames.lng", "[Translations]\nfrmMain.btnClick.Name=btnPress\nfrmMain.btnPress.Caption=Drücken\n");
  const TToolRun run = RunLngtool({"check", renames});
  EXPECT_EQ(Lines(run.Err), std::vector<std::string>{renames + ":2: warning: 'frmMain.btnClick.Name' sets a component's Name: the paths of "
                                                                "a later switch of language (this file's and every other's) then miss the component"});
}

TEST_F(CheckCommandTest, AWidthOrPrecisionBeyondTheLimitIsAnErrorWithOrWithoutATemplate) {
  const std::string templateFile = Files.Write("template.lng", "[Custom]\nWide={0}\nPrecise={0}\nBrace={0}\n");
  // 1001 is the first precision beyond the limit of 1000. The third message has no width at all
  // but lacks its closing brace; it shows that a broken text is judged by whether there is a
  // template, while a width or precision beyond the limit is an error either way.
  const std::string file = Files.Write("wide.lng", "[Custom]\nWide=x{0:>2000000000}\nPrecise={0:.1001f}\nBrace={0\n");
  const std::string wide = ": a width of 2000000000 is beyond the limit of 1000";
  const std::string precise = ": a precision of 1001 is beyond the limit of 1000";
  const TToolRun withTemplate = RunLngtool({"check", "--template", templateFile, file});
  EXPECT_EQ(withTemplate.Status, 1);
  // The list stands in an extra pair of parentheses because the preprocessor would otherwise split
  // the macro's arguments at the commas between the braces.
  EXPECT_EQ(Lines(withTemplate.Err),
            (std::vector<std::string>{
                file + ":2: error: 'Wide': not a valid message, so the program shows its default" + wide,
                file + ":3: error: 'Precise': not a valid message, so the program shows its default" + precise,
                file + ":4: error: 'Brace': not a valid message, so the program shows its default: invalid format string"}));
  // Without a template a brace may be a text's own, but such a width is always a message's.
  const TToolRun alone = RunLngtool({"check", file});
  EXPECT_EQ(alone.Status, 1);
  EXPECT_EQ(Lines(alone.Err),
            (std::vector<std::string>{
                file + ":2: error: 'Wide': not a valid message, should the program format it" + wide,
                file + ":3: error: 'Precise': not a valid message, should the program format it" + precise,
                file + ":4: warning: 'Brace': not a valid message, should the program format it: invalid format string"}));
}

TEST_F(CheckCommandTest, EveryEntryOutsideThePolicyIsAWarningUnderAnyPropertyAndAnErrorWhereItIsRefused) {
  const std::string file = Files.Write("pack.lng",
                                       "[Translations]\n"
                                       "frmMain.btnClick.Caption=Klicken\n"
                                       "frmMain.btnClick.Visible=False\n"
                                       "frmMain.btnClick.Width=120\n"
                                       "frmMain.btnClick.Hint=<b>Tipp</b>\n");
  std::string careful(Description);
  // Replacing zero characters inserts: the policy becomes a line of its own before
  // StringsSeparator in the translator's object, and the four blanks after the line end keep the
  // indentation of the line pushed down. The word must stay in the description, since replace
  // throws when find comes back with npos.
  careful.replace(careful.find("StringsSeparator"), 0, "PropertyPolicy = ppTextsAndPresentation\n    ");
  const std::string carefulForm = Files.Write("Careful.dfm", careful);
  const std::string visible = "frmMain.btnClick.Visible: 'Visible' of TButton is state or behaviour: what the program "
                              "does, not what it says; ";
  const std::string width = "frmMain.btnClick.Width: 'Width' of TButton is presentation, not text; ";
  const std::string hint = "frmMain.btnClick.Hint: the text adds rich-text markup ('<b>') where the designed text has none; ";
  const std::string written = "written, since the translator's policy allows any property, but the policy 'texts and "
                              "presentation' would refuse it";
  const std::string refused = "the policy 'texts and presentation' refuses it";
  struct Row {
    std::vector<std::string> options;
    int status;
    std::vector<std::string> findings;  // after "FILE:"
  };
  // The policy comes from the translator in the form unless --policy is given, which wins in both
  // directions: it tightens the permissive form and loosens the careful one. Width is refused
  // under 'texts' alone. In the last row the two exceptions remove every finding, and
  // TControl.Visible shows that a property may be named by a base class of TButton.
  const Row rows[] = {
      {{"--forms", Form}, 0, {"3: warning: " + visible + written, "5: warning: " + hint + written}},
      {{"--forms", carefulForm}, 1, {"3: error: " + visible + refused, "5: error: " + hint + refused}},
      {{"--forms", Form, "--policy", "texts-and-presentation"}, 1, {"3: error: " + visible + refused, "5: error: " + hint + refused}},
      {{"--forms", Form, "--policy", "texts"}, 1,
       {"3: error: " + visible + "the policy 'texts' refuses it", "4: error: " + width + "the policy 'texts' refuses it",
        "5: error: " + hint + "the policy 'texts' refuses it"}},
      {{"--forms", carefulForm, "--policy", "any-property"}, 0, {"3: warning: " + visible + written, "5: warning: " + hint + written}},
      {{"--forms", carefulForm, "--allow", "TControl.Visible", "TButton.Hint"}, 0, {}},
  };
  for (const Row& row : rows) {
    std::vector<std::string> arguments{"check"};
    arguments.insert(arguments.end(), row.options.begin(), row.options.end());
    // The '--' matters for the row with --allow, which takes several names just as --forms does;
    // it marks where they end and the language file begins.
    arguments.insert(arguments.end(), {"--", file});
    // Every row has at least an option and its value, so arguments[2] exists: "check" is first,
    // the option second and its value third.
    SCOPED_TRACE(arguments[2] + (row.options.size() > 2 ? " " + row.options[2] : ""));
    const TToolRun run = RunLngtool(arguments);
    EXPECT_EQ(run.Status, row.status);
    std::vector<std::string> expected;
    for (const std::string& finding : row.findings) expected.push_back(file + ":" + finding);
    EXPECT_EQ(Lines(run.Err), expected);
  }

  const TToolRun json = RunLngtool({"check", "--forms", carefulForm, "--format", "json", "--", file});
  EXPECT_NE(json.Out.find("\"severity\": \"error\", \"message\": \"" + visible + refused +
                          "\", \"category\": \"behaviour\", \"property\": \"Visible\"}"),
            std::string::npos)
      << json.Out;
  // The category describes the property and not the reason for the refusal: Hint stays "text"
  // although its markup is what the policy turns down.
  EXPECT_NE(json.Out.find("\", \"category\": \"text\", \"property\": \"Hint\"}"), std::string::npos) << json.Out;
}

TEST_F(CheckCommandTest, AgainstFormsANameIsSaidToBeSetOnlyWhereThePolicyWritesIt) {
  const std::string file = Files.Write("renames.lng", "[Translations]\nfrmMain.btnClick.Name=btnPress\n");
  const std::string renames = file + ":2: warning: 'frmMain.btnClick.Name' sets a component's Name: the paths of a "
                                     "later switch of language (this file's and every other's) then miss the component";
  const std::string name = "frmMain.btnClick.Name: 'Name' of TButton is state or behaviour: what the program does, not "
                           "what it says; ";
  struct Row {
    std::vector<std::string> options;
    std::vector<std::string> findings;
  };
  // Without forms no policy is known and the rename is reported from the key alone. With them, the
  // warning about the Name appears only where the entry would be written: in the second row it
  // stands beside the policy's warning, in the third the refusal replaces it, and in the last the
  // exception lets the entry through, which leaves the rename as the only thing to say.
  const Row rows[] = {
      {{}, {renames}},
      {{"--forms", Form},
       {file + ":2: warning: " + name +
            "written, since the translator's policy allows any property, but the policy 'texts and presentation' "
            "would refuse it",
        renames}},
      {{"--forms", Form, "--policy", "texts"}, {file + ":2: error: " + name + "the policy 'texts' refuses it"}},
      {{"--forms", Form, "--policy", "texts", "--allow", "TComponent.Name"}, {renames}},
  };
  for (const Row& row : rows) {
    std::vector<std::string> arguments{"check"};
    arguments.insert(arguments.end(), row.options.begin(), row.options.end());
    arguments.insert(arguments.end(), {"--", file});
    // Printed as a whole, because the first row has no options that could be indexed.
    SCOPED_TRACE(testing::PrintToString(row.options));
    EXPECT_EQ(Lines(RunLngtool(arguments).Err), row.findings);
  }
}

TEST_F(CheckCommandTest, PrintsTheSameFindingsAsJson) {
  const std::string file = Files.Write("j.lng", "[Translations]\nfrmMain.Color=\"a\\\xff\"\n[Custom]\n");
  const TToolRun run = RunLngtool({"check", "--forms", Form, "--format", "json", file});
  EXPECT_EQ(run.Status, 1);
  // With JSON the findings go to stdout and stderr stays empty, even when the status is 1.
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Out, "[\n"
                     "  {\"file\": \"" + file + "\", \"line\": 2, \"severity\": \"error\", \"message\": \"not UTF-8 "
                     "text; save the file as UTF-8 (or UTF-16 with a byte-order mark)\"},\n"
                     "  {\"file\": \"" + file + "\", \"line\": 2, \"severity\": \"warning\", \"message\": \"the reader "
                     "takes the outer quotes off the value of 'frmMain.Color', which is 'a\\\\\\ufffd'\"},\n"
                     "  {\"file\": \"" + file + "\", \"line\": 2, \"severity\": \"error\", \"message\": "
                     "\"frmMain.Color: 'a\\\\\\ufffd' is not a valid integer value\"}\n"
                     "]\n");
  // A file without findings gives an empty array and not an empty output, so a program that parses
  // it needs no special case. The option is also written with '=' here, the other form it may
  // take.
  EXPECT_EQ(RunLngtool({"check", "--format=json", Files.Write("ok.lng", "[Custom]\nA=b\n")}).Out, "[]\n");
}

// The first bytes of an executable, which hold NUL bytes early on.
std::string StartOfProgram(size_t count) {
  // On Linux this path leads to the running program, here the test itself, so no binary file has
  // to be kept among the test data.
  std::ifstream in("/proc/self/exe", std::ios::binary);
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  // Cut to what was really read: an executable shorter than count gives fewer bytes, and one that
  // cannot be opened gives an empty string, which the caller's test for the ELF mark then catches.
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

TEST_F(CheckCommandTest, FilesThatAreNoTextAreErrorsInTheWordsOfUpdateAndTheRestIsStillChecked) {
  struct Row {
    const char* name;
    std::string bytes;
    std::string fault;  // after the file's name
  };
  const std::string program = StartOfProgram(3000);
  // The literal is in two parts because a hexadecimal escape takes every hexadecimal digit that
  // follows: in one piece, the E of ELF would become part of the number.
  ASSERT_TRUE(program.starts_with("\x7F" "ELF"));
  const Row rows[] = {
      {"nul.lng", std::string("[Custom]\nA=x\0y\n", 15), ":2: error: holds a NUL byte: this is no text file"},
      {"lat.lng", "[Custom]\nA=\xFF\xFE bad\n",
       ":2: error: not UTF-8 text; save the file as UTF-8 (or UTF-16 with a byte-order mark)"},
      {"elf.lng", program, ":1: error: holds a NUL byte: this is no text file"},
  };
  const std::string templateFile = Files.Write("template.lng", "[Custom]\nA=a\n");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string file = Files.Write(row.name, row.bytes);
    const TToolRun check = RunLngtool({"check", file});
    EXPECT_EQ(check.Status, 1);
    // Only the first finding is compared, since the bytes of a program may give others after it.
    EXPECT_EQ(Lines(check.Err).front(), file + row.fault);
    // The dry run leaves the file as it is, and its output need only contain the same fault, in
    // the same words, among whatever else update says.
    const TToolRun update = RunLngtool({"update", "--template", templateFile, "--dry-run", file});
    EXPECT_NE(update.Err.find(file + row.fault), std::string::npos) << update.Err;
  }

  // The translator applies such a file all the same, so its entries are checked as ever.
  const std::string file = Files.Write("mixed.lng", std::string("[Translations]\nfrmMain.Color=clRed\n"
                                                                "[Custom]\nA=x\0y\n", 50));
  const TToolRun run = RunLngtool({"check", "--forms", Form, file});
  EXPECT_EQ(run.Status, 1);
  const std::vector<std::string> expected = {
      file + ":4: error: holds a NUL byte: this is no text file",
      file + ":2: error: frmMain.Color: 'clRed' is not a valid integer value",
  };
  EXPECT_EQ(Lines(run.Err), expected);
}

TEST_F(CheckCommandTest, FilesThatCannotBeReadOrLoadedAndUsageErrors) {
  const std::string good = Files.Write("good.lng", "[Translations]\nfrmMain.Caption=x\n");
  const std::string broken = Files.Write("Broken.dfm", "object f: TfrmX\n  object b: TNoSuchClass\n  end\nend\n");
  struct Row {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  // Status 1 means that a file could not be read or loaded, 2 that the command line is wrong. The
  // command line is judged before a file is opened: the row that combines --forms and --ui names
  // the broken form, yet gets the usage error and not the one about its class. An empty name gives
  // the temporary folder itself, which exists but is no regular file.
  const Row rows[] = {
      {{"check", Files.Path("missing.lng"), good}, 1,
       Files.Path("missing.lng") + ": error: cannot read the file: it does not exist\n"},
      {{"check", Files.Path("")}, 1, Files.Path("") + ": error: cannot read the file: it is not a regular file\n"},
      {{"check", "--forms", broken, good}, 1, broken + ":2: error: class TNoSuchClass not found\n"},
      {{"check", "--template", Files.Path("none.lng"), good}, 1,
       Files.Path("none.lng") + ": error: cannot read the file: it does not exist\n"},
      {{"check"}, 2, "lngtool check: error: no language file given\nTry 'lngtool check --help'.\n"},
      {{"check", "--forms", "Main.dfm", "de.ini"}, 2,
       "lngtool check: error: no language file given: de.ini was taken as a form description: --forms takes every "
       "argument up to the next option or the first name ending in .lng; put the language files after '--' "
       "(lngtool check --forms Main.dfm -- german.ini)\nTry 'lngtool check --help'.\n"},
      {{"check", "--ui", "main.ui", "de.ini"}, 2,
       "lngtool check: error: no language file given: de.ini was taken as a form description: --ui takes every "
       "argument up to the next option or the first name ending in .lng; put the language files after '--' "
       "(lngtool check --ui main.ui -- german.ini)\nTry 'lngtool check --help'.\n"},
      {{"check", "--forms", "Main.dfm", "de.ini", "fr.txt"}, 2,
       "lngtool check: error: no language file given: de.ini, fr.txt were taken as form descriptions: --forms takes "
       "every argument up to the next option or the first name ending in .lng; put the language files after '--' "
       "(lngtool check --forms Main.dfm -- german.ini)\nTry 'lngtool check --help'.\n"},
      {{"check", "--format", "xml", good}, 2,
       "lngtool check: error: --format takes text or json, not 'xml'\nTry 'lngtool check --help'.\n"},
      {{"check", "--forms", broken, "--ui", Files.Path("Form.ui"), good}, 2,
       "lngtool check: error: --forms and --ui cannot be combined: a program's forms are of one kind\nTry 'lngtool check "
       "--help'.\n"},
      {{"check", "--policy", "strict", good}, 2,
       "lngtool check: error: --policy takes any-property or texts-and-presentation or texts, not 'strict'\nTry "
       "'lngtool check --help'.\n"},
      {{"check", "--allow", "Checked", "--", good}, 2,
       "lngtool check: error: --allow takes CLASS.PROPERTY (TCheckBox.Checked), not 'Checked'\nTry 'lngtool check "
       "--help'.\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments.back());
    const TToolRun run = RunLngtool(row.arguments);
    EXPECT_EQ(run.Status, row.status);
    // Compared in full: in the first row the correct file named after the missing one must add
    // nothing to the output.
    EXPECT_EQ(run.Err, row.err);
  }
}

}  // namespace
}  // namespace VadiLanguage::test
