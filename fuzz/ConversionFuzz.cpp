// The conversions of outside text to values, each held against a plain version of its rules written
// here: integers and trimming (SysUtils), and the enumeration, set, float, char and integer-name
// conversions of PropertyText. The whole input is the text for every one of them. Then the message
// formats and plural rules of the translator, which take texts of a language file too: the input
// as a pattern, and as a language tag and a count.

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/PropertyText.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/translator/MessageFormat.h"
#include "vadilanguage/translator/PluralRules.h"

namespace {

using namespace VadiLanguage;
using namespace VadiLanguage::fuzz;

// Takes ASCII digits alone and does not depend on a locale, so the plain rules below read the same
// text alike everywhere.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
// Bytes 0 to 32 are blank, control bytes included. Without the cast, a byte such as 0xE9 is
// negative where char is signed and would pass as blank.
bool IsBlankByte(char c) { return static_cast<unsigned char>(c) <= 32; }

// Gives -1 for a byte that is no hexadecimal digit; PlainInteger tests each digit for that before
// it adds any up.
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Gives a view into the same bytes, not a copy. Text made of blanks alone ends as an empty view.
std::string_view Strip(std::string_view text) {
  while (!text.empty() && IsBlankByte(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankByte(text.back())) text.remove_suffix(1);
  return text;
}


bool SameName(std::string_view a, std::string_view b) {
  // The lengths are compared first, so "sk" does not match "skNone", and the loop can index b with
  // a's length.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}


// Spaces in front are skipped, but no other blank is, and a blank at the end is refused as a
// non-digit.
std::optional<int32_t> PlainInteger(std::string_view text) {
  while (text.starts_with(' ')) text.remove_prefix(1);
  // The '$' form takes no sign: "$-1" fails on its '-', and "-$1" fails below, where the text
  // after a sign must be decimal.
  if (text.starts_with('$')) {
    std::string_view digits = text.substr(1);
    if (digits.empty()) return std::nullopt;
    for (const char c : digits)
      if (HexValue(c) < 0) return std::nullopt;
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    // With leading zeros gone, eight hexadecimal digits fill 32 bits exactly: "$FFFFFFFF" gives
    // -1, "$00000000F" gives 15, and "$100000000" is refused for its nine digits.
    if (digits.size() > 8) return std::nullopt;
    uint32_t bits = 0;
    for (const char c : digits) bits = bits * 16 + static_cast<uint32_t>(HexValue(c));
    return static_cast<int32_t>(bits);
  }
  bool negative = false;
  if (text.starts_with('+') || text.starts_with('-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  for (const char c : text)
    if (!IsDigit(c)) return std::nullopt;
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  // No 32-bit value needs more than ten digits, and the limit also keeps the sum below from
  // overflowing int64_t, however long the input is.
  if (text.size() > 10) return std::nullopt;
  int64_t magnitude = 0;
  for (const char c : text) magnitude = magnitude * 10 + (c - '0');
  // The negative side reaches one further: "-2147483648" is accepted and "2147483648" refused. The
  // magnitude is still 64 bits wide here, so negating it cannot overflow.
  if (magnitude > (negative ? int64_t{2147483648} : int64_t{2147483647})) return std::nullopt;
  return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

// The position of the name is its value. The text is matched as it comes, so " skNone" with a
// blank in front is refused; PlainSet strips its elements before it calls this.
std::optional<int64_t> PlainEnumeration(const TTypeInfo& type, std::string_view text) {
  for (size_t i = 0; i < type.ValueNames.size(); ++i)
    if (SameName(type.ValueNames[i], text)) return static_cast<int64_t>(i);
  return std::nullopt;
}

// Blanks are allowed around the brackets as around the names.
std::optional<uint32_t> PlainSet(const TTypeInfo& type, std::string_view text) {
  text = Strip(text);
  // The size test stands first because front() and back() must not be called on an empty view.
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') return std::nullopt;
  std::string_view inner = text.substr(1, text.size() - 2);
  // The empty set needs its own case: for "[]" or "[ ]" the loop below would look up an empty name
  // and refuse it.
  if (Strip(inner).empty()) return 0u;
  uint32_t bits = 0;
  // Each turn takes the name up to the next comma: "[fsBold, fsUnderline]" gives 1 | 4 = 5. A name
  // given twice sets the same bit again, and "[fsBold,]" is refused because the empty name after
  // the comma matches nothing.
  while (true) {
    const size_t comma = inner.find(',');
    const std::optional<int64_t> element = PlainEnumeration(type, Strip(inner.substr(0, comma)));
    // Shifting a 32-bit value by 32 or more is undefined, so the position is checked before it
    // becomes a bit.
    if (!element || *element >= 32) return std::nullopt;
    bits |= uint32_t{1} << *element;
    if (comma == std::string_view::npos) return bits;
    inner.remove_prefix(comma + 1);
  }
}

// An optional sign, digits with at most one decimal point among or around them, an optional
// exponent; the nearest double, which must not be infinite.
std::optional<double> PlainFloat(std::string_view text) {
  // The walk over rest decides only whether the form is right; strtod then reads the value from
  // the whole text, sign included.
  std::string_view rest = text;
  if (rest.starts_with('+') || rest.starts_with('-')) rest.remove_prefix(1);
  size_t i = 0;
  size_t digits = 0;
  for (; i < rest.size() && IsDigit(rest[i]); ++i) ++digits;
  if (i < rest.size() && rest[i] == '.')
    for (++i; i < rest.size() && IsDigit(rest[i]); ++i) ++digits;
  // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and
  // "+" do not.
  if (digits == 0) return std::nullopt;
  if (i < rest.size() && (rest[i] == 'e' || rest[i] == 'E')) {
    ++i;
    if (i < rest.size() && (rest[i] == '+' || rest[i] == '-')) ++i;
    size_t exponentDigits = 0;
    for (; i < rest.size() && IsDigit(rest[i]); ++i) ++exponentDigits;
    // strtod would read "1e+" as 1 and leave the tail, so an exponent without digits has to be
    // refused here.
    if (exponentDigits == 0) return std::nullopt;
  }
  // Anything left over refuses the text. This keeps out "0x10" and blanks at the end, and also a
  // zero byte, at which strtod would stop early.
  if (i != rest.size()) return std::nullopt;
  // The process never sets a locale, so strtod reads the C locale's decimal point.
  const double value = std::strtod(std::string(text).c_str(), nullptr);
  // "1e999" overflows to infinity and is refused; "1e-999" underflows to a finite value and is
  // accepted.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// Exactly one byte, whatever it is: a single blank is a value, while empty text and a character of
// two UTF-8 bytes are refused.
std::optional<char> PlainChar(std::string_view text) {
  if (text.size() != 1) return std::nullopt;
  return text.front();
}

std::optional<int32_t> PlainIdent(const TTypeInfo& type, std::string_view text) {
  for (const TIdentMapEntry& entry : type.Idents)
    if (SameName(entry.Name, text)) return entry.Value;
  return std::nullopt;
}

std::string Describe(int64_t value) { return std::to_string(value); }
std::string Describe(double value) {
  char text[40];
  // Seventeen significant digits tell any two different finite doubles apart, so a message does
  // not show the same number twice for a mismatch.
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}
bool Same(int64_t a, int64_t b) { return a == b; }
// Comparing the bits tells -0.0 from 0.0, which == would not, so "-0" has to keep its sign.
bool Same(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

// The text goes into the message as it was given, with its blanks, even where the rules strip them
// before reading.
std::string InvalidMessage(std::string_view text, std::string_view typeName) {
  return "'" + std::string(text) + "' is not a valid " + std::string(typeName) + " value";
}

// Runs a conversion that raises EConvertError with message for a text the rules refuse, and
// compares what it gives with expected.
template <class T, class Convert>
void Compare(const std::string& what, std::string_view text, const std::optional<T>& expected,
             const std::string& message, Convert convert) {
  // Fail() aborts instead of throwing, so a failure reported inside the try block cannot be caught
  // by the handler below. An exception of another type passes through to the entry point, which
  // reports it.
  try {
    const T value = convert();
    if (!expected) Fail(what + " took " + Quoted(text) + " as " + Describe(value) + "; the rules refuse it");
    if (!Same(value, *expected))
      Fail(what + " read " + Quoted(text) + " as " + Describe(value) + ", not " + Describe(*expected));
  } catch (const EConvertError& error) {
    if (expected) Fail(what + " refused " + Quoted(text) + ": " + error.Message());
    if (error.Message() != message) Fail(what + " refused with " + Quoted(error.Message()) + ", not " + Quoted(message));
  }
}

void CheckIntegers(std::string_view text) {
  const std::optional<int32_t> expected = PlainInteger(text);
  int32_t value = 0;
  const bool read = TryStrToInt(text, value);
  // The value is compared only when both sides accept the text; what TryStrToInt leaves in it
  // after a refusal is not checked.
  if (read != expected.has_value() || (read && value != *expected))
    Fail("TryStrToInt(" + Quoted(text) + ") gave " + (read ? std::to_string(value) : "false"));
  // Describe and Same are overloaded for int64_t and double, and a call with an int32_t would be
  // ambiguous between them, so the integer results are widened first.
  const std::optional<int64_t> wide = expected ? std::optional<int64_t>(*expected) : std::nullopt;
  Compare<int64_t>("StrToInt", text, wide, InvalidMessage(text, "integer"), [&] { return StrToInt(text); });
}

// Names that begin other names, and one that starts with '_'.
constexpr std::string_view SampleNames[] = {"skNone", "skFirst", "skFirstOfAll", "sk", "_9"};
// The position in SampleNames is the expected value: "sk" must give 3, not the 0 that a match on
// the beginning of "skNone" would give.
constexpr TTypeInfo TypeInfoSample{
    .Kind = TTypeKind::Enumeration, .Name = "TSampleKind", .OrdType = TOrdType::UByte, .ValueNames = SampleNames};

constexpr std::string_view StyleNames[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
constexpr TTypeInfo TypeInfoStyles{.Kind = TTypeKind::Set, .Name = "TFontStyles", .ValueNames = StyleNames};

// The widest set there is: 32 elements e0 to e31.
struct TWideNames {
  std::string Storage[32];
  // Views point at the characters in Storage. A copy of the object would still refer to the
  // original's strings, so the one instance stays where it was built.
  std::string_view Views[32];
  TWideNames() {
    for (int i = 0; i < 32; ++i) {
      Storage[i] = "e" + std::to_string(i);
      Views[i] = Storage[i];
    }
  }
};
const TWideNames WideNames;
const TTypeInfo TypeInfoWide{.Kind = TTypeKind::Set, .Name = "TWide", .ValueNames = WideNames.Views};

// One value is negative, so that a look-up which loses the sign shows.
constexpr TIdentMapEntry ColorIdents[] = {{0x0000FF, "clRed"}, {0xFF0000, "clBlue"}, {-16777201, "clBtnFace"}};
constexpr TTypeInfo TypeInfoColor{.Kind = TTypeKind::Integer, .Name = "TColor", .Idents = ColorIdents};

void CheckPropertyText(std::string_view text) {
  for (const TTypeInfo* type : {&TypeInfoBoolean, &TypeInfoSample}) {
    Compare<int64_t>("EnumValueFromText " + std::string(type->Name), text, PlainEnumeration(*type, text),
                     InvalidMessage(text, type->Name), [&] { return EnumValueFromText(*type, text); });
  }
  for (const TTypeInfo* type : {&TypeInfoStyles, &TypeInfoWide}) {
    // PlainSet gives unsigned bits, and widening them keeps "[e31]" at 2147483648 instead of a
    // negative number.
    const std::optional<uint32_t> bits = PlainSet(*type, text);
    Compare<int64_t>("SetValueFromText " + std::string(type->Name), text,
                     bits ? std::optional<int64_t>(*bits) : std::nullopt, InvalidMessage(text, type->Name),
                     [&] { return int64_t{SetValueFromText(*type, text)}; });
  }
  Compare<double>("FloatFromText", text, PlainFloat(text), InvalidMessage(text, "Double"),
                  [&] { return FloatFromText(TypeInfoDouble, text); });
  // A byte above 127 may turn negative when widened, but it does so on both sides of the
  // comparison alike.
  const std::optional<char> character = PlainChar(text);
  Compare<int64_t>("CharFromText", text, character ? std::optional<int64_t>(*character) : std::nullopt,
                   InvalidMessage(text, "Char"), [&] { return int64_t{CharFromText(TypeInfoChar, text)}; });

  const std::optional<int32_t> ident = PlainIdent(TypeInfoColor, text);
  int32_t value = 0;
  // The same look-up is held to the rules in both its forms: IdentToInt reports an unknown name by
  // its result, IntegerFromIdent by an exception.
  const bool known = IdentToInt(TypeInfoColor, text, value);
  if (known != ident.has_value() || (known && value != *ident))
    Fail("IdentToInt(" + Quoted(text) + ") gave " + (known ? std::to_string(value) : "false"));
  Compare<int64_t>("IntegerFromIdent", text, ident ? std::optional<int64_t>(*ident) : std::nullopt,
                   InvalidMessage(text, "TColor"), [&] { return int64_t{IntegerFromIdent(TypeInfoColor, text)}; });
}

void CheckNames(std::string_view text) {
  if (Trim(text) != Strip(text) || TrimView(text) != Strip(text)) Fail("Trim(" + Quoted(text) + ") is wrong");

  // An identifier is not empty and does not start with a digit: "_9" is valid, "9a" and "" are
  // not.
  bool valid = !text.empty() && IsLetter(text.front());
  for (const char c : text) valid = valid && (IsLetter(c) || IsDigit(c));
  if (IsValidIdent(text) != valid) Fail("IsValidIdent(" + Quoted(text) + ") is wrong");

  // Names that SameText holds equal need equal hashes, or a hashed look-up would miss a name
  // written in another letter case.
  const std::string flipped = FlipCase(text);
  if (!SameText(text, flipped) || !SameText(AsciiLowerCase(text), text) ||
      TTextHash()(text) != TTextHash()(flipped))
    Fail("letter case changes the name " + Quoted(text));
  // The two halves make a pair to compare: "abAB" splits into "ab" and "AB", which must match. An
  // odd length gives halves of different sizes, which must not.
  const std::string_view first = text.substr(0, text.size() / 2);
  const std::string_view second = text.substr(text.size() / 2);
  if (SameText(first, second) != SameName(first, second))
    Fail("SameText(" + Quoted(first) + ", " + Quoted(second) + ") is wrong");
}

// A pattern formats or raises EMessageFormatError, and one that formats with three arguments uses
// none beyond them.
void CheckMessages(std::string_view text) {
  const TMessageArg args[] = {int64_t{-7}, "text", 2.5};
  bool formatted = false;
  try {
    (void)FormatMessage(text, args);
    formatted = true;
  } catch (const EMessageFormatError&) {
  }
  if (formatted) {
    // Positions count from 0, so with three arguments 0 to 2 are allowed and 3 fails.
    for (const size_t position : MessageArguments(text))
      if (position >= std::size(args)) Fail("MessageArguments(" + Quoted(text) + ") names an argument not given");
  } else {
    // For a pattern that did not format, MessageArguments may give a list or raise
    // EMessageFormatError; another exception reaches the entry point as a finding.
    try {
      (void)MessageArguments(text);
    } catch (const EMessageFormatError&) {
    }
  }
}

// The first line of the input as a language tag, the bytes after it as a count: the category is one
// the language has.
void CheckPlurals(std::string_view text) {
  const size_t end = std::min(text.find('\n'), text.size());
  int64_t count = 0;
  // Without a line feed end is the size of the text, and end + 1 would make substr throw; the
  // limit gives an empty rest and a count of 0.
  const std::string_view rest = text.substr(std::min(end + 1, text.size()));
  // The first byte is the highest: bytes 1 and 2 give 258. Eight bytes starting with one above 127
  // give a negative count, so negative counts are tried as well.
  for (size_t i = 0; i < rest.size() && i < 8; ++i) count = static_cast<int64_t>(static_cast<uint64_t>(count) << 8 | static_cast<unsigned char>(rest[i]));
  // At most 64 bytes of the first line go into the tag; the count still starts after the whole
  // line.
  const TPluralRules rules(text.substr(0, std::min<size_t>(end, 64)));
  const std::string category = rules.Select(count);
  const auto& categories = rules.Categories();
  if (std::find(categories.begin(), categories.end(), category) == categories.end())
    Fail("plural category " + category + " for " + std::to_string(count) + " is not one of " + Quoted(rules.LanguageTag()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    CheckIntegers(text);
    CheckPropertyText(text);
    CheckNames(text);
    CheckMessages(text);
    CheckPlurals(text);
  } catch (const std::exception& error) {
    // The refusals that the checks expect are caught close to each call, so whatever arrives here
    // is an outcome they do not allow.
    Fail(std::string("unexpected exception for ") + Quoted(text) + ": " + error.what());
  }
  return 0;
}
