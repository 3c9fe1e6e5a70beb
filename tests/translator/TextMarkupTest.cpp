/*
 * Checks MarkupProblem, which holds a translation against the designed text it replaces. The
 * result is empty when the translation may stand, and otherwise a sentence that names an offending
 * tag or address. A table pairs translations with designed texts, first mostly ones without links
 * and then ones that have them, and a single loop compares the results.
 */
#include <gtest/gtest.h>

#include <string>

#include "vadilanguage/translator/TextMarkup.h"

namespace VadiLanguage::test {
namespace {

TEST(TextMarkupTest, ATranslationMayNotAddMarkupOrLinksItsDesignedTextLacks) {
  struct Row {
    const char* translation;
    const char* designed;
    const char* problem;  // the start of what is wrong after "the text "; empty when nothing is
  };
  const Row rows[] = {
      {"Passwort eingeben", "Enter the password", ""},
      {"Drücken Sie <Enter> oder <Strg+C>", "Press <Enter> or <Ctrl+C>", ""},  // no elements
      {"a < b und c > d", "a < b and c > d", ""},
      {"<b>Fett</b>", "Bold", "adds rich-text markup ('<b>')"},
      {"Passwort <a href=\"file:///etc/shadow\">eingeben</a>", "Enter the password", "adds rich-text markup ('<a>')"},
      {"<IMG SRC=x>", "Picture", "adds rich-text markup ('<img>')"},
      {"x</p>", "x", "adds rich-text markup ('</p>')"},
      {"<!-- unsichtbar -->Name", "Name", "adds rich-text markup ('<!--')"},
      {"<i>Kursiv</i>", "<b>Bold</b>", ""},
      {"[Hilfe](https://example.com/de)", "Help", "adds a link ('https://example.com/de')"},
      {"Siehe <file:///etc/passwd>", "See the manual", "adds a link ('file:///etc/passwd')"},
      // Where the designed text has links: http and https addresses, or its own.
      {"<a href=\"https://example.com/de/\">Hilfe</a>", "<a href=\"https://example.com/\">Help</a>", ""},
      {"<a href='HTTP://EXAMPLE.COM/'>Hilfe</a>", "<a href=\"https://example.com/\">Help</a>", ""},
      {"<a href=mailto:team@example.com>Schreiben</a>", "<a href=\"mailto:team@example.com\">Write</a>", ""},
      {"<a href=\"file:///etc/shadow\">Hilfe</a>", "<a href=\"https://example.com/\">Help</a>",
       "links to 'file:///etc/shadow'"},
      {"<a href=\"&#102;ile:///etc\">Hilfe</a>", "<a href=\"https://example.com/\">Help</a>", "links to '&#102;ile:///etc'"},
      {"<a href=\"javascript:alert(1)\">Hilfe</a>", "<a href=\"https://example.com/\">Help</a>",
       "links to 'javascript:alert(1)'"},
      {"<a href=\"https://example.com/\"><img src=\"/etc/passwd\"></a>", "<a href=\"https://example.com/\">Help</a>",
       "links to '/etc/passwd'"},
      {"<span style=\"background-image: url('qrc:/secret.png')\">x</span>", "<a href=\"https://example.com/\">x</a>",
       "links to 'qrc:/secret.png'"},
      {"<table background=\"/tmp/x.png\"><tr><td>x</td></tr></table>", "<a href=\"https://a.example/\">x</a>",
       "links to '/tmp/x.png'"},
      {"[Hilfe](help.html)", "[Help](https://example.com/)", "links to 'help.html'"},
      {"<a href=\"https://\">x</a>", "<a href=\"https://example.com/\">x</a>", "links to 'https://'"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.translation);
    const std::string problem = MarkupProblem(row.translation, row.designed);
    // rfind with position 0 can match only at the very start, so it returns 0 for a prefix and
    // npos otherwise. The rows therefore give just the beginning of the message, and the rest of
    // its wording is left open.
    if (*row.problem == '\0') EXPECT_EQ(problem, "");
    else EXPECT_EQ(problem.rfind(std::string("the text ") + row.problem, 0), 0u) << problem;
  }
}

}  // namespace
}  // namespace VadiLanguage::test
