/*
 * Checks pseudo-translation at two levels: PseudoText on single strings, and the tool's pseudo
 * command on files in a temporary folder. The string tests compare exact results and character
 * counts. The command tests write a template, run the tool through RunLngtool, parse the file it
 * produced, then hand that file to the check command, so writer and checker have to agree. Runs
 * that must be refused are tested by status, message and the absence of an output file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "RunLngtool.h"
#include "support/TempDir.h"
#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/translator/MessageFormat.h"
#include "vadilanguage/tooling/PseudoLanguage.h"

namespace VadiLanguage::test {
namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Counts UTF-8 code points by skipping continuation bytes, whose top two bits are 10. "Ş" takes
// two bytes, C5 9E, and counts once, so accented output can be compared with plain input by
// length.
size_t Characters(std::string_view text) {
  size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

TEST(PseudoTextTest, ChangesTheLettersAndKeepsWhatTheProgramReads) {
  struct TRow {
    const char* Text;
    const char* Pseudo;
  };
  // The padding in these rows fits 35 percent rounded up, counted per line in characters, not
  // bytes. "{0} files copied to {1}" has 23 characters, 8.05 becomes 9, hence " one two " with its
  // closing space. "Größe" has 5 characters, 1.75 becomes 2, hence " o".
  const TRow rows[] = {
      {"Save", "[Şȧṽḗ o]"},
      {"&File", "[&Fīŀḗ o]"},                  // the accelerator's letter stays the one to press
      {"Salt && pepper", "[Şȧŀŧ && ƥḗƥƥḗř one ]"},
      {"{0} files copied to {1}", "[{0} ƒīŀḗş ƈǿƥīḗḓ ŧǿ {1} one two ]"},
      {"{0:>8} and {{braces}}", "[{0:>8} ȧƞḓ {{ƀřȧƈḗş}} one two]"},
      {"Tab~stop", "[Ŧȧƀ~şŧǿƥ on]"},
      {"Standard|Express", "[Şŧȧƞḓȧřḓ on]|[Ḗẋƥřḗşş on]"},  // each line of a list a text of its own
      {"Visit https://example.com/a now", "[Ṽīşīŧ https://example.com/a ƞǿẇ one two th]"},
      {"Größe", "[Ɠřößḗ o]"},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Text);
    EXPECT_EQ(PseudoText(row.Text, {}), row.Pseudo);
  }
}

TEST(PseudoTextTest, MakesEachTextLongerByTheShareAsked) {
  const std::string text = "Create a new file from the template";
  for (const int expansion : {0, 30, 35, 40, 100}) {
    SCOPED_TRACE(expansion);
    const std::string pseudo = PseudoText(text, {.Expansion = expansion});
    // Adding 99 before the division rounds up: 35 characters at 30 percent give 1149 / 100 = 11,
    // so 48 with the brackets. Using size() as the character count holds only while the text is
    // pure ASCII.
    const size_t extra = (text.size() * static_cast<size_t>(expansion) + 99) / 100;
    EXPECT_EQ(Characters(pseudo), text.size() + extra + 2);  // and the two brackets
  }
  // Right to left: each line wrapped in the override marks, the brackets inside them.
  EXPECT_EQ(PseudoText("Yes|No", {.RightToLeft = true}), "\u202E[Ẏḗş o]\u202C|\u202E[Ƞǿ ]\u202C");
}

TEST(PseudoCommandTest, WritesAFileEveryKeyOfTheTemplateIsIn) {
  TTempDir files;
  const std::string templateFile = files.Write("template.lng",
                                               "[Translations]\n"
                                               "; Main.dfm: frmMain\n"
                                               "frmMain.Caption=Main window\n"
                                               "frmMain.btnOpen.Caption=&Open\n"
                                               "frmMain.cbWay.Items=Post|Pick up\n"
                                               "OrderWindow.actionQuit.shortcut=Ctrl+Q\n"
                                               "[Custom]\n"
                                               "Copied={0} files copied to {1}\n"
                                               "Built=\n"
                                               "Files[one]={0} file\n"
                                               "Files[other]={0} files\n");
  struct TRow {
    std::vector<std::string> Options;
    const char* Code;
    std::vector<std::string> Plurals;  // the forms the language needs
  };
  // The template has only the one and other forms of Files. The second row therefore shows that
  // the command adds the forms the target language needs, not just those it finds.
  const TRow rows[] = {
      {{}, "en-XA", {"one", "other"}},
      {{"--rtl"}, "ar-XB", {"zero", "one", "two", "few", "many", "other"}},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Code);
    // One output file per language code, so the second run does not overwrite the first and the
    // last check can still open ar-XB.lng by name.
    const std::string output = files.Path(std::string(row.Code) + ".lng");
    std::vector<std::string> arguments{"pseudo", "--template", templateFile, "-o", output};
    arguments.insert(arguments.end(), row.Options.begin(), row.Options.end());
    const TToolRun run = RunLngtool(arguments);
    // Fatal on purpose: after a failed run there may be no file, and the lookups below follow the
    // returned pointers directly.
    ASSERT_EQ(run.Status, 0) << run.Err;
    const TIniDocument document(Read(output));
    EXPECT_EQ(TIniDocument::WithoutOuterQuotes(document.FindSection("Language")->Find("Code")->Value), row.Code);
    const TIniDocument::TSection* translations = document.FindSection("Translations");
    ASSERT_NE(translations, nullptr);
    // Three of the template's four entries remain, as the shortcut is left out.
    EXPECT_EQ(translations->Entries.size(), 3u);
    EXPECT_EQ(translations->Find("OrderWindow.actionQuit.shortcut"), nullptr);  // a key sequence, no prose
    const TIniDocument::TSection* custom = document.FindSection("Custom");
    EXPECT_EQ(custom->Find("Built"), nullptr);  // the program makes that text
    // Both placeholders have to survive with their numbers, or the program could not fill in the
    // message.
    EXPECT_EQ(MessageArguments(TIniDocument::WithoutOuterQuotes(custom->Find("Copied")->Value)), (std::vector<size_t>{0, 1}));
    for (const std::string& category : row.Plurals) EXPECT_NE(custom->Find("Files[" + category + "]"), nullptr) << category;

    // The file passes the check against its template, plural forms and placeholders included.
    const TToolRun check = RunLngtool({"check", "--template", templateFile, output});
    EXPECT_EQ(check.Status, 0) << check.Err;
    // Status 0 alone would not show a message printed by a passing check, so the error stream has
    // to be empty too.
    EXPECT_EQ(check.Err, "");
  }
  EXPECT_NE(Read(files.Path("ar-XB.lng")).find("Direction=RightToLeft"), std::string::npos);
}

// Wrong or missing arguments end with status 2, files that cannot be read or written with status
// 1. Each message has to name the option or file concerned.
TEST(PseudoCommandTest, RefusesWhatItCannotActOn) {
  TTempDir files;
  const std::string templateFile = files.Write("template.lng", "[Translations]\nfrmMain.Caption=Main\n");
  struct TRow {
    std::vector<std::string> Arguments;
    int Status;
    const char* Said;
  };
  const TRow rows[] = {
      {{"pseudo", "--template", templateFile}, 2, "-o FILE.lng is needed"},
      {{"pseudo", "--template", templateFile, "--expand", "lots", "-o", files.Path("x.lng")}, 2, "--expand takes a percentage"},
      {{"pseudo", "--template", templateFile, "--expand", "400", "-o", files.Path("x.lng")}, 2, "--expand takes a percentage"},
      {{"pseudo", "-o", files.Path("x.lng")}, 2, "--template"},
      {{"pseudo", "--template", files.Path("none.lng"), "-o", files.Path("x.lng")}, 1, "none.lng"},
      {{"pseudo", "--template", templateFile, "-o", files.Path("no/such/folder/x.lng")}, 1, "x.lng"},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Said);
    const TToolRun run = RunLngtool(row.Arguments);
    EXPECT_EQ(run.Status, row.Status);
    // Looks for a part of the message only, so the wording around it may change without breaking
    // the test.
    EXPECT_NE(run.Err.find(row.Said), std::string::npos) << run.Err;
  }
  // Four of the rows name this path as their output, so one check after the loop covers them: a
  // refused run leaves no file there.
  EXPECT_FALSE(std::ifstream(files.Path("x.lng")).good());
}

}  // namespace
}  // namespace VadiLanguage::test
