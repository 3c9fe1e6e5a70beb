#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/FileText.h"

namespace VadiLanguage {

// A language file as the tool reads it: its text as UTF-8 (as the translator decodes it) and what
// writing it back needs to give the same bytes again.
struct TTextFile {
  std::string Path;
  std::string Text;
  VadiLanguage::TTextEncoding Encoding = VadiLanguage::TTextEncoding::Utf8;
  std::string LineEnd = "\n";
};

// What makes decoded text no text to the tool: a NUL byte, or bytes that are not UTF-8. Line is
// the 1-based line of the first such byte; Message says what is wrong, without file or line.
struct TTextFault {
  size_t Line = 0;
  std::string Message;
};

// The first fault of text (as DecodeText gives it), or none.
std::optional<TTextFault> FindTextFault(std::string_view text);

// Why a file cannot be read, in the words of every command: "PATH: error: " and one of these.
inline constexpr std::string_view MissingFileReason = "cannot read the file: it does not exist";
inline constexpr std::string_view NotRegularFileReason = "cannot read the file: it is not a regular file";

// A file that cannot be read: which one, and why in the words above, or "cannot read the file: "
// and the system's reason. The message is "PATH: error: REASON".
class EUnreadableFile : public VadiLanguage::Exception {
 public:
  EUnreadableFile(std::string file, std::string reason);
  std::string File;
  std::string Reason;
};

// The bytes of a regular file, read whole through the core's reader. Throws EUnreadableFile when
// it is missing, not a regular file, or cannot be read: a read that fails halfway gives its error,
// never the part read so far.
std::string ReadWholeFile(const std::string& path);

// The text file of bytes read from path: decoded as the translator decodes them and checked.
// Throws with a message that names the file (and the line, for text that is not UTF-8 or holds a
// NUL byte) when the bytes are no text.
TTextFile TextFileOf(const std::string& path, std::string bytes);

// ReadWholeFile, then TextFileOf.
TTextFile ReadTextFile(const std::string& path);

// The 1-based line of the byte at offset, counted as the INI reader counts lines.
size_t LineOfOffset(std::string_view text, size_t offset);

}  // namespace VadiLanguage
