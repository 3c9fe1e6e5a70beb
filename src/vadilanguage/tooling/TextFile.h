#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "vadilanguage/core/FileText.h"
#include "vadilanguage/tooling/Findings.h"

namespace VadiLanguage {

// What makes decoded text no text to the tool: a NUL byte, bytes that are not UTF-8, or UTF-16
// that decoding had to mend. Line is the 1-based line of the first such byte (0 when it is not
// known); Message says what is wrong, without file or line.
struct TTextFault {
  size_t Line = 0;
  std::string Message;
};

// A language file as the tool reads it: its text as UTF-8 (as the translator decodes it), what
// writing it back needs to give the same bytes again, and the first fault of its text, if any.
struct TTextFile {
  std::string Path;
  std::string Text;
  VadiLanguage::TTextEncoding Encoding = VadiLanguage::TTextEncoding::Utf8;
  std::string LineEnd = "\n";
  std::optional<TTextFault> Fault;
};

// The first fault of text (as DecodeText gives it), or none.
std::optional<TTextFault> FindTextFault(std::string_view text);

// The bytes of a regular file, read whole through the core's reader. Throws EFileError when it is
// missing, not a regular file, or cannot be read: a read that fails halfway gives its error, never
// the part read so far. The one reader of every command, for language files, catalogues and forms.
std::string ReadWholeFile(const std::string& path);

// The text file of bytes read from path, decoded as the translator decodes them, with the fault of
// its text found.
TTextFile DecodedFileOf(const std::string& path, std::string bytes);
// DecodedFileOf for a file a command writes back or converts: a fault of its text is an
// EFileError, at its line.
TTextFile TextFileOf(const std::string& path, std::string bytes);

// ReadWholeFile, then DecodedFileOf: for check, which reports a fault and checks the rest, and for
// forms.
TTextFile ReadDecodedFile(const std::string& path);
// ReadWholeFile, then TextFileOf.
TTextFile ReadTextFile(const std::string& path);

// The 1-based line of the byte at offset, counted as the INI reader counts lines.
size_t LineOfOffset(std::string_view text, size_t offset);

}  // namespace VadiLanguage
