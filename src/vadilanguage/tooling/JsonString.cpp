/*
 * Writes text as a JSON string run by run: each stretch of valid UTF-8 is escaped and copied, and
 * the invalid byte that ends it is replaced.
 */
#include "vadilanguage/tooling/JsonString.h"

#include "vadilanguage/core/FileText.h"

namespace VadiLanguage {

namespace {

// Valid UTF-8 text, escaped where JSON needs it.
void AppendEscaped(std::string& out, std::string_view text) {
  static constexpr char Hex[] = "0123456789abcdef";
  for (const char c : text) {
    // Where char is signed, a byte such as 0xC3 is negative and would pass for a control character
    // below.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (byte < 0x20) {
          out += "\\u00";
          out += Hex[byte >> 4];
          out += Hex[byte & 15];
        } else {
          out += c;
        }
    }
  }
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  while (true) {
    const size_t invalid = FindInvalidUtf8(text);
    // With no invalid byte left the length is npos, which takes the whole rest before the loop
    // ends.
    AppendEscaped(out, text.substr(0, invalid));
    if (invalid == std::string_view::npos) break;
    out += "\\ufffd";
    text.remove_prefix(invalid + 1);
  }
  out += '"';
}

std::string JsonString(std::string_view text) {
  std::string out;
  AppendJsonString(out, text);
  return out;
}

}  // namespace VadiLanguage
