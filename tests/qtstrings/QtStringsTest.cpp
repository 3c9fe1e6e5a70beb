#include "vadilanguage/qtstrings/QtStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace VadiLanguage::test {
namespace {

TEST(QtStringsTest, UTF8ToQtAndBack) {
  using namespace std::string_view_literals;
  struct Row {
    std::string_view utf8;
    std::u16string_view utf16;
    std::string_view back;  // what comes back from Qt
  };
  const Row rows[] = {
      {""sv, u""sv, ""sv},
      {"plain"sv, u"plain"sv, "plain"sv},
      {"Grün"sv, u"Grün"sv, "Grün"sv},
      {"Метка"sv, u"Метка"sv, "Метка"sv},
      {"日本語"sv, u"日本語"sv, "日本語"sv},
      {"a😀b"sv, u"a\U0001F600b"sv, "a😀b"sv},  // beyond the first plane: two UTF-16 units
      {"a\0b"sv, u"a\0b"sv, "a\0b"sv},          // a NUL byte is a character like any other
      {"tab\tend"sv, u"tab\tend"sv, "tab\tend"sv},
      {"bad\xFF"sv, u"bad\uFFFD"sv, "bad\xEF\xBF\xBD"sv},  // not UTF-8: the replacement character
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.utf8));
    const QString text = ToQString(row.utf8);
    EXPECT_EQ(text, QString::fromUtf16(row.utf16.data(), static_cast<qsizetype>(row.utf16.size())));
    EXPECT_EQ(FromQString(text), row.back);
  }
}

}  // namespace
}  // namespace VadiLanguage::test
