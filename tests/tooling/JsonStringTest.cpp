#include "vadilanguage/tooling/JsonString.h"

#include <gtest/gtest.h>

#include <string>

#include "vadilanguage/core/FileText.h"

namespace VadiLanguage {
namespace {

TEST(JsonStringTest, EscapesWhatJsonNeedsAndReplacesBytesThatAreNotUtf8) {
  struct Row {
    std::string text;
    std::string json;
  };
  const Row rows[] = {
      {"", "\"\""},
      {"german.lng", "\"german.lng\""},
      {"say \"hi\" \\ back", "\"say \\\"hi\\\" \\\\ back\""},
      {"tab\tline\nreturn\r", "\"tab\\tline\\nreturn\\r\""},
      {std::string("nul\0bell\x07" "esc\x1b" "del\x7f", 17), "\"nul\\u0000bell\\u0007esc\\u001bdel\x7f\""},
      {"Gr\xC3\xB6\xC3\x9F" "e \xF0\x9F\x98\x80", "\"Gr\xC3\xB6\xC3\x9F" "e \xF0\x9F\x98\x80\""},  // kept as it is
      {"g\xFF.lng", "\"g\\ufffd.lng\""},                       // Latin-1 in a file name
      {"\xC0\xAF", "\"\\ufffd\\ufffd\""},                      // an overlong '/', byte by byte
      {"a\xED\xA0\x80", "\"a\\ufffd\\ufffd\\ufffd\""},         // a surrogate
      {"ok\xE2\x82", "\"ok\\ufffd\\ufffd\""},                  // cut at the end
      {"\x80\"\xC3\xA9", "\"\\ufffd\\\"\xC3\xA9\""},           // a stray continuation byte, then text
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const std::string json = JsonString(row.text);
    EXPECT_EQ(json, row.json);
    EXPECT_EQ(FindInvalidUtf8(json), std::string::npos);
    std::string appended = "[";
    AppendJsonString(appended, row.text);
    EXPECT_EQ(appended, "[" + row.json);
  }
}

}  // namespace
}  // namespace VadiLanguage
