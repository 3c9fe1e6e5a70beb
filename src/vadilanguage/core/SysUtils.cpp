#include "vadilanguage/core/SysUtils.h"

#include <cstring>

#include "vadilanguage/core/Exceptions.h"

namespace rad {

std::string_view TrimView(std::string_view text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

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
  const uint64_t limit = negative ? 2147483648u : 2147483647u;
  uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
    if (magnitude > limit) return false;
  }
  value = static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude));
  return true;
}

int32_t StrToInt(std::string_view text) {
  int32_t value = 0;
  if (!TryStrToInt(text, value)) throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  return value;
}

std::string ExtractFilePath(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

bool IsValidIdent(std::string_view text) {
  auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (text.empty() || !isLetter(text[0])) return false;
  for (char c : text.substr(1))
    if (!isLetter(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

namespace {

// Eight bytes with A to Z turned into a to z, all eight at once; every other byte stays.
constexpr uint64_t AsciiLowerWord(uint64_t word) {
  constexpr uint64_t ones = 0x0101010101010101u;
  const uint64_t low7 = word & (0x7F * ones);
  const uint64_t atLeastA = low7 + (0x80 - 'A') * ones;  // bit 7 set where the byte's low 7 bits >= 'A'
  const uint64_t aboveZ = low7 + (0x80 - 'Z' - 1) * ones;  // and where they are > 'Z'
  const uint64_t upper = (atLeastA ^ aboveZ) & ~word & (0x80 * ones);
  return word | (upper >> 2);
}

}  // namespace

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Names are compared at every look-up, and mostly match in the same case: eight bytes at a time,
  // folded only where they differ.
  size_t i = 0;
  for (; i + 8 <= a.size(); i += 8) {
    uint64_t left;
    uint64_t right;
    std::memcpy(&left, a.data() + i, 8);
    std::memcpy(&right, b.data() + i, 8);
    if (left != right && AsciiLowerWord(left) != AsciiLowerWord(right)) return false;
  }
  for (; i < a.size(); ++i)
    if (a[i] != b[i] && AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

std::string AsciiLowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = AsciiLower(c);
  return result;
}

namespace {

uint64_t MixWord(uint64_t hash, uint64_t word) {
  hash = (hash ^ word) * 0xFF51AFD7ED558CCDu;
  return hash ^ (hash >> 32);
}

}  // namespace

size_t TTextHash::operator()(std::string_view text) const {
  // Every look-up of a name hashes it, so the name is read eight bytes at a time.
  uint64_t hash = 0x9E3779B97F4A7C15u ^ text.size();
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    hash = MixWord(hash, AsciiLowerWord(word));
  }
  if (i < text.size()) {
    uint64_t word = 0;
    std::memcpy(&word, text.data() + i, text.size() - i);
    hash = MixWord(hash, AsciiLowerWord(word));
  }
  return static_cast<size_t>(hash);
}

}  // namespace rad
