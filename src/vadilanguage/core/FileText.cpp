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
  std::string bytes;
  ReadFileBytes(path, bytes, stamp);
  return bytes;
}

void ReadFileBytes(const std::string& path, std::string& bytes, TFileStamp* stamp) {
  if (stamp != nullptr) *stamp = {};
  size_t length = 0;
  // Whatever way the read ends, bytes holds what was read.
  struct TCut {
    std::string& Bytes;
    size_t& Length;
    ~TCut() { Bytes.resize(Length); }
  } cut{bytes, length};
  // O_NONBLOCK so that opening a FIFO without a writer returns at once; it is refused below.
  const TFileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.Get() < 0) {
    // Not missing, only closed to us: the stamp still tells when that changes.
    if (stamp != nullptr) *stamp = StampFile(path);
    return;
  }
  struct stat status {};
  if (fstat(file.Get(), &status) != 0) return;
  if (stamp != nullptr) *stamp = StampOf(status);
  if (!S_ISREG(status.st_mode)) return;

  // Straight into the buffer: growing a string fills the new part with zeros, so it grows only as
  // far as the file's size, and whatever a file that grows meanwhile has more is appended.
  const size_t size = status.st_size > 0 ? static_cast<size_t>(status.st_size) : 0;
  if (bytes.size() < size) bytes.resize(size);
  while (true) {
    ssize_t count;
    if (length < size) {
      count = read(file.Get(), bytes.data() + length, size - length);
    } else {
      char more[4096];
      count = read(file.Get(), more, sizeof more);
      if (count > 0) {
        bytes.resize(length);
        bytes.append(more, static_cast<size_t>(count));
      }
    }
    if (count > 0) length += static_cast<size_t>(count);
    else if (count == 0) return;
    else if (errno != EINTR) {
      length = 0;
      return;
    }
  }
}

std::string DecodeText(std::string bytes) {
  const std::string_view view = bytes;
  if (view.starts_with("\xEF\xBB\xBF")) {
    bytes.erase(0, 3);  // in place: the buffer may be kept for the next read
    return bytes;
  }
  if (view.starts_with("\xFF\xFE")) return DecodeUtf16(view.substr(2), false);
  if (view.starts_with("\xFE\xFF")) return DecodeUtf16(view.substr(2), true);
  return bytes;
}

}  // namespace rad
