/*
 * Checks what the status command counts, how it prints that as a table and as JSON, and which exit
 * status its two minimums lead to. The fixture writes a template of four keys and two files to
 * measure against it, and the tests expect the exact output, built from the paths of those files.
 * Status 1 stands for a file that is unreadable or below a minimum, 2 for a mistake in the command
 * line.
 */
#include <gtest/gtest.h>

#include "RunLngtool.h"
#include "support/TempDir.h"

namespace VadiLanguage::test {

using namespace lngtool;
namespace {

using VadiLanguage::test::TTempDir;

class StatusCommandTest : public ::testing::Test {
 protected:
  // In the German file a and d differ from the template (2 translated) and b equals it (1
  // identical). The line for c is commented out, so c counts as missing and not as under review,
  // and old is obsolete because the template lacks it. Done is translated plus identical: (2 + 1)
  // / 4 = 75%.
  StatusCommandTest() {
    TemplatePath = Files.Write("template.lng", "[Translations]\na=A\nb=B\nc=C\n[Custom]\nd=D\n");
    German = Files.Write("german.lng", "[Translations]\na=Ä\nb=B\n;? c=C\nold=x\n[Custom]\nd=Dee\n");
    English = Files.Write("english.lng", "[Translations]\na=A\nb=B\nc=C\n[Custom]\nd=D\n");
  }
  TTempDir Files;
  std::string TemplatePath, German, English;
};

TEST_F(StatusCommandTest, ATableRowPerFile) {
  const TToolRun run = RunLngtool({"status", "--template", TemplatePath, German, English});
  EXPECT_EQ(run.Status, 0) << run.Err;
  const std::string g = German;
  // The first column is as wide as the longest path, here the English one; a German path longer
  // than that would make this subtraction wrap around.
  const std::string pad(English.size() - g.size(), ' ');
  EXPECT_EQ(run.Out, "file" + std::string(English.size() - 4, ' ') +
                         "     entries  translated   identical      review      errors     missing    obsolete    done\n" + g + pad +
                         "           4           2           1           0           0           1           1   75.0%\n" + English +
                         "           4           0           4           0           0           0           0  100.0%\n");
}

TEST_F(StatusCommandTest, JsonAndTheMinimum) {
  const TToolRun run = RunLngtool({"status", "--format=json", "--min", "80", "--template", TemplatePath, German, English});
  // German's 75% is below 80, which changes the status only: both files are still printed in full.
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Out, "[\n  {\"file\": \"" + German +
                         "\", \"entries\": 4, \"translated\": 2, \"identical\": 1, \"review\": 0, \"errors\": 0, \"missing\": 1, \"obsolete\": 1, "
                         "\"done\": 75.0},\n  {\"file\": \"" + English +
                         "\", \"entries\": 4, \"translated\": 0, \"identical\": 4, \"review\": 0, \"errors\": 0, \"missing\": 0, \"obsolete\": 0, "
                         "\"done\": 100.0}\n]\n");
  EXPECT_EQ(run.Err, German + ": error: 75.0% done, below --min 80.0%\n");
  // The minimum itself is enough: 75.0 passes --min 75.
  EXPECT_EQ(RunLngtool({"status", "--min", "75", "--template", TemplatePath, German}).Status, 0);
}

// A copy of the template is all done but nothing of it translated: --min-translated tells them apart.
TEST_F(StatusCommandTest, TheMinimumOfTranslatedKeys) {
  // All four English texts equal the template, so 100% is done and passes --min, while 0 of 4 are
  // translated.
  const TToolRun copy = RunLngtool({"status", "--min", "100", "--min-translated", "50", "--template", TemplatePath, English});
  EXPECT_EQ(copy.Status, 1);
  EXPECT_EQ(copy.Err, English + ": error: 0.0% translated, below --min-translated 50.0%\n");
  EXPECT_EQ(RunLngtool({"status", "--min-translated", "50", "--template", TemplatePath, German}).Status, 0);
  // German has 2 of 4 translated, exactly 50%; a minimum with a decimal place is compared as such
  // and not rounded down to 50.
  const TToolRun german = RunLngtool({"status", "--min-translated", "50.1", "--template", TemplatePath, German});
  EXPECT_EQ(german.Status, 1);
  EXPECT_EQ(german.Err, German + ": error: 50.0% translated, below --min-translated 50.1%\n");
}

TEST_F(StatusCommandTest, MistakesOfTheCommandLineAndUnreadableFiles) {
  // In turn: no template, no file to count, a percentage above 100, one that is no number, one
  // below 0, and an unknown format.
  const std::vector<std::vector<std::string>> usage = {
      {"status", German},
      {"status", "--template", TemplatePath},
      {"status", "--template", TemplatePath, "--min", "101", German},
      {"status", "--template", TemplatePath, "--min", "ten", German},
      {"status", "--template", TemplatePath, "--min-translated", "-1", German},
      {"status", "--template", TemplatePath, "--format", "xml", German},
  };
  for (const std::vector<std::string>& arguments : usage) {
    SCOPED_TRACE(arguments.back());
    const TToolRun run = RunLngtool(arguments);
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("Try 'lngtool status --help'"), std::string::npos) << run.Err;
  }
  const TToolRun missing = RunLngtool({"status", "--template", TemplatePath, Files.Path("none.lng"), English});
  EXPECT_EQ(missing.Status, 1);
  EXPECT_EQ(missing.Err, Files.Path("none.lng") + ": error: cannot read the file: it does not exist\n");
  EXPECT_NE(missing.Out.find(English), std::string::npos) << "the readable file is still counted";
  // Without a template there is nothing to count against, so this ends in an error although the
  // language file is readable.
  const TToolRun noTemplate = RunLngtool({"status", "--template", Files.Path("none.lng"), English});
  EXPECT_EQ(noTemplate.Status, 1);
  EXPECT_EQ(noTemplate.Err, Files.Path("none.lng") + ": error: cannot read the file: it does not exist\n");
}

}  // namespace
}  // namespace VadiLanguage::test
