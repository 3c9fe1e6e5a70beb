/*
 * Checks the small text and path helpers: integer conversion, trimming, paths, identifiers, and
 * comparing and hashing without regard to ASCII case. Most tests compare literal inputs with
 * expected results, while the hash test runs through every byte value at every place of short
 * names. The program path test depends on the name of the test executable.
 */
#include "vadilanguage/core/SysUtils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "vadilanguage/core/Application.h"

#include "vadilanguage/core/Exceptions.h"

namespace VadiLanguage {
namespace {

TEST(StrToIntTest, ConvertsOrRefusesByTheRules) {
  struct Row {
    const char* text;
    bool valid;
    int32_t value;
  };
  // Decimal numbers must fit the signed range, so 2147483648 is refused, one above the maximum.
  // Hexadecimal ones may fill all 32 bits, so $80000000 gives the minimum instead of an error.
  const Row rows[] = {
      {"0", true, 0},
      {"120", true, 120},
      {"+7", true, 7},
      {"-11", true, -11},
      {"   42", true, 42},           // leading spaces are skipped
      {"007", true, 7},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN},
      {"$0000FF", true, 255},
      {"$ff", true, 255},
      {"$FFFFFFFF", true, -1},        // all 32 bits, two's complement
      {"$80000000", true, INT32_MIN},
      {"$00000000FF", true, 255},     // leading zeros do not count against the 32 bits
      {" $10", true, 16},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"$100000000", false, 0},
      {"", false, 0},
      {" ", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"$", false, 0},
      {"-$1", false, 0},              // no sign before '$'
      {"+$1", false, 0},
      {"\t120", false, 0},            // a tab is not a space
      {"12 ", false, 0},              // nothing may follow, not even a blank
      {"12a", false, 0},
      {"1 2", false, 0},
      {"0x10", false, 0},
      {"clRed", false, 0},
      {"$G", false, 0},
      {"- 1", false, 0},
      {"99999999999999999999", false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // The start value is not the result of any row, so a conversion that reports success without
    // storing its number is noticed, even for "0".
    int32_t value = 12345;
    EXPECT_EQ(TryStrToInt(row.text, value), row.valid);
    if (row.valid) {
      EXPECT_EQ(value, row.value);
      EXPECT_EQ(StrToInt(row.text), row.value);
    } else {
      EXPECT_THROW(StrToInt(row.text), EConvertError);
    }
  }
}

TEST(StrToIntTest, MessageQuotesTheTextAsGiven) {
  try {
    StrToInt("\tclRed");
    FAIL() << "no error raised";
  } catch (const EConvertError& error) {
    EXPECT_STREQ(error.what(), "'\tclRed' is not a valid integer value");
  }
}

TEST(TrimTest, RemovesCodesZeroToThirtyTwoFromBothEnds) {
  // The length is given because the text begins with a NUL, which would otherwise end it at once.
  // Its last byte, 0x1F, is 31 and therefore still removed.
  EXPECT_EQ(Trim(std::string("\0\t\r\n a b \x1f", 10)), "a b");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("x"), "x");
  // Where char is signed, 0xC3 is -61, so a plain signed comparison with 32 would wrongly trim it.
  EXPECT_EQ(Trim("\xC3\xA9 "), "\xC3\xA9");  // bytes above 127 are not blanks
}

TEST(ExtractFilePathTest, KeepsEverythingUpToTheLastSlash) {
  EXPECT_EQ(ExtractFilePath("/usr/local/bin/sample"), "/usr/local/bin/");
  EXPECT_EQ(ExtractFilePath("/sample"), "/");
  EXPECT_EQ(ExtractFilePath("sample"), "");
  EXPECT_EQ(ExtractFilePath("dir/"), "dir/");
}

TEST(RunningProgramPathTest, NamesThisProgramsFileAsTheApplicationDoes) {
  const std::string path = RunningProgramPath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  // This is the file name of the built test program, so renaming that program means changing it
  // here and below.
  EXPECT_EQ(std::filesystem::path(path).filename(), "core_tests");
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
  EXPECT_EQ(Application->ExeName(), path);
  // The path part keeps its final slash, so a file name can be appended directly.
  EXPECT_EQ(ExtractFilePath(path) + "core_tests", path);
}

TEST(IsValidIdentTest, LettersDigitsAndUnderscores) {
  EXPECT_TRUE(IsValidIdent("btnClick"));
  EXPECT_TRUE(IsValidIdent("_x1"));
  EXPECT_FALSE(IsValidIdent(""));
  EXPECT_FALSE(IsValidIdent("1abc"));
  EXPECT_FALSE(IsValidIdent("a b"));
  EXPECT_FALSE(IsValidIdent("a.b"));
  EXPECT_FALSE(IsValidIdent("\xC3\xA9"));
}

TEST(TextHashTest, EveryByteHashesAsItsLowerCase) {
  // Each byte value at each place of names up to two words and a bit long, so that every lane of
  // the word-at-a-time folding and the tail are met.
  for (size_t length = 1; length <= 17; ++length) {
    for (size_t place = 0; place < length; ++place) {
      // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
      // loop.
      for (int byte = 0; byte < 256; ++byte) {
        // The filler is an upper-case letter, so the places around the tested byte need folding as
        // well.
        std::string name(length, 'Q');
        name[place] = static_cast<char>(byte);
        SCOPED_TRACE(testing::Message() << "length " << length << ", byte " << byte << " at " << place);
        // Names that differ only in case must share a hash, or a hashed lookup would miss them.
        // ASSERT stops at the first mismatch instead of reporting thousands.
        ASSERT_EQ(TTextHash()(name), TTextHash()(AsciiLowerCase(name)));
      }
    }
  }
  EXPECT_EQ(TTextHash()("frmMain.ToolButton1.Caption"), TTextHash()("FRMMAIN.toolbutton1.CAPTION"));
}

TEST(SameTextTest, IgnoresAsciiCaseOnly) {
  EXPECT_TRUE(SameText("frmMain", "FRMMAIN"));
  EXPECT_FALSE(SameText("frmMain", "frmMai"));
  // The second bytes, A9 and 89, differ by 0x20 just as ASCII cases do, so folding that bit in
  // every byte would wrongly make them equal.
  EXPECT_FALSE(SameText("\xC3\xA9", "\xC3\x89"));  // é and É differ outside ASCII
}

}  // namespace
}  // namespace VadiLanguage
