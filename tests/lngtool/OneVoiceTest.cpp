// Every command reports the problems it meets the same way: one line per problem, FILE[:LINE]:
// severity: message, the same words for the same fault whichever command meets it, and JSON
// that is valid whatever a file's name holds.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "RunLngtool.h"
#include "support/TempDir.h"
#include "support/VisualTestSupport.h"
#include "vadilanguage/core/FileText.h"

namespace VadiLanguage::test {

using namespace lngtool;
namespace {

using VadiLanguage::test::TTempDir;

// The lines of Err that are not a finding's.
std::vector<std::string> LinesOfAnotherForm(const std::string& err) {
  // The whole line must match: a path without a colon, an optional line number, a severity and a
  // text. So "dir/latin1:2: error: not UTF-8 text" passes, while "Try 'lngtool status --help'."
  // has no colon and lands in the returned list. A path that itself holds a colon would not match
  // either.
  static const std::regex finding("[^:]+(:[0-9]+)?: (error|warning|note): .+");
  std::vector<std::string> others;
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);)
    if (!std::regex_match(line, finding)) others.push_back(line);
  return others;
}

// Gives each test a small matching set: a template, a translation of it and a form with the same
// caption. Catalogue and Written are paths alone, with nothing written there, for commands that
// need an output name.
class OneVoiceTest : public ::testing::Test {
 protected:
  OneVoiceTest() { VadiLanguage::test::ProcessEvents(); }  // and brings in the offscreen Qt application

  // Stays the first member: the initialisers below call Write and Path on it, and members are
  // initialised in the order they are declared.
  TTempDir Files;
  const std::string Template = Files.Write("template.lng", "[Translations]\nfrmMain.Caption=Main\n");
  const std::string Good = Files.Write("good.lng", "[Translations]\nfrmMain.Caption=Haupt\n");
  const std::string Form = Files.Write("Main.dfm", "object frmMain: TForm\n  Caption = 'Main'\nend\n");
  const std::string Catalogue = Files.Path("out.po");
  const std::string Written = Files.Path("out.lng");
};

TEST_F(OneVoiceTest, TheSameFaultInTheSameWordsInEveryCommand) {
  struct TFault {
    const char* Name;
    std::string Path;     // of each kind of file: the file at fault
    std::string Message;  // what every command says after the path
  };
  // The bytes F6 and DF, ö and ß in Latin-1, are not valid UTF-8 here, and they stand on the
  // second line, hence ":2:" in the message. The literal is split before the "e" because a hex
  // escape takes in every hex digit after it: "\xDFe" would be one escape too large for a char.
  const std::string latin1 = "[Translations]\nfrmMain.Caption=Gr\xF6\xDF" "e\n";
  const TFault faults[] = {
      {"missing", Files.Path("none"), ": error: cannot read the file: it does not exist\n"},
      {"a folder", Files.Path(""), ": error: cannot read the file: it is not a regular file\n"},
      {"Latin-1", Files.Write("latin1", latin1),
       ":2: error: not UTF-8 text; save the file as UTF-8 (or UTF-16 with a byte-order mark)\n"},
  };
  for (const TFault& fault : faults) {
    const std::string& bad = fault.Path;
    // The bad path takes each input's place in turn, as language file, template or catalogue, and
    // the other inputs are good. An error about it can then come from nothing but that one
    // argument.
    std::vector<std::vector<std::string>> commands = {
        {"check", bad},
        {"check", "--template", bad, Good},
        {"status", "--template", Template, bad},
        {"status", "--template", bad, Good},
        {"update", "--template", Template, bad},
        {"update", "--template", bad, Good},
        {"po", "export", bad, "--template", Template, "-o", Catalogue},
        {"po", "export", Good, "--template", bad, "-o", Catalogue},
        {"po", "import", bad, "-o", Written},
    };
    // A form that cannot be read at all, of either kind.
    if (fault.Message.starts_with(": error: cannot read"))
      commands.insert(commands.end(), {{"check", "--forms", bad, "--", Good},
                                       {"check", "--ui", bad, "--", Good},
                                       {"extract", bad},
                                       {"extract", Form, "--sources", Files.Path(""), "--separator", "|", bad}});
    for (const std::vector<std::string>& command : commands) {
      std::string line;
      for (const std::string& word : command) line += word + " ";
      SCOPED_TRACE(std::string(fault.Name) + ": lngtool " + line);
      const TToolRun run = RunLngtool(command);
      // A file that cannot be used gives 1; a mistake in the arguments gives 2, as the next test
      // shows.
      EXPECT_EQ(run.Status, 1);
      // Looks for the message anywhere in Err, since a command may add findings of its own. The
      // check after it holds those extra lines to the common form too.
      EXPECT_NE(run.Err.find(bad + fault.Message), std::string::npos) << run.Err;
      EXPECT_EQ(LinesOfAnotherForm(run.Err), std::vector<std::string>()) << run.Err;
    }
  }
}

