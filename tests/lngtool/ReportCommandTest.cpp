/*
 * Runs the tool's report command on small language files and inspects the HTML pages it writes.
 * The fixture supplies a temporary folder and a shared template; each test adds its own language
 * files, runs the command through RunLngtool and searches the page as text. One test follows keys
 * from the template through their state, findings and outlined controls, the other shows that
 * failing files do not stop the rest.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "RunLngtool.h"
#include "support/TempDir.h"
#include "support/VisualTestSupport.h"
#include "vadilanguage/visual/VisualClasses.h"

namespace VadiLanguage::test {
namespace {

// DEMO_DIR has to be a string literal set by the build, since it is joined to the file name at
// compile time.
const std::string DemoForm = DEMO_DIR "/Main.dfm";

// Gives an empty string when the file cannot be opened, so a missing page shows up as failed
// searches and not as an exception.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The state class of a key's row in the table in the template's order.
std::string RowState(const std::string& html, const std::string& key) {
  // Dots in the key are escaped to match only themselves: frmMain.Caption becomes
  // frmMain\.Caption. Other characters special to a regular expression are not, so pass only keys
  // without them.
  const std::regex row("<tr class=\"s-([a-z-]+)\" id=\"key-" + std::regex_replace(key, std::regex("\\."), "\\.") + "\">");
  std::smatch match;
  // The fallback text can never equal a state, as the pattern allows only small letters and
  // hyphens there. A failed comparison then tells a missing row from a wrong state.
  return std::regex_search(html, match, row) ? match[1].str() : "(no row)";
}

// GoogleTest builds a new fixture for each test, so each gets its own folder and template, and the
// registration in the constructor runs once per test.
class ReportCommandTest : public ::testing::Test {
 protected:
  ReportCommandTest() {
    RegisterVisualClasses();
    ProcessEvents();
  }
  // Must stay declared before Template, whose initializer calls Files.Write; members are
  // initialized in the order of declaration.
  TTempDir Files;
  const std::string Template = Files.Write("template.lng",
                                           "[Translations]\n"
                                           "frmMain.Caption=Sample demo for VadiLanguage component\n"
                                           "frmMain.btnClick.Caption=Click button\n"
                                           "frmMain.rbEnglish.Caption=English language\n"
                                           "frmMain.rbGerman.Caption=German language\n"
                                           "frmMain.File1.Caption=File\n"
                                           "[Custom]\n"
                                           "MessageText=You clicked on button\n");
};

TEST_F(ReportCommandTest, EachKeyInItsStateWithItsFindingsAndItsControlOutlined) {
  const std::string file = Files.Write("german.lng",
                                       "[Language]\nCode=de\n"
                                       "[Translations]\n"
                                       "frmMain.Caption=Beispiel <&> \"Programm\"\n"
                                       "frmMain.btnClick.Caption=Hier klicken, um fortzufahren und noch viel mehr\n"
                                       "frmMain.rbEnglish.Caption=English language\n"
                                       "frmMain.Color=clRed\n"
                                       "[Custom]\n"
                                       "MessageText=Sie haben geklickt.\n");
  const std::string folder = Files.Path("report");
  const TToolRun run = RunLngtool({"report", "--template", Template, "--forms", DemoForm, "-o", folder, file});
  ASSERT_EQ(run.Status, 0) << run.Err;
  // The page takes its name from the language file, german.lng giving german.html, and its path is
  // all the command prints.
  EXPECT_EQ(run.Out, folder + "/german.html\n");
  const std::string html = Read(folder + "/german.html");

  // Static: nothing runs and nothing comes from elsewhere.
  EXPECT_NE(html.find("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src data:;"),
            std::string::npos);
  // The searches for absent text would also succeed on an empty page; the ones for present text
  // around them prove that the page was read.
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("<link"), std::string::npos);
  // Catches addresses with http, https or just two slashes, while data: images and # links within
  // the page pass.
  EXPECT_EQ(std::regex_search(html, std::regex("(src|href)=\"(https?:)?//")), false);
  EXPECT_NE(html.find("<html lang=\"de\">"), std::string::npos);

  struct TRow {
    const char* Key;
    const char* State;
  };
  // How the input leads to each state: rbEnglish repeats the template's text, rbGerman is not in
  // the file, and btnClick has a text too long for its button. Color is not in the template, yet
  // gets a row because its value is in error.
  const TRow rows[] = {
      {"frmMain.Caption", "translated"},           {"frmMain.btnClick.Caption", "does-not-fit"},
      {"frmMain.rbEnglish.Caption", "identical"},  {"frmMain.rbGerman.Caption", "missing"},
      {"frmMain.Color", "error"},                  {"MessageText", "translated"},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Key);
    EXPECT_EQ(RowState(html, row.Key), row.State);
  }
  // Texts are escaped; the findings are check's.
  EXPECT_NE(html.find("Beispiel &lt;&amp;&gt; &quot;Programm&quot;"), std::string::npos);
  EXPECT_NE(html.find("frmMain.Color: &#39;clRed&#39; is not a valid integer value"), std::string::npos);
  EXPECT_NE(html.find("the button has 177 px"), std::string::npos);
  // Each shown control of a key of the table is outlined in its state's colour, linked to its row.
  EXPECT_NE(html.find("<a class=\"outline s-does-not-fit\" href=\"#key-frmMain.btnClick.Caption\""), std::string::npos);
  // The link target is the same id that RowState looks for, so outline and table row have to use
  // the key in one form.
  EXPECT_NE(html.find("<a class=\"outline s-missing\" href=\"#key-frmMain.rbGerman.Caption\""), std::string::npos);
  EXPECT_NE(html.find("<a class=\"outline s-missing\" href=\"#key-frmMain.File1.Caption\""), std::string::npos);
  EXPECT_NE(html.find("<a class=\"outline s-translated\" href=\"#key-frmMain.Caption\""), std::string::npos);
  EXPECT_NE(html.find("<img src=\"data:image/png;base64,"), std::string::npos);
  // Three orders of one table.
  for (const char* id : {"by-state", "by-key", "by-form"}) EXPECT_NE(html.find(std::string("id=\"") + id + "\""), std::string::npos);
}

TEST_F(ReportCommandTest, AFileThatCannotBeReadIsSaidAndTheOthersAreWritten) {
  const std::string good = Files.Write("french.lng", "[Translations]\nfrmMain.Caption=Démo\n");
  const std::string blocked = Files.Write("german.lng", "[Translations]\nfrmMain.Caption=Demo\n");
  const std::string folder = Files.Path("report");
  // A folder where german's page would go: that page cannot be written.
  std::filesystem::create_directories(folder + "/german.html");
  // The good file comes last on purpose: its page can only appear if the command goes on after
  // both an unreadable input and an unwritable page.
  const TToolRun run = RunLngtool({"report", "--template", Template, "-o", folder, Files.Path("none.lng"), blocked, good});
  EXPECT_EQ(run.Status, 1);
  // An input that cannot be read is reported under its own path, a page that cannot be written
  // under the page's path.
  EXPECT_NE(run.Err.find(Files.Path("none.lng") + ": error: "), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find(folder + "/german.html: error: "), std::string::npos) << run.Err;
  // The folder standing in the way has to be left as it was, neither replaced nor filled.
  EXPECT_TRUE(std::filesystem::is_empty(folder + "/german.html"));
  const std::string html = Read(folder + "/french.html");
  EXPECT_EQ(RowState(html, "frmMain.Caption"), "translated");
  EXPECT_EQ(html.find("<img"), std::string::npos);  // no forms, no pictures
}

}  // namespace
}  // namespace VadiLanguage::test
