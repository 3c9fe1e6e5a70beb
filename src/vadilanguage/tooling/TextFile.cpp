/*
 * Turns a path or bytes already read into a TTextFile, or into an EFileError. Bytes are read
 * whole, then decoded to UTF-8, and the result is searched for a fault. DecodedFileOf records the
 * fault and still returns the text, while TextFileOf builds on it and throws instead.
 */
#include "vadilanguage/tooling/TextFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "vadilanguage/core/TextLines.h"

namespace VadiLanguage {

namespace {

std::string SystemReason(std::string_view what, int error) { return std::string(what) + ": " + std::strerror(error); }

}  // namespace

size_t LineOfOffset(std::string_view text, size_t offset) {
  VadiLanguage::TLineCutter lines(text.substr(0, offset + 1));
  std::string_view line;
  size_t number = 1;
  while (lines.Next(line)) number = lines.LineNumber();
  return number;
}

std::optional<TTextFault> FindTextFault(std::string_view text) {
  // NUL is valid UTF-8, so the check below would let it pass. Being looked for first, it is also
  // the fault reported when both kinds are present.
  const size_t nul = text.find('\0');
  if (nul != std::string_view::npos) return TTextFault{LineOfOffset(text, nul), "holds a NUL byte: this is no text file"};
  const size_t invalid = VadiLanguage::FindInvalidUtf8(text);
  if (invalid != std::string_view::npos)
    return TTextFault{LineOfOffset(text, invalid),
                      "not UTF-8 text; save the file as UTF-8 (or UTF-16 with a byte-order mark)"};
  return std::nullopt;
}

std::string ReadWholeFile(const std::string& path) {
  // Cleared so that an errno left by an earlier call is not taken for the reason this file has no
  // stamp.
  errno = 0;
  const VadiLanguage::TFileStamp stamp = VadiLanguage::StampFile(path);
  if (!stamp.Exists) {
    if (errno == 0 || errno == ENOENT) throw EFileError(path, 0, "cannot read the file: it does not exist");
    throw EFileError(path, 0, SystemReason("cannot read the file", errno));
  }
  // Checked before the file is opened for reading, since opening a FIFO can block until a writer
  // comes.
  if (!S_ISREG(stamp.Mode)) throw EFileError(path, 0, "cannot read the file: it is not a regular file");
  VadiLanguage::TFileStamp read;
  std::string bytes;
  if (const int error = VadiLanguage::ReadFileBytes(path, bytes, &read); error != 0)
    throw EFileError(path, 0, SystemReason("cannot read the file", error));
  // Replaced by something else between the two looks.
  if (!S_ISREG(read.Mode)) throw EFileError(path, 0, "cannot read the file: it is not a regular file");
  return bytes;
}

TTextFile DecodedFileOf(const std::string& path, std::string bytes) {
  TTextFile file;
  file.Path = path;
  file.Encoding = VadiLanguage::DetectEncoding(bytes);
  // Only UTF-16 is tested by encoding the decoded text again and comparing bytes; faults in UTF-8
  // are left to FindTextFault. An odd size, say 5 bytes, fails at once.
  const bool utf16 = file.Encoding == VadiLanguage::TTextEncoding::Utf16LittleEndian ||
                     file.Encoding == VadiLanguage::TTextEncoding::Utf16BigEndian;
  // DecodeText replaces what UTF-16 cannot say; a file it changes so could not be written back.
  if (utf16 && ((bytes.size() & 1) != 0 || VadiLanguage::EncodeText(VadiLanguage::DecodeText(bytes), file.Encoding) != bytes))
    file.Fault = TTextFault{0, "not valid " + std::string(VadiLanguage::EncodingName(file.Encoding)) +
                                   " (an unpaired surrogate or an odd byte)"};
  // The bytes are moved away here, so the comparison above has to come first.
  file.Text = VadiLanguage::DecodeText(std::move(bytes));
  // A UTF-16 fault already found is kept, not overwritten by what the mended text shows.
  if (!file.Fault) file.Fault = FindTextFault(file.Text);
  file.LineEnd = VadiLanguage::DetectLineEnd(file.Text);
  return file;
}

TTextFile TextFileOf(const std::string& path, std::string bytes) {
  TTextFile file = DecodedFileOf(path, std::move(bytes));
  if (file.Fault) throw EFileError(path, static_cast<uint32_t>(file.Fault->Line), file.Fault->Message);
  return file;
}

TTextFile ReadDecodedFile(const std::string& path) { return DecodedFileOf(path, ReadWholeFile(path)); }

TTextFile ReadTextFile(const std::string& path) { return TextFileOf(path, ReadWholeFile(path)); }

}  // namespace VadiLanguage
