#include "vadilanguage/tooling/IniWriter.h"

#include <gtest/gtest.h>

#include <string>

#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/tooling/TextSections.h"

namespace VadiLanguage {
namespace {

// What the reader gives back for the value written after "key=".
std::string ReadBack(const std::string& value) {
  const TIniDocument document("[Custom]\nkey=" + value + "\n");
  const TIniDocument::TEntry* entry = document.FindSection("Custom")->Find("key");
  return entry == nullptr ? "(no entry)" : std::string(TextOf(*entry));
}

TEST(IniWriterTest, AValueIsQuotedExactlyWhereTheReaderWouldChangeIt) {
  struct Row {
    std::string text;
    std::string value;  // as written after "key="
  };
  const Row rows[] = {
      {"Open", "Open"},
      {"", ""},
      {"a=b; c", "a=b; c"},
      {"say \"hi\"", "say \"hi\""},      // quotes inside stay as they are
      {"\"", "\""},                      // one quote is no pair
      {" px", "\" px\""},                // a suffix: the blank must stay
      {"OK ", "\"OK \""},
      {"\tTab", "\"\tTab\""},            // a tab is a blank to the reader
      {"\"About\"", "\"\"About\"\""},    // a text's own outer quotes
      {"'x'", "\"'x'\""},
      {" \"a\" ", "\" \"a\" \""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(IniValue(row.text), row.value);
    EXPECT_EQ(NeedsQuotes(row.text), row.value != row.text);
    EXPECT_EQ(ReadBack(IniValue(row.text)), row.text);
  }
}

TEST(IniWriterTest, TheLinesOfAFileWithItsLineEnd) {
  TIniWriter writer("\r\n");
  writer.Comment("A template\n\nof two paragraphs\n");
  writer.Section("Translations");
  writer.Entry("frmMain.Caption", " Main ");
  writer.MarkedEntry(MissingMark, "frmMain.btnOpen.Caption", "Open");
  writer.Section("Custom");
  writer.BlankLine();
  writer.Section("Language");
  writer.Comment("");
  EXPECT_EQ(writer.Text(),
            "; A template\r\n;\r\n; of two paragraphs\r\n\r\n[Translations]\r\nfrmMain.Caption=\" Main \"\r\n"
            ";? frmMain.btnOpen.Caption=Open\r\n\r\n[Custom]\r\n\r\n[Language]\r\n");
  EXPECT_EQ(MarkedLine(ObsoleteMark, "[Custom]"), ";~ [Custom]");

  TIniWriter first;
  first.Section("Custom");
  EXPECT_EQ(first.Text(), "[Custom]\n") << "a section that opens the text has no blank line before it";
}

}  // namespace
}  // namespace VadiLanguage
