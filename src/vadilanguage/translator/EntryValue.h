#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "vadilanguage/core/SysUtils.h"

namespace VadiLanguage {

// How the value of a "Translations" entry reads, whatever kind of object it is written into.

// Kept on purpose: '~' is always a tab; only a file that opts into escapes writes a literal one,
// as \~ (ValueEscapes.h).
inline void TildesToTabs(std::string& value) {
  char* const end = value.data() + value.size();
  for (char* at = value.data(); at < end; ++at) {
    at = static_cast<char*>(std::memchr(at, '~', static_cast<size_t>(end - at)));
    if (at == nullptr) return;
    *at = '\t';
  }
}

// The lines of a value for a list of lines, cut at separator: each trimmed, an empty piece between
// two separators an empty line, a blank last piece none. An empty separator cuts nothing.
inline std::vector<std::string> SplitLines(std::string_view value, std::string_view separator) {
  std::vector<std::string> lines;
  if (!separator.empty()) {
    for (size_t found = value.find(separator); found != std::string_view::npos; found = value.find(separator)) {
      lines.push_back(Trim(value.substr(0, found)));
      value.remove_prefix(found + separator.size());
    }
  }
  if (!TrimView(value).empty()) lines.push_back(Trim(value));
  return lines;
}

}  // namespace VadiLanguage
