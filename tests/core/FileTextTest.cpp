/*
 * Checks the conversion between a file's bytes and UTF-8 text, along with the UTF-8 reader and
 * writer and the detection of line ends. One sample text, spelled out in four encodings, goes
 * through detection, decoding and encoding, while tables of edge cases pin down which byte
 * sequences count as well formed. Expected bytes are written by hand, so an error shared by
 * encoder and decoder cannot hide itself.
 */
#include "vadilanguage/core/FileText.h"

#include <gtest/gtest.h>

#include <string>

namespace VadiLanguage {
namespace {

// Bytes of a text "Größe 😀\r\n" in each encoding, written out by hand.
struct TEncoded {
  TTextEncoding Encoding;
  std::string Bytes;
};
// The literal is split before the e because a hex escape takes every hex digit that follows, and e
// is one.
const std::string Text = "Gr\xC3\xB6\xC3\x9F" "e \xF0\x9F\x98\x80\r\n";
// The UTF-16 rows hold NUL bytes, so their length is given: 2 bytes of mark and 10 units of 2
// bytes make 22, the emoji taking two units (D83D DE00).
const TEncoded Encoded[] = {
    {TTextEncoding::Utf8, Text},
    {TTextEncoding::Utf8WithBom, "\xEF\xBB\xBF" + Text},
    {TTextEncoding::Utf16LittleEndian,
     std::string("\xFF\xFE" "G\0r\0\xF6\0\xDF\0" "e\0 \0\x3D\xD8\x00\xDE\r\0\n\0", 22)},
    {TTextEncoding::Utf16BigEndian,
     std::string("\xFE\xFF" "\0G\0r\0\xF6\0\xDF\0" "e\0 \xD8\x3D\xDE\x00\0\r\0\n", 22)},
};

TEST(FileTextTest, EveryEncodingIsDetectedDecodedAndWrittenBackByteForByte) {
  for (const TEncoded& row : Encoded) {
    SCOPED_TRACE(EncodingName(row.Encoding));
    EXPECT_EQ(DetectEncoding(row.Bytes), row.Encoding);
    EXPECT_EQ(DecodeText(row.Bytes), Text);
    EXPECT_EQ(EncodeText(Text, row.Encoding), row.Bytes);
  }
}

TEST(FileTextTest, InvalidUtf8IsKeptInUtf8AndReplacedInUtf16) {
  const std::string broken = "a\xFF" "b";
  EXPECT_EQ(EncodeText(broken, TTextEncoding::Utf8), broken);
  // The bad byte becomes U+FFFD, stored low byte first as FD FF; the mark and three units make 8
  // bytes.
  EXPECT_EQ(EncodeText(broken, TTextEncoding::Utf16LittleEndian), std::string("\xFF\xFE" "a\0\xFD\xFF" "b\0", 8));
  EXPECT_EQ(EncodeText("", TTextEncoding::Utf16BigEndian), "\xFE\xFF");
}

TEST(FileTextTest, FindInvalidUtf8NamesTheFirstBadByte) {
  struct Row {
    std::string text;
    // Where the bad sequence starts, not the byte that breaks it; npos when the whole text is well
    // formed.
    size_t offset;
  };
  const Row rows[] = {
      {"", std::string::npos},
      {Text, std::string::npos},
      {"\xF4\x8F\xBF\xBF", std::string::npos},  // U+10FFFF, the last code point
      {"ab\x80", 2},                            // a continuation byte alone
      {"a\xC0\xAF", 1},                         // an overlong '/'
      {"a\xED\xA0\x80", 1},                     // a surrogate
      {"a\xF4\x90\x80\x80", 1},                 // above U+10FFFF
      {"ok\xE2\x82", 2},                        // cut at the end
      {"\xC3\xA9\xC3", 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(FindInvalidUtf8(row.text), row.offset);
  }
}

TEST(FileTextTest, DecodeUtf8ReadsOneSequenceAndAppendUtf8WritesItBack) {
  struct Row {
    std::string text;
    size_t length;  // 0: no well-formed sequence at the start
    uint32_t code;
  };
  const Row rows[] = {
      {"A", 1, 0x41},
      {std::string(1, '\0'), 1, 0},
      {"\xC2\x80", 2, 0x80},               // the first of two bytes
      {"\xDF\xBF", 2, 0x7FF},
      {"\xE0\xA0\x80", 3, 0x800},
      {"\xEF\xBF\xBD", 3, 0xFFFD},
      {"\xF0\x9F\x98\x80x", 4, 0x1F600},  // what follows is not read
      {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
      {"\xC1\xBF", 0, 0},                  // an overlong form
      {"\xE0\x9F\xBF", 0, 0},
      {"\xED\xA0\x80", 0, 0},             // a surrogate
      {"\xF4\x90\x80\x80", 0, 0},         // above U+10FFFF
      {"\x80", 0, 0},                      // a continuation byte alone
      {"\xE2\x82", 0, 0},                  // cut short
      {"\xC3(", 0, 0},
      {"", 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    uint32_t code = 0;
    // Success shows in the length and not in the code: a NUL byte is a valid sequence of length 1
    // with code 0.
    EXPECT_EQ(DecodeUtf8(row.text, 0, code), row.length);
    if (row.length == 0) continue;
    EXPECT_EQ(code, row.code);
    // Begins non-empty to show that the sequence is added behind what is there.
    std::string written = "x";
    AppendUtf8(written, code);
    EXPECT_EQ(written, "x" + row.text.substr(0, row.length));
  }
  uint32_t code = 0;
  // C3 A9 gives 3 * 64 + 0x29 = 0xE9.
  EXPECT_EQ(DecodeUtf8("ab\xC3\xA9", 2, code), 2u);  // from an offset
  EXPECT_EQ(code, 0xE9u);
  // An offset at the end of the text finds no sequence.
  EXPECT_EQ(DecodeUtf8("ab", 2, code), 0u);
}

TEST(FileTextTest, DetectLineEndTakesTheFirst) {
  EXPECT_EQ(DetectLineEnd("a\r\nb\nc"), "\r\n");
  EXPECT_EQ(DetectLineEnd("a\nb\r\n"), "\n");
  EXPECT_EQ(DetectLineEnd("a\rb"), "\r");
  // A carriage return as the last byte has no successor to pair with and counts alone.
  EXPECT_EQ(DetectLineEnd("a\r"), "\r");
  EXPECT_EQ(DetectLineEnd("no line end"), "\n");
}

}  // namespace
}  // namespace VadiLanguage