// The problem here lies in the arguments, so the command's name stands where a file's would and
// the status is 2. Err is compared whole, with the hint on --help after it; an unknown command has
// no help of its own and gets one line. Out stays empty even with --format json: such an error is
// plain text on Err.
TEST_F(OneVoiceTest, WhatIsNoFilesProblemNamesTheCommand) {
  struct TRow {
    std::vector<std::string> Arguments;
    int Status;
    std::string Err;
  };
  const TRow rows[] = {
      {{"status", "--template", Template}, 2, "lngtool status: error: no language file given\nTry 'lngtool status --help'.\n"},
      {{"update", "--template", Template}, 2, "lngtool update: error: no language file given\nTry 'lngtool update --help'.\n"},
      {{"status", "--format", "xml", Good}, 2,
       "lngtool status: error: --format takes text or json, not 'xml'\nTry 'lngtool status --help'.\n"},
      {{"po", "import", Files.Path("a.po")}, 2,
       "lngtool po import: error: -o FILE.lng is needed: the file to write\nTry 'lngtool po import --help'.\n"},
      {{"check", "--format", "json"}, 2, "lngtool check: error: no language file given\nTry 'lngtool check --help'.\n"},
      {{"nonsense"}, 2, "lngtool: error: unknown command 'nonsense'; lngtool --help lists the commands\n"},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Arguments.front() + " " + row.Arguments.back());
    const TToolRun run = RunLngtool(row.Arguments);
    EXPECT_EQ(run.Status, row.Status);
    EXPECT_EQ(run.Err, row.Err);
    EXPECT_EQ(run.Out, "");
  }
}

TEST_F(OneVoiceTest, JsonIsValidWhateverAFileNameHolds) {
  // The byte FF occurs in no valid UTF-8 text, so this name cannot go into JSON as it is. The
  // quotes around the value are there for the warning that check gives below.
  const std::string latin1Name = Files.Write("g\xFF.lng", "[Translations]\nfrmMain.Caption=\"Haupt\"\n");
  // Six plain characters, the JSON escape of U+FFFD, stand where the bad byte was.
  const std::string shown = Files.Path("g\\ufffd.lng");
  const TToolRun status = RunLngtool({"status", "--format", "json", "--template", Template, latin1Name});
  EXPECT_EQ(status.Status, 0) << status.Err;
  EXPECT_NE(status.Out.find("{\"file\": \"" + shown + "\", \"entries\": 1,"), std::string::npos) << status.Out;
  EXPECT_EQ(FindInvalidUtf8(status.Out), std::string::npos);

  const TToolRun check = RunLngtool({"check", "--format", "json", latin1Name, Files.Path("none.lng")});
  EXPECT_EQ(check.Status, 1);
  EXPECT_EQ(check.Err, "");
  EXPECT_EQ(check.Out, "[\n  {\"file\": \"" + shown + "\", \"line\": 2, \"severity\": \"warning\", \"message\": \"the "
                       "reader takes the outer quotes off the value of 'frmMain.Caption', which is 'Haupt'\"},\n"
                       "  {\"file\": \"" + Files.Path("none.lng") + "\", \"line\": 0, \"severity\": \"error\", "
                       "\"message\": \"cannot read the file: it does not exist\"}\n]\n");
}

}  // namespace
}  // namespace VadiLanguage::test
