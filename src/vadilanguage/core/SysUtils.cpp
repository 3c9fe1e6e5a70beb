/*
 * Text helpers that work byte by byte on ASCII rules, independent of the locale, plus a look-up of
 * the running program's path. Integer parsing has one implementation that reports failure by its
 * result, and StrToInt turns that failure into an exception. The hash and the case-insensitive
 * comparison belong together: texts that compare equal must hash equally, or unordered containers
 * would miss names.
 */
#include "vadilanguage/core/SysUtils.h"

#include <cstring>
#include <filesystem>

#include "vadilanguage/core/Exceptions.h"

namespace VadiLanguage {

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Writes value only on success, so a caller's default survives a failed conversion.
bool TryStrToInt(std::string_view text, int32_t& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) return false;

  if (text[i] == '$') {
    ++i;
    if (i == text.size()) return false;
    uint64_t bits = 0;
    for (; i < text.size(); ++i) {
      const int digit = HexDigitValue(text[i]);
      if (digit < 0) return false;
      bits = bits * 16 + static_cast<uint64_t>(digit);
      // Checked after each digit, so bits never exceeds 32 bits before the next multiplication and
      // cannot wrap, however long the text. "$FFFFFFFF" passes and becomes -1.
      if (bits > 0xFFFFFFFFu) return false;
    }
    value = static_cast<int32_t>(static_cast<uint32_t>(bits));
    return true;
  }

  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) return false;
  // The negative range reaches one further: "-2147483648" is accepted, "2147483648" is not.
  const uint64_t limit = negative ? 2147483648u : 2147483647u;
  uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
    if (magnitude > limit) return false;
  }
  // Negated in 64 bits, because 2147483648 does not fit a positive int32_t.
  value = static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude));
  return true;
}

int32_t StrToInt(std::string_view text) {
  int32_t value = 0;
  if (!TryStrToInt(text, value)) throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  return value;
}

std::string ExtractFilePath(std::string_view path) {
  // "/usr/bin/app" gives "/usr/bin/".
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string RunningProgramPath() {
  std::error_code error;
  // The error_code overload reports a failed read through error instead of throwing.
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

bool IsValidIdent(std::string_view text) {
  auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (text.empty() || !isLetter(text[0])) return false;
  for (char c : text.substr(1))
    if (!isLetter(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

// Both texts must have the same length, since only the length of a bounds the loop.
bool detail::SameTextFrom(std::string_view a, std::string_view b, size_t from) {
  for (size_t i = from; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

std::string AsciiLowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = AsciiLower(c);
  return result;
}

namespace {

uint64_t MixWord(uint64_t hash, uint64_t word) {
  // Multiplication carries a difference only towards higher bits, so the shift brings the upper
  // half back down into the lower bits.
  hash = (hash ^ word) * 0xFF51AFD7ED558CCDu;
  return hash ^ (hash >> 32);
}

}  // namespace

size_t TTextHash::operator()(std::string_view text) const {
  // Every look-up of a name hashes it, so the name is read eight bytes at a time, and folded by
  // setting bit 5 of each byte: that maps A to Z onto a to z (and a few pairs of other bytes onto
  // each other, which only costs a comparison now and then), in one instruction for eight bytes.
  constexpr uint64_t fold = 0x2020202020202020u;
  const size_t size = text.size();
  // The length goes into the seed because folding turns the zero padding of a short last word into
  // blanks; without it "a" and "a " would hash alike.
  uint64_t hash = 0x9E3779B97F4A7C15u ^ size;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    hash = MixWord(hash, word | fold);
  }
  if (i < size) {
    uint64_t word;
    if (size >= 8) {
      // The last eight bytes, without those already hashed.
      std::memcpy(&word, text.data() + size - 8, 8);
      // On a little-endian machine the shift drops the low bytes, which come first in the text.
      // With 11 bytes, i is 8 and the load covers bytes 3 to 10; shifting by 40 bits leaves bytes
      // 8 to 10.
      word >>= 8 * (8 - (size - i));
    } else {
      word = detail::ShortWord(text.data(), size);
    }
    hash = MixWord(hash, word | fold);
  }
  return static_cast<size_t>(hash);
}

}  // namespace VadiLanguage
