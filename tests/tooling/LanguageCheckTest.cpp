/*
 * Checks the warnings CheckLanguageFile gives when a translation was made from another designed
 * text than the template has now. Each row is a small language file compared with one shared
 * template, and the findings must match in number, order, line and start of message.
 */
#include "vadilanguage/tooling/LanguageCheck.h"

#include <gtest/gtest.h>

#include "vadilanguage/core/IniDocument.h"

namespace VadiLanguage {
namespace {

struct TExpected {
  uint32_t Line;
  std::string Message;  // its start
};

// Parses both texts and runs the check with only the template set.
void ExpectFindings(const std::string& text, const std::string& templateText, const std::vector<TExpected>& expected) {
  const TIniDocument document(text);
  const TIniDocument templateFile(templateText);
  TFindings findings;
  CheckLanguageFile("de.lng", document, {.Template = &templateFile}, findings);
  // Ends the helper when the number differs, as the loop indexes both lists.
  ASSERT_EQ(findings.All().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const TFinding& finding = findings.All()[i];
    EXPECT_EQ(finding.Line, expected[i].Line) << finding.Message;
    EXPECT_EQ(finding.Severity, TFinding::TSeverity::Warning) << finding.Message;
    // rfind from position 0 can match only at the start, so this tests a prefix and the rest of
    // the message may change freely.
    EXPECT_EQ(finding.Message.rfind(expected[i].Message, 0), 0u) << finding.Message;
  }
}

TEST(LanguageCheckTest, WarnsOfTranslationsMadeFromAnotherDesignedText) {
  const std::string designed = "[Translations]\nfrmMain.btnNew.Caption=Create a new file\n[Custom]\nGreeting=Hello\n";
  struct Row {
    const char* name;
    std::string file;
    std::vector<TExpected> expected;
  };
  const Row rows[] = {
      {"records of today's texts, no marks", "[Translations]\n;= Create a new file\nfrmMain.btnNew.Caption=Neu\n[Custom]\n;= Hello\nGreeting=Hallo\n", {}},
      {"no records at all", "[Translations]\nfrmMain.btnNew.Caption=Neu\n", {}},
      {"a record of an older text, before update marked it",
       "[Translations]\n;= Create new file\nfrmMain.btnNew.Caption=Neu\n",
       {{3, "'frmMain.btnNew.Caption': the designed text changed from 'Create new file' to 'Create a new file'"}}},
      {"marked for review, with the text it was made from and without",
       "[Translations]\n;! Create new file\n;= Create a new file\nfrmMain.btnNew.Caption=Neu\n[Custom]\n;!\nGreeting=Hallo\n",
       {{4, "'frmMain.btnNew.Caption' is marked for review: its translation was made from 'Create new file', the designed "
            "text is 'Create a new file'"},
        {7, "'Greeting' is marked for review: its translation was made from a designed text not known"}}},
      {"an empty value and a ';?' line are no translations to review",
       "[Translations]\n;! Old\nfrmMain.btnNew.Caption=\n[Custom]\n;= Old\n;? Greeting=Hello\n",
       {{3, "'frmMain.btnNew.Caption' has an empty value"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectFindings(row.file, designed, row.expected);
  }
}

}  // namespace
}  // namespace VadiLanguage
