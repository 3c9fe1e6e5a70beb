#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

// A blank is any byte with a code from 0 to 32.
constexpr bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// Removes blanks from both ends. TrimView is inline: every name and value read is trimmed.
std::string Trim(std::string_view text);
inline std::string_view TrimView(std::string_view text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return std::string_view(text.data() + first, last - first);
}

// Optional spaces (code 32 only), then an optional sign and decimal digits within the signed 32-bit
// range, or "$" and at most 32 bits of hexadecimal digits read as two's complement. Nothing may
// follow. Raises EConvertError "'<text>' is not a valid integer value".
int32_t StrToInt(std::string_view text);
bool TryStrToInt(std::string_view text, int32_t& value);

// The directory part of a path, up to and including its last '/'; empty when there is none.
std::string ExtractFilePath(std::string_view path);

// The full path of the running program's file, as the system knows it, whatever its length; empty
// when the system does not tell. Application->ExeName() is this path.
std::string RunningProgramPath();

// A letter or '_' followed by letters, digits and '_' (ASCII only).
bool IsValidIdent(std::string_view text);

// ASCII case-insensitive comparison; other bytes compare as they are.
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }
namespace detail {
// SameText for two texts of the same length from the first byte that differs.
bool SameTextFrom(std::string_view a, std::string_view b, size_t from);
}  // namespace detail

namespace detail {
// The bytes of a text of at most eight bytes as one little-endian word, read in at most two loads.
inline uint64_t ShortWord(const char* data, size_t size) {
  if (size >= 4) {
    uint32_t low;
    uint32_t high;
    std::memcpy(&low, data, 4);
    std::memcpy(&high, data + size - 4, 4);
    return low | uint64_t{high} << (8 * (size - 4));  // the overlap holds the same bytes twice
  }
  if (size == 0) return 0;
  const auto byte = [data](size_t i) { return uint64_t{static_cast<unsigned char>(data[i])} << (8 * i); };
  return byte(0) | byte(size / 2) | byte(size - 1);
}
}  // namespace detail

// Inline, eight bytes at a time: names are compared at every look-up, and mostly match in the same
// case; only a difference goes on to the letter-case folding.
inline bool SameText(std::string_view a, std::string_view b) {
  const size_t size = a.size();
  if (size != b.size()) return false;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t left;
    uint64_t right;
    std::memcpy(&left, a.data() + i, 8);
    std::memcpy(&right, b.data() + i, 8);
    if (left != right) return detail::SameTextFrom(a, b, i);
  }
  if (i < size && detail::ShortWord(a.data() + i, size - i) != detail::ShortWord(b.data() + i, size - i))
    return detail::SameTextFrom(a, b, i);
  return true;
}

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

}  // namespace VadiLanguage
