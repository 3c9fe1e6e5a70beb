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

// Reads a file through the core's reader and decoder, as the translator reads it, and finds the
// fault of its text. Throws EFileError when it is missing, not a regular file or unreadable: the
// one reader of every command, for language files, catalogues and forms alike.
TTextFile ReadDecodedFile(const std::string& path);

// ReadDecodedFile for a file a command writes back or converts: a fault of its text is an
// EFileError too, at its line.
TTextFile ReadTextFile(const std::string& path);

// The 1-based line of the byte at offset, counted as the INI reader counts lines.
size_t LineOfOffset(std::string_view text, size_t offset);

// A file written in place of another at once or not at all: the bytes go to a temporary file in
// the same folder, which Commit flushes to disk and renames over the target, with the target's
// permissions when it exists (else the ones a new file gets). Without Commit the temporary file
// is removed and the target is left as it was.
class TAtomicFile {
 public:
  // Throws EFileError when the folder cannot take a new file, or the target is a file one must not
  // write (no write permission, also for the superuser, who could replace it all the same).
  explicit TAtomicFile(std::string target);
  ~TAtomicFile();
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  // Where to write before Commit; writers that take a file name (libgettextpo's) write here.
  const std::string& TemporaryPath() const { return FTemporary; }
  // Both throw EFileError when the system refuses.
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
