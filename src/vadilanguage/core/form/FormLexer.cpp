/*
 * Turns the text of a stored form into tokens, one for each call of Next, which overwrites the
 * token before it. Next skips blanks and picks a reader by the first character; the reader moves
 * FPosition past what it takes and leaves kind and text in FToken. FLine moves only while blanks
 * are skipped, because no token runs across a line end. Input that fits no token ends in an
 * EReadError with the file name and line.
 */
#include "vadilanguage/core/form/FormLexer.h"

#include <cstdint>
#include <cstdio>

#include "vadilanguage/core/FileText.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/core/form/FormWords.h"
#include "vadilanguage/core/form/ReadError.h"

namespace VadiLanguage {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsIdentPart(char c) { return IsIdentStart(c) || IsDigit(c); }

constexpr uint32_t MaxCodePoint = 0x10FFFF;

}  // namespace

// FText is only a view, so the caller's text must outlive the lexer; the file name is copied.
TFormLexer::TFormLexer(std::string_view text, std::string_view fileName) : FText(text), FFileName(fileName) {
  Next();
}

void TFormLexer::Fail(int line, const std::string& what) const { throw EReadError(FFileName, line, what); }

void TFormLexer::SkipBlanks() {
  while (Has() && IsBlank(At())) {
    // A line ends at LF, CR or CR LF.
    if (At() == '\n' || (At() == '\r' && !(Has(1) && At(1) == '\n'))) ++FLine;
    ++FPosition;
  }
}

void TFormLexer::Next() {
  SkipBlanks();
  FToken.Text.clear();
  if (!Has()) {
    // The end keeps the line of the last token, so that a message points at text that exists.
    FToken.Kind = TFormTokenKind::EndOfText;
    return;
  }
  FToken.Line = FLine;
  const char c = At();
  // A sign belongs to a number only when a digit follows at once: "-5" is one Integer, while "- 5"
  // is a Symbol and then an Integer.
  const bool signedNumber = (c == FormWords::Minus || c == FormWords::Plus) && Has(1) && IsDigit(At(1));
  if (IsIdentStart(c)) {
    ReadIdentifier();
  } else if (IsDigit(c) || c == FormWords::HexPrefix || signedNumber) {
    ReadNumber();
  } else if (c == FormWords::Quote || c == FormWords::CharCode) {
    ReadString();
  } else if (c > ' ' && c < 127) {
    FToken.Kind = TFormTokenKind::Symbol;
    FToken.Text.assign(1, c);
    ++FPosition;
  } else {
    char byte[8];
    // The inner cast keeps a byte such as 0xC3 at two hex digits where char is signed; sign
    // extension would give 0xFFFFFFC3, which does not fit the buffer.
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
    Fail(FLine, std::string("unexpected byte ") + byte);
  }
}

void TFormLexer::ReadIdentifier() {
  const size_t start = FPosition;
  while (Has() && IsIdentPart(At())) ++FPosition;
  FToken.Kind = TFormTokenKind::Identifier;
  FToken.Text.assign(FText.substr(start, FPosition - start));
}

void TFormLexer::ReadNumber() {
  // Letters that follow the digits belong to the number, so that "12x" is refused as a whole by the
  // conversion rather than cut into a number and a stray identifier.
  const size_t start = FPosition;
  const bool hex = At() == FormWords::HexPrefix;
  bool isFloat = false;
  ++FPosition;
  while (Has()) {
    const char c = At();
    // The first character is already consumed, so there is a previous one to look at. "1e-5" thus
    // stays one Float and "1-5" stops before the minus. In a hex number E is a digit, so a sign
    // ends the token.
    const char previous = FText[FPosition - 1];
    const bool exponentSign =
        !hex && (c == FormWords::Plus || c == FormWords::Minus) && (previous == 'e' || previous == 'E');
    if (!IsIdentPart(c) && c != FormWords::DecimalPoint && !exponentSign) break;
    if (!hex && (c == FormWords::DecimalPoint || c == 'e' || c == 'E')) isFloat = true;
    ++FPosition;
  }
  FToken.Kind = isFloat ? TFormTokenKind::Float : TFormTokenKind::Integer;
  FToken.Text.assign(FText.substr(start, FPosition - start));
}

void TFormLexer::ReadString() {
  // Quoted parts and character codes written without blanks between them make one string.
  FToken.Kind = TFormTokenKind::String;
  while (Has() && (At() == FormWords::Quote || At() == FormWords::CharCode)) {
    if (At() == FormWords::Quote) ReadQuoted(FToken.Text);
    else ReadCharCode(FToken.Text);
  }
}

void TFormLexer::ReadQuoted(std::string& text) {
  const int line = FLine;
  ++FPosition;
  while (true) {
    if (!Has() || At() == '\n' || At() == '\r') Fail(line, "unterminated string");
    if (At() == FormWords::Quote) {
      // A doubled quote stands for one quote in the text and does not end the string.
      if (Has(1) && At(1) == FormWords::Quote) {
        text += FormWords::Quote;
        FPosition += 2;
        continue;
      }
      ++FPosition;
      return;
    }
    text += At();
    ++FPosition;
  }
}

void TFormLexer::ReadCharCode(std::string& text) {
  ++FPosition;
  if (!Has() || !IsDigit(At())) Fail(FLine, "a decimal character code must follow '#'");
  const size_t start = FPosition;
  uint32_t code = 0;
  bool tooLarge = false;
  while (Has() && IsDigit(At())) {
    code = code * 10 + static_cast<uint32_t>(At() - '0');
    // Holding the value at 0x110000 keeps it too large and stops it from wrapping: the next step
    // gives at most 11141129, well inside 32 bits. The loop still takes the remaining digits so
    // that the message can show the whole code.
    if (code > MaxCodePoint) {
      tooLarge = true;
      code = MaxCodePoint + 1;
    }
    ++FPosition;
  }
  const std::string written(FText.substr(start, FPosition - start));
  if (tooLarge) Fail(FLine, "character code #" + written + " is beyond the last code point");
  if (code >= 0xD800 && code <= 0xDFFF) Fail(FLine, "character code #" + written + " is a surrogate, not a character");
  AppendUtf8(text, code);
}

}  // namespace VadiLanguage
