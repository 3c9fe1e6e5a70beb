/*
 * Checks the lexer that cuts form descriptions into tokens: kinds, texts, line numbers, decoded
 * strings and error messages. The tests run whole texts through one helper, which drains the lexer
 * into a vector, and compare the result with tables of expected rows. Malformed text leaves the
 * helper as an EReadError, whose message must name the file and the line.
 */
#include "vadilanguage/core/form/FormLexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vadilanguage/core/form/ReadError.h"

namespace VadiLanguage {
namespace {

// The lexer stands on its first token once constructed, so the loop copies before it advances. The
// end marker is not stored, and an error thrown on the way discards the tokens gathered so far.
std::vector<TFormToken> Tokens(std::string_view text) {
  TFormLexer lexer(text, "Main.dfm");
  std::vector<TFormToken> tokens;
  while (lexer.Token().Kind != TFormTokenKind::EndOfText) {
    tokens.push_back(lexer.Token());
    lexer.Next();
  }
  return tokens;
}

TEST(FormLexerTest, CutsTextIntoTokensWithTheirLines) {
  const std::vector<TFormToken> tokens = Tokens("Font.Height = -11\n  Left=$0F 12x -2.5e-3 +7\n\n[a,b] ()");
  struct Expected {
    TFormTokenKind kind;
    const char* text;
    int line;
  };
  const Expected expected[] = {
      {TFormTokenKind::Identifier, "Font", 1},  {TFormTokenKind::Symbol, ".", 1},
      {TFormTokenKind::Identifier, "Height", 1}, {TFormTokenKind::Symbol, "=", 1},
      {TFormTokenKind::Integer, "-11", 1},       {TFormTokenKind::Identifier, "Left", 2},
      {TFormTokenKind::Symbol, "=", 2},          {TFormTokenKind::Integer, "$0F", 2},
      // Letters after the digits stay in the number, so that the conversion refuses it whole.
      {TFormTokenKind::Integer, "12x", 2},       {TFormTokenKind::Float, "-2.5e-3", 2},
      {TFormTokenKind::Integer, "+7", 2},        {TFormTokenKind::Symbol, "[", 4},
      {TFormTokenKind::Identifier, "a", 4},      {TFormTokenKind::Symbol, ",", 4},
      {TFormTokenKind::Identifier, "b", 4},      {TFormTokenKind::Symbol, "]", 4},
      {TFormTokenKind::Symbol, "(", 4},          {TFormTokenKind::Symbol, ")", 4},
  };
  // Has to stop the test on a mismatch, because the loop below uses the token index on the
  // expected array.
  ASSERT_EQ(tokens.size(), std::size(expected));
  for (size_t i = 0; i < tokens.size(); ++i) {
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(tokens[i].Kind, expected[i].kind);
    EXPECT_EQ(tokens[i].Text, expected[i].text);
    EXPECT_EQ(tokens[i].Line, expected[i].line);
  }
}

TEST(FormLexerTest, CountsLinesAtEveryKindOfLineEnd) {
  for (const char* lineEnd : {"\n", "\r", "\r\n"}) {
    SCOPED_TRACE(testing::PrintToString(lineEnd));
    const std::string text = std::string("a") + lineEnd + "b" + lineEnd + lineEnd + "c";
    const std::vector<TFormToken> tokens = Tokens(text);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[1].Line, 2);
    EXPECT_EQ(tokens[2].Line, 4);
  }
}

TEST(FormLexerTest, DecodesStrings) {
  struct Row {
    std::string source;
    std::string text;
  };
  // Quoted pieces and character codes that touch form one token, and a doubled quote stands for
  // one quote. Codes are Unicode code points written as UTF-8, so #233 gives two bytes and #128512
  // four. The last valid code is 1114111, or 0x10FFFF.
  const Row rows[] = {
      {"'Sample demo'", "Sample demo"},
      {"'It''s'", "It's"},
      {"''", ""},
      {"''''", "'"},
      {"'a'#13#10'b'", "a\r\nb"},
      {"#65#66", "AB"},
      {"#0", std::string(1, '\0')},
      {"#233", "\xC3\xA9"},
      {"#8364", "\xE2\x82\xAC"},
      {"#128512", "\xF0\x9F\x98\x80"},
      {"#1114111", "\xF4\x8F\xBF\xBF"},
      {"'\xD0\xBF\xD1\x80\xD0\xB8'", "\xD0\xBF\xD1\x80\xD0\xB8"},  // UTF-8 passes through unchanged
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.source);
    const std::vector<TFormToken> tokens = Tokens(row.source);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].Kind, TFormTokenKind::String);
    EXPECT_EQ(tokens[0].Text, row.text);
  }
  // A blank ends the string: what follows is another token.
  EXPECT_EQ(Tokens("'a' #66").size(), 2u);
}

TEST(FormLexerTest, RefusesMalformedTextWithItsLine) {
  struct Row {
    std::string source;
    std::string message;
  };
  // A line end closes off an open string, so the error names the line where the string began. The
  // twenty-digit code does not fit in 64 bits and must still be reported as too large, not wrap
  // into range. 55296 is 0xD800, the first surrogate.
  const Row rows[] = {
      {"\n'abc", "Main.dfm:2: unterminated string"},
      {"'abc\ndef'", "Main.dfm:1: unterminated string"},
      {"'abc\r\n", "Main.dfm:1: unterminated string"},
      {"'", "Main.dfm:1: unterminated string"},
      {"'ok'#", "Main.dfm:1: a decimal character code must follow '#'"},
      {"#$41", "Main.dfm:1: a decimal character code must follow '#'"},
      {"#1114112", "Main.dfm:1: character code #1114112 is beyond the last code point"},
      {"#99999999999999999999", "Main.dfm:1: character code #99999999999999999999 is beyond the last code point"},
      {"#55296", "Main.dfm:1: character code #55296 is a surrogate, not a character"},
      {"a\n\x7F", "Main.dfm:2: unexpected byte 0x7F"},
      {"\xC3\xA9t\xC3\xA9", "Main.dfm:1: unexpected byte 0xC3"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.source);
    try {
      Tokens(row.source);
      // Does not end the test, so the remaining rows still run.
      ADD_FAILURE() << "no error";
    } catch (const EReadError& error) {
      EXPECT_EQ(error.Message(), row.message);
    }
  }
}

}  // namespace
}  // namespace VadiLanguage
