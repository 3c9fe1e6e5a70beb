#pragma once

#include <string>
#include <string_view>

namespace VadiLanguage::lngtool {

// A file in memory with a name of its own (/proc/self/fd/N), for libgettextpo, which reads and
// writes only files it opens by name and does not report a write that fails: a catalogue is
// written here and copied to the user's file by the tool's writer, which checks every call, and
// read from here after the tool's reader has read the user's file once, checking every read.
class TMemoryFile {
 public:
  // Throws when the system gives no such file.
  explicit TMemoryFile(std::string_view bytes = {});
  ~TMemoryFile();
  TMemoryFile(const TMemoryFile&) = delete;
  TMemoryFile& operator=(const TMemoryFile&) = delete;

  const std::string& Path() const { return FPath; }
  // What the file holds now.
  std::string Bytes() const;

 private:
  int FDescriptor;
  std::string FPath;
};

}  // namespace VadiLanguage::lngtool
