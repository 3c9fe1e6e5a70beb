#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rad {

// A blank is any byte with a code from 0 to 32.
constexpr bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// Removes blanks from both ends.
std::string Trim(std::string_view text);
std::string_view TrimView(std::string_view text);

// Optional spaces (code 32 only), then an optional sign and decimal digits within the signed 32-bit
// range, or "$" and at most 32 bits of hexadecimal digits read as two's complement. Nothing may
// follow. Raises EConvertError "'<text>' is not a valid integer value".
int32_t StrToInt(std::string_view text);
bool TryStrToInt(std::string_view text, int32_t& value);

// The directory part of a path, up to and including its last '/'; empty when there is none.
std::string ExtractFilePath(std::string_view path);

// A letter or '_' followed by letters, digits and '_' (ASCII only).
bool IsValidIdent(std::string_view text);

// ASCII case-insensitive comparison; other bytes compare as they are.
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }
bool SameText(std::string_view a, std::string_view b);
std::string AsciiLowerCase(std::string_view text);

// Hash and equality for unordered containers keyed by names that compare like SameText; both
// accept any string type, so that a look-up needs no copy of the name.
struct TTextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const;
};
struct TTextEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return SameText(a, b); }
};

}  // namespace rad
