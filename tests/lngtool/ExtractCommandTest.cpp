/*
 * Runs lngtool extract over forms and sources written to a temporary folder, then compares the
 * template, the messages on stderr and the exit status with the expected text. The fixture writes
 * two forms before each test; a test adds the sources or further forms it needs and gives their
 * paths to RunLngtool. The places expected in the template are line numbers inside the string
 * literals that hold the inputs, so a line added or moved there changes the expectations too. The
 * first test also feeds the template back into lngtool check, which ties the two commands
 * together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "RunLngtool.h"
#include "support/TempDir.h"
#include "support/VisualTestSupport.h"
#include "vadilanguage/visual/VisualClasses.h"

namespace VadiLanguage::test {

using namespace lngtool;
namespace {

using VadiLanguage::test::TTempDir;

constexpr std::string_view MainForm = R"(object frmMain: TfrmProgram
  Caption = 'Main'
  Width = 300
  object btnOk: TButton
    Caption = ' OK '
    Hint = 'Tab'#9'stop'
    OnClick = btnOkClick
  end
  object edtName: TEdit
    Text = ''
  end
  object memNotes: TMemo
    Lines.Strings = (
      'first'
      'second')
  end
  object imgIcons: TImageList
    ImageFiles.Strings = (
      ':/icons/a.xpm')
  end
  object VadiLanguage1: TVadiLanguage
    ResourceFile = 'english.lng'
    StringsSeparator = '|'
  end
  object tbMain: TToolBar
    object ToolButton1: TToolButton
      Caption = 'ToolButton1'
      Style = tbsSeparator
    end
  end
  object mnuMain: TMainMenu
    object N1: TMenuItem
      Caption = '-'
    end
  end
end
)";

// The double quotes belong to the caption itself, so the template has to put a further pair around
// them to keep them.
constexpr std::string_view AboutForm = R"(object frmAbout: TfrmAbout
  Caption = '"About"'
  object lblText: TLabel
    Caption = 'Version'
  end
end
)";

constexpr std::string_view Source = R"(// A program's window.
void TfrmMain::Show(int count, const std::string& text) {
  Label->SetCaption(VadiLanguage1->ReadCustomText("Greeting", "Hello"));
  Label->SetCaption(VadiLanguage1->FormatCustomText("Copied", "{0} files copied to {1}", count, text));
  Label->SetCaption(VadiLanguage1->FormatPluralText("Files", count, "{0} file", "{0} files"));
  Label->SetCaption(VadiLanguage1->ReadCustomText("Dynamic", text));
  Label->SetCaption(VadiLanguage1->ReadCustomText("Greeting", "Hello again"));
}
)";

class ExtractCommandTest : public ::testing::Test {
 protected:
  ExtractCommandTest() {
    VadiLanguage::RegisterVisualClasses();
    VadiLanguage::test::ProcessEvents();  // and brings in the offscreen Qt application of the tests
  }

  // Binary mode keeps the line ends as they were written. A file that cannot be opened gives an
  // empty string, so it shows up as a failed comparison in the test.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Has to stay above Main and About: members are initialised in the order of their declaration,
  // and both paths come from calls on this one.
  TTempDir Files;
  const std::string Main = Files.Write("Main.dfm", MainForm);
  const std::string About = Files.Write("About.dfm", AboutForm);
};

TEST_F(ExtractCommandTest, WritesEveryTextOfTheFormsAndTheSourcesWithItsDesignedValue) {
  // The source lies one folder below the src given to --sources, so the tool has to descend to
  // find it.
  std::filesystem::create_directories(Files.Path("src/window"));
  const std::string source = Files.Write("src/window/Main.cpp", Source);
  // Holds a call with a literal key, but in a .txt file: NotASource must not turn up in the
  // template.
  Files.Write("src/notes.txt", "ReadCustomText(\"NotASource\", \"x\")");
  const std::string output = Files.Path("template.lng");

  const TToolRun run = RunLngtool({"extract", Main, About, "--sources", Files.Path("src"), "-o", output});
  EXPECT_EQ(run.Status, 0) << run.Err;
  // A default that is no literal causes no warning here: the remark about Dynamic goes into the
  // template as a comment.
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(Read(output),
            "; A template written by lngtool extract: each text with its designed value. A language\n"
            "; file is a copy with the values translated; lngtool check --template tells what it lacks.\n"
            "\n"
            "[Translations]\n"
            "; " + Main + ": frmMain\n"
            ";: " + Main + ":2\n"
            "frmMain.Caption=Main\n"
            ";: " + Main + ":6\n"
            "frmMain.btnOk.Hint=Tab~stop\n"
            ";: " + Main + ":5\n"
            "frmMain.btnOk.Caption=\" OK \"\n"
            ";: " + Main + ":13\n"
            "frmMain.memNotes.Lines=first|second\n"
            "; " + About + ": frmAbout\n"
            ";: " + About + ":2\n"
            "frmAbout.Caption=\"\"About\"\"\n"
            ";: " + About + ":4\n"
            "frmAbout.lblText.Caption=Version\n"
            "\n"
            "[Custom]\n"
            ";: " + source + ":3 " + source + ":7\n"
            "Greeting=Hello\n"
            ";: " + source + ":4\n"
            "Copied={0} files copied to {1}\n"
            ";: " + source + ":5\n"
            "Files[one]={0} file\n"
            ";: " + source + ":5\n"
            "Files[other]={0} files\n"
            "; Dynamic: the program's defaults are no string literals: fill in the texts or remove the keys, since an "
            "empty value is shown as an empty text\n"
            ";: " + source + ":6\n"
            "Dynamic=\n");

  // Applied to the forms it came from, the template writes every value back as it was, and a file
  // translated from it keeps its placeholders. The quotes that keep " OK " and '"About"' whole
  // and the '~' of the designed tab are no finding; copied unchanged, the template would show an
  // empty text where the program has a default.
  const TToolRun again = RunLngtool({"check", "--forms", Main, About, "--template", output, output});
  EXPECT_EQ(again.Status, 0);
  EXPECT_EQ(again.Err, output + ":31: warning: 'Dynamic' has an empty value: the program gets an empty text, not its "
                                "default\n");
  // Keys such as Greeting are missing here, and stderr still has to stay empty. Dynamic now has a
  // value, so the warning of the run before is gone.
  const std::string german = Files.Write("german.lng",
                                         "[Translations]\nfrmMain.Caption=Haupt\nfrmMain.memNotes.Lines=eins|zwei\n"
                                         "[Custom]\nCopied={0} Dateien nach {1} kopiert\nDynamic=Anders\n");
  const TToolRun checked = RunLngtool({"check", "--forms", Main, About, "--template", output, german});
  EXPECT_EQ(checked.Status, 0);
  EXPECT_EQ(checked.Err, "");
}

// A plain Qt program asks the bridge for its free texts with the same arguments, in lower case;
// each key tells where its calls are and what a TRANSLATORS: comment above one says.
TEST_F(ExtractCommandTest, FindsTheQtBridgesFreeTextsWithTheirPlacesAndNotes) {
  std::filesystem::create_directories(Files.Path("qt"));
  const std::string source = Files.Write("qt/Window.cpp",
                                         "void Window::retranslate(int n, const QString& name) {\n"
                                         "  // TRANSLATORS: the window's title; {0} is the customer's name\n"
                                         "  setWindowTitle(m_translator.formatCustomText(\"Title\", \"Orders of {0}\", {name}));\n"
                                         "  label->setText(m_translator.customText(\"Ready\", \"Ready\"));\n"
                                         "  // An ordinary comment.\n"
                                         "  label->setText(m_translator.pluralText(\"Items\", n, \"{0} item\", \"{0} items\"));\n"
                                         "  label->setText(m_translator.formatPluralText(\"Left\", n, \"{0} left\", \"{0} left\", {}));\n"
                                         "  label->setText(m_translator.customText(\"Shown\", name));\n"
                                         "  status->setText(m_translator.customText(\"Ready\", \"Ready\"));\n"
                                         "}\n");
  const TToolRun run = RunLngtool({"extract", Main, "--sources", Files.Path("qt")});
  ASSERT_EQ(run.Err, "");
  const size_t custom = run.Out.find("\n[Custom]\n");
  // Has to end the test on failure: substr throws when its start is npos.
  ASSERT_NE(custom, std::string::npos) << run.Out;
  EXPECT_EQ(run.Out.substr(custom),
            "\n[Custom]\n;: " + source + ":3\n;. TRANSLATORS: the window's title; {0} is the customer's name\nTitle=Orders of {0}\n"
            ";: " + source + ":4 " + source + ":9\nReady=Ready\n;: " + source + ":6\nItems[one]={0} item\n;: " + source +
            ":6\nItems[other]={0} items\n;: " + source + ":7\nLeft[one]={0} left\n;: " + source + ":7\nLeft[other]={0} left\n"
            "; Shown: the program's defaults are no string literals: fill in the texts or remove the keys, since an empty "
            "value is shown as an empty text\n;: " + source + ":8\nShown=\n");
}

TEST_F(ExtractCommandTest, ListsNeedASeparatorAndGoToStandardOutputWithoutAFile) {
  // The form has no TVadiLanguage, so nothing in it says how the memo's two lines are to be
  // joined.
  const std::string noSeparator = Files.Write("Notes.dfm",
                                              "object frmNotes: TForm\n  object memNotes: TMemo\n    Lines.Strings = (\n"
                                              "      'a'\n      'b')\n  end\nend\n");
  const TToolRun run = RunLngtool({"extract", noSeparator});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Err, noSeparator + ":3: warning: frmNotes.memNotes.Lines: left out: a list of more than one line needs "
                                   "a separator, and the form's translator has none (give --separator)\n");
  EXPECT_NE(run.Out.find("[Translations]\n; " + noSeparator + ": frmNotes\n"), std::string::npos) << run.Out;

  const TToolRun given = RunLngtool({"extract", "--separator", " / ", noSeparator});
  EXPECT_EQ(given.Err, "");
  EXPECT_NE(given.Out.find("\nfrmNotes.memNotes.Lines=a / b\n"), std::string::npos) << given.Out;
}

// xgettext reads the sources once for each kind of call: what it says of them is said once.
TEST_F(ExtractCommandTest, WhatXgettextSaysOfTheSourcesIsAFindingOfItsOwn) {
  std::filesystem::create_directories(Files.Path("src"));
  const std::string source = Files.Write("src/Broken.cpp", "void f() {\n  ReadCustomText(\"A\", \"never ended\n}\n");
  const TToolRun run = RunLngtool({"extract", Main, "--sources", Files.Path("src")});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Err, source + ":2: warning: unterminated string literal\n");
}

TEST_F(ExtractCommandTest, FormsOrSourcesThatCannotBeReadAndUsageErrors) {
  const std::string broken = Files.Write("Broken.dfm", "object f: TForm\n  Captoin = 'x'\nend\n");
  // An output file that is there before the runs: a failing extract must neither empty nor replace
  // it, which the loop checks after each row.
  const std::string output = Files.Write("kept.lng", "kept");
  struct Row {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  // Status 1 goes with a form, folder or output that cannot be used, status 2 with a wrong command
  // line. The missing folder of x.lng is reported and not created.
  const Row rows[] = {
      {{"extract", broken, "-o", output}, 1, broken + ":2: error: f.Captoin: unknown property\n"},
      {{"extract", Files.Path("none.dfm")}, 1, Files.Path("none.dfm") + ": error: cannot read the file: it does not exist\n"},
      {{"extract", Main, "--sources", Files.Path("nowhere"), "-o", output}, 1,
       Files.Path("nowhere") + ": error: not a folder of sources\n"},
      {{"extract", Main, "-o", Files.Path("nofolder/x.lng")}, 1,
       Files.Path("nofolder/x.lng") + ": error: cannot write the file: its folder " +
           Files.Path("nofolder") + " does not exist\n"},
      {{"extract"}, 2, "lngtool extract: error: no form (.dfm or .ui) to extract from\nTry 'lngtool extract --help'.\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments.back());
    const TToolRun run = RunLngtool(row.arguments);
    EXPECT_EQ(run.Status, row.status);
    EXPECT_EQ(run.Err, row.err);
    EXPECT_EQ(Read(output), "kept");
  }
}

}  // namespace
}  // namespace VadiLanguage::test
