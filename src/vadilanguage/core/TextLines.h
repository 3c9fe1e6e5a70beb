#pragma once

#include <cstdint>
#include <string_view>

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

// Cuts a text into lines at LF, CR or CR LF, the line ends that INI files may use, mixed too. A
// line end at the very end of the text adds no empty line. Everything that reads a file by lines
// cuts it here, so that line numbers agree everywhere.
class TLineCutter {
 public:
  explicit TLineCutter(std::string_view text);

  // The next line without its line end; false once the text is used up.
  bool Next(std::string_view& line);
  // The line end of the line Next gave last: "\n", "\r", "\r\n", or empty at the end of the text.
  std::string_view LineEnd() const { return FLineEnd; }
  // The number of the line Next gave last, counted from 1.
  uint32_t LineNumber() const { return FLineNumber; }

 private:
  size_t Find(char c, size_t from) const;

  std::string_view FText;
  size_t FStart = 0;
  // The next LF and the next CR at or after FStart, each found with memchr, which reads the text
  // many bytes at a time, and only looked for again once passed.
  size_t FNextLineFeed;
  size_t FNextReturn;
  std::string_view FLineEnd;
  uint32_t FLineNumber = 0;
};

}  // namespace VadiLanguage
