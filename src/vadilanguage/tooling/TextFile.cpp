#include "vadilanguage/tooling/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "vadilanguage/core/TextLines.h"

namespace VadiLanguage {

namespace {

std::string SystemError(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// The mode a new file gets from the process's umask.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

std::string FolderOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

}  // namespace

size_t LineOfOffset(std::string_view text, size_t offset) {
  VadiLanguage::TLineCutter lines(text.substr(0, offset + 1));
  std::string_view line;
  size_t number = 1;
  while (lines.Next(line)) number = lines.LineNumber();
  return number;
}

std::optional<TTextFault> FindTextFault(std::string_view text) {
  const size_t nul = text.find('\0');
  if (nul != std::string_view::npos) return TTextFault{LineOfOffset(text, nul), "holds a NUL byte: this is no text file"};
  const size_t invalid = VadiLanguage::FindInvalidUtf8(text);
  if (invalid != std::string_view::npos)
    return TTextFault{LineOfOffset(text, invalid),
                      "not UTF-8 text; save the file as UTF-8 (or UTF-16 with a byte-order mark)"};
  return std::nullopt;
}

TTextFile ReadDecodedFile(const std::string& path) {
  errno = 0;
  const VadiLanguage::TFileStamp stamp = VadiLanguage::StampFile(path);
  if (!stamp.Exists) {
    if (errno == 0 || errno == ENOENT) throw EFileError(path, 0, "cannot read the file: it does not exist");
    throw EFileError(path, 0, SystemError("cannot read the file", errno));
  }
  if (!S_ISREG(stamp.Mode)) throw EFileError(path, 0, "cannot read the file: it is not a regular file");
  if (access(path.c_str(), R_OK) != 0) throw EFileError(path, 0, SystemError("cannot read the file", errno));
  VadiLanguage::TFileStamp read;
  std::string bytes = VadiLanguage::ReadFileBytes(path, &read);
  if (bytes.empty() && read.Size > 0) throw EFileError(path, 0, "cannot read the file");

  TTextFile file;
  file.Path = path;
  file.Encoding = VadiLanguage::DetectEncoding(bytes);
  const bool utf16 = file.Encoding == VadiLanguage::TTextEncoding::Utf16LittleEndian ||
                     file.Encoding == VadiLanguage::TTextEncoding::Utf16BigEndian;
  // DecodeText replaces what UTF-16 cannot say; a file it changes so could not be written back.
  if (utf16 && ((bytes.size() & 1) != 0 || VadiLanguage::EncodeText(VadiLanguage::DecodeText(bytes), file.Encoding) != bytes))
    file.Fault = TTextFault{0, "not valid " + std::string(VadiLanguage::EncodingName(file.Encoding)) +
                                   " (an unpaired surrogate or an odd byte)"};
  file.Text = VadiLanguage::DecodeText(std::move(bytes));
  if (!file.Fault) file.Fault = FindTextFault(file.Text);
  file.LineEnd = VadiLanguage::DetectLineEnd(file.Text);
  return file;
}

TTextFile ReadTextFile(const std::string& path) {
  TTextFile file = ReadDecodedFile(path);
  if (file.Fault) throw EFileError(path, static_cast<uint32_t>(file.Fault->Line), file.Fault->Message);
  return file;
}

TAtomicFile::TAtomicFile(std::string target) : FTarget(std::move(target)) {
  // A link stays a link: the file it names is the one replaced.
  std::error_code error;
  if (std::filesystem::is_symlink(FTarget, error)) {
    const std::filesystem::path resolved = std::filesystem::canonical(FTarget, error);
    if (!error) FTarget = resolved.string();
  }
  const std::string folder = FolderOf(FTarget);
  struct stat status {};
  mode_t mode = NewFileMode();
  if (stat(FTarget.c_str(), &status) == 0) {
    if (!S_ISREG(status.st_mode)) throw EFileError(FTarget, 0, "cannot write the file: it is not a regular file");
    if (access(FTarget.c_str(), W_OK) != 0 || (status.st_mode & 0222) == 0)
      throw EFileError(FTarget, 0, "the file is read-only");
    mode = status.st_mode & 07777;
  }
  struct stat folderStatus {};
  if (stat(folder.c_str(), &folderStatus) != 0) {
    if (errno == ENOENT)
      throw EFileError(FTarget, 0, "cannot write the file: its folder " + folder + " does not exist");
    throw EFileError(FTarget, 0, SystemError("cannot write the file: its folder " + folder, errno));
  }
  if (access(folder.c_str(), W_OK) != 0 || (folderStatus.st_mode & 0222) == 0)
    throw EFileError(FTarget, 0, "the folder " + folder + " is read-only");
  FTemporary = (std::filesystem::path(folder) /
                ("." + std::filesystem::path(FTarget).filename().string() + ".lngtool-XXXXXX")).string();
  FDescriptor = mkstemp(FTemporary.data());
  if (FDescriptor < 0) throw EFileError(FTarget, 0, SystemError("cannot create a file in " + folder, errno));
  if (fchmod(FDescriptor, mode) != 0) {
    const int error = errno;
    close(FDescriptor);
    unlink(FTemporary.c_str());
    throw EFileError(FTarget, 0, SystemError("cannot give the new file the permissions of the old", error));
  }
}

TAtomicFile::~TAtomicFile() {
  if (FDescriptor >= 0) close(FDescriptor);
  if (!FCommitted) unlink(FTemporary.c_str());
}

void TAtomicFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(FDescriptor, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      throw EFileError(FTarget, 0, SystemError("cannot write", errno));
    }
    bytes.remove_prefix(static_cast<size_t>(count));
  }
}

void TAtomicFile::Commit() {
  // A writer that went by the temporary file's name wrote past this descriptor, which still names
  // the same file: syncing it flushes that too.
  if (fsync(FDescriptor) != 0) throw EFileError(FTarget, 0, SystemError("cannot write", errno));
  const int descriptor = FDescriptor;
  FDescriptor = -1;
  if (close(descriptor) != 0) throw EFileError(FTarget, 0, SystemError("cannot write", errno));
  if (rename(FTemporary.c_str(), FTarget.c_str()) != 0)
    throw EFileError(FTarget, 0, SystemError("cannot replace the file", errno));
  FCommitted = true;
  // The rename itself lasts only once the folder is synced.
  const int folder = open(FolderOf(FTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  TAtomicFile file(path);
  file.Write(bytes);
  file.Commit();
}

}  // namespace VadiLanguage
