#pragma once

// The bytes of the hostile language files that several tests hand to the translator and the tools.

#include <cstddef>
#include <random>
#include <string>

namespace VadiLanguage::test {

// The same count of random bytes at every run, NUL bytes and broken UTF-8 among them.
inline std::string RandomBytes(size_t count) {
  std::mt19937 random(42);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// Text as UTF-16 with its byte-order mark, in either byte order.
inline std::string Utf16(const std::u16string& text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

}  // namespace VadiLanguage::test
