#pragma once

#include <optional>
#include <string>
#include <string_view>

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

// Reads a text file through the core's reader and decoder. Throws with a message that names the
// file (and the line, for text that is not UTF-8 or holds a NUL byte) when it is missing, not a
// regular file, unreadable, or no text.
TTextFile ReadTextFile(const std::string& path);

// The 1-based line of the byte at offset, counted as the INI reader counts lines.
size_t LineOfOffset(std::string_view text, size_t offset);

// A file written in place of another at once or not at all: the bytes go to a temporary file in
// the same folder, which Commit flushes to disk and renames over the target, with the target's
// permissions when it exists (else the ones a new file gets). Without Commit the temporary file
// is removed and the target is left as it was.
class TAtomicFile {
 public:
  // Throws when the folder cannot take a new file, or the target is a file one must not write
  // (no write permission, also for the superuser, who could replace it all the same).
  explicit TAtomicFile(std::string target);
  ~TAtomicFile();
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  // Where to write before Commit; writers that take a file name (libgettextpo's) write here.
  const std::string& TemporaryPath() const { return FTemporary; }
  void Write(std::string_view bytes);
  void Commit();

 private:
  std::string FTarget;
  std::string FTemporary;
  int FDescriptor = -1;
  bool FCommitted = false;
};

// Writes bytes over path atomically (TAtomicFile).
void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace VadiLanguage
