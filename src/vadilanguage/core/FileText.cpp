#include "vadilanguage/core/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace rad {

namespace {

// Closes the descriptor when the read ends, however it ends.
class TFileDescriptor {
 public:
  explicit TFileDescriptor(int fd) : FFd(fd) {}
  ~TFileDescriptor() {
    if (FFd >= 0) close(FFd);
  }
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;
  int Get() const { return FFd; }

 private:
  int FFd;
};

void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  constexpr uint32_t replacement = 0xFFFD;
  std::string out;
  out.reserve(bytes.size());
  auto unitAt = [&](size_t i) -> uint32_t {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (first << 8 | second) : (second << 8 | first);
  };
  size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const uint32_t unit = unitAt(i);
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 3 < bytes.size()) {
        const uint32_t low = unitAt(i + 2);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
          i += 2;
          continue;
        }
      }
      AppendUtf8(out, replacement);
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      AppendUtf8(out, replacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
  if (i < bytes.size()) AppendUtf8(out, replacement);  // an odd byte at the end
  return out;
}

int64_t Nanoseconds(const timespec& time) { return int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec; }

TFileStamp StampOf(const struct stat& status) {
  return {.Exists = true,
          .Device = static_cast<uint64_t>(status.st_dev),
          .Inode = static_cast<uint64_t>(status.st_ino),
          .Mode = static_cast<uint32_t>(status.st_mode),
          .Size = static_cast<int64_t>(status.st_size),
          .ModifiedNanoseconds = Nanoseconds(status.st_mtim),
          .ChangedNanoseconds = Nanoseconds(status.st_ctim)};
}

}  // namespace

TFileStamp StampFile(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? StampOf(status) : TFileStamp{};
}

std::string ReadFileBytes(const std::string& path, TFileStamp* stamp) {
  if (stamp != nullptr) *stamp = {};
  // O_NONBLOCK so that opening a FIFO without a writer returns at once; it is refused below.
  const TFileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.Get() < 0) {
    // Not missing, only closed to us: the stamp still tells when that changes.
    if (stamp != nullptr) *stamp = StampFile(path);
    return {};
  }
  struct stat status {};
  if (fstat(file.Get(), &status) != 0) return {};
  if (stamp != nullptr) *stamp = StampOf(status);
  if (!S_ISREG(status.st_mode)) return {};

  // Read straight into the text, which grows only if the file does while it is read.
  std::string bytes(status.st_size > 0 ? static_cast<size_t>(status.st_size) : 0, '\0');
  size_t length = 0;
  while (true) {
    if (length == bytes.size()) bytes.resize(bytes.size() + 65536);
    const ssize_t count = read(file.Get(), bytes.data() + length, bytes.size() - length);
    if (count > 0) length += static_cast<size_t>(count);
    else if (count == 0) break;
    else if (errno != EINTR) return {};
  }
  bytes.resize(length);
  return bytes;
}

std::string DecodeText(std::string bytes) {
  const std::string_view view = bytes;
  if (view.starts_with("\xEF\xBB\xBF")) return bytes.substr(3);
  if (view.starts_with("\xFF\xFE")) return DecodeUtf16(view.substr(2), false);
  if (view.starts_with("\xFE\xFF")) return DecodeUtf16(view.substr(2), true);
  return bytes;
}

}  // namespace rad
