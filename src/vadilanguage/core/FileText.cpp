/*
 * Reads files whole and converts their text between UTF-8, which the program works in, and the
 * encodings a byte-order mark announces. A caller reads raw bytes, asks DetectEncoding which form
 * they had, turns them into UTF-8 with DecodeText, and can later give the text back in that form
 * through EncodeText. DecodeUtf8 and AppendUtf8 are the code point steps under the UTF-16
 * conversions, and FindInvalidUtf8 uses the same decoder, so both judge malformed input alike. The
 * functions share no state; a stamp can be taken along with a read to record which file state the
 * bytes came from.
 */
#include "vadilanguage/core/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace VadiLanguage {

namespace {

// Closes the descriptor when the read ends, however it ends.
class TFileDescriptor {
 public:
  // Takes over the descriptor; a negative one, from an open that failed, is held but not closed.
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

// Units above U+FFFF come as a high and a low surrogate carrying ten bits each: D83D DE00 gives
// 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate without its partner becomes U+FFFD.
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
          // Skips the low half; the loop's own step passes the high one.
          i += 2;
          continue;
        }
      }
      // Only the lone high surrogate is consumed, so the unit after it is still decoded on its
      // own.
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

// Returns 0 or the errno of the failing call. The old content of bytes is discarded but its
// storage is reused, so a caller can read many files through one buffer. Something other than a
// regular file also returns 0, with bytes empty; only the stamp's Mode tells it from an empty
// file.
int ReadFileBytes(const std::string& path, std::string& bytes, TFileStamp* stamp) {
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
    // Saved first, because the stat inside StampFile may overwrite errno.
    const int error = errno;
    // Not missing, only closed to us: the stamp still tells when that changes.
    if (stamp != nullptr) *stamp = StampFile(path);
    return error;
  }
  struct stat status {};
  if (fstat(file.Get(), &status) != 0) return errno;
  // Taken from the open descriptor and not the path, so it describes the file being read even if
  // another is renamed over it meanwhile.
  if (stamp != nullptr) *stamp = StampOf(status);
  if (!S_ISREG(status.st_mode)) return 0;

  // Straight into the buffer: growing a string fills the new part with zeros, so it grows only as
  // far as the file's size, and whatever a file that grows meanwhile has more is appended.
  const size_t size = status.st_size > 0 ? static_cast<size_t>(status.st_size) : 0;
  // Never shrinks here: a longer buffer keeps its old tail until the cut trims it to length.
  if (bytes.size() < size) bytes.resize(size);
  while (true) {
    ssize_t count;
    if (length < size) {
      count = read(file.Get(), bytes.data() + length, size - length);
    } else {
      // Also reached when the file has its expected size: the read that returns 0 here is what
      // confirms the end.
      char more[4096];
      count = read(file.Get(), more, sizeof more);
      if (count > 0) {
        // Drops any tail left from an earlier use; otherwise a buffer of 100 bytes reused for a
        // 10-byte file would get the extra bytes at 100 instead of 10.
        bytes.resize(length);
        bytes.append(more, static_cast<size_t>(count));
      }
    }
    if (count > 0) length += static_cast<size_t>(count);
    else if (count == 0) return 0;
    else if (errno != EINTR) {
      // A read that fails halfway gives nothing: never the first part of a file as if it were all.
      length = 0;
      return errno;
    }
  }
}

// Returns the number of bytes the code point at that position takes, or 0 at the end of the text
// and for a malformed sequence; code is meaningful only when the result is not 0.
size_t DecodeUtf8(std::string_view text, size_t at, uint32_t& code) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  if (at >= text.size()) return 0;
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  size_t length;
  uint32_t minimum;
  // The lead byte gives the length and the top bits, and each following byte adds six: E2 82 AC
  // goes 0x2, 0x82, 0x20AC. C0, C1 and F5 upwards can start no valid sequence.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, minimum = 0x80, code = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, minimum = 0x800, code = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, minimum = 0x10000, code = lead & 0x07;
  else return 0;
  if (at + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(at + k) & 0x3F);
  }
  // Refuses longer forms than needed, such as E0 80 80 for 0, and encoded surrogates, such as ED
  // A0 80 for D800.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// Does not check the code: callers pass no surrogate and nothing above 0x10FFFF. For example, 0xE9
// becomes C3 A9.
void AppendUtf8(std::string& text, uint32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Without a mark the bytes pass through unchanged and unchecked, so the result may be invalid
// UTF-8.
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

namespace {

void AppendUtf16(std::string& out, uint32_t unit, bool bigEndian) {
  const char high = static_cast<char>(unit >> 8);
  const char low = static_cast<char>(unit & 0xFF);
  out += bigEndian ? high : low;
  out += bigEndian ? low : high;
}

std::string EncodeUtf16(std::string_view text, bool bigEndian) {
  std::string out(bigEndian ? "\xFE\xFF" : "\xFF\xFE");
  // Enough for any input: no byte yields more than one unit, and four-byte sequences yield two.
  out.reserve(2 + text.size() * 2);
  for (size_t i = 0; i < text.size();) {
    uint32_t code = 0;
    size_t length = DecodeUtf8(text, i, code);
    // Each malformed byte becomes one U+FFFD, and decoding resumes at the next byte.
    if (length == 0) code = 0xFFFD, length = 1;
    if (code >= 0x10000) {
      // The reverse of the decoding: 0x1F600 less 0x10000 is 0xF600, which splits into D83D and
      // DE00.
      AppendUtf16(out, 0xD800 + ((code - 0x10000) >> 10), bigEndian);
      AppendUtf16(out, 0xDC00 + ((code - 0x10000) & 0x3FF), bigEndian);
    } else {
      AppendUtf16(out, code, bigEndian);
    }
    i += length;
  }
  return out;
}

}  // namespace

// Judges by the mark alone, so UTF-16 without one is reported as plain UTF-8.
TTextEncoding DetectEncoding(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return TTextEncoding::Utf8WithBom;
  if (bytes.starts_with("\xFF\xFE")) return TTextEncoding::Utf16LittleEndian;
  if (bytes.starts_with("\xFE\xFF")) return TTextEncoding::Utf16BigEndian;
  return TTextEncoding::Utf8;
}

std::string_view EncodingName(TTextEncoding encoding) {
  switch (encoding) {
    case TTextEncoding::Utf8: return "UTF-8";
    case TTextEncoding::Utf8WithBom: return "UTF-8 with byte-order mark";
    case TTextEncoding::Utf16LittleEndian: return "UTF-16 LE";
    case TTextEncoding::Utf16BigEndian: return "UTF-16 BE";
  }
  return "UTF-8";
}

// The UTF-8 forms copy malformed bytes as they are, while the UTF-16 forms replace them.
std::string EncodeText(std::string_view text, TTextEncoding encoding) {
  switch (encoding) {
    case TTextEncoding::Utf8: return std::string(text);
    case TTextEncoding::Utf8WithBom: return "\xEF\xBB\xBF" + std::string(text);
    case TTextEncoding::Utf16LittleEndian: return EncodeUtf16(text, false);
    case TTextEncoding::Utf16BigEndian: return EncodeUtf16(text, true);
  }
  return std::string(text);
}

// Returns the offset where the first malformed sequence starts, or npos when there is none.
size_t FindInvalidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    // Runs of ASCII, by far the most of a language file, eight bytes at a time without decoding.
    uint64_t word;
    // The copy avoids an unaligned read, and the mask tests the top bit of all eight bytes,
    // whatever the machine's byte order.
    if (i + 8 <= text.size() && (std::memcpy(&word, text.data() + i, 8), (word & 0x8080808080808080u) == 0)) {
      i += 8;
      continue;
    }
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    uint32_t code = 0;
    const size_t length = DecodeUtf8(text, i, code);
    if (length == 0) return i;
    i += length;
  }
  return std::string_view::npos;
}

// The first line break decides for the whole text, and a text without one counts as "\n".
std::string_view DetectLineEnd(std::string_view text) {
  const size_t end = text.find_first_of("\r\n");
  if (end == std::string_view::npos || text[end] == '\n') return "\n";
  return end + 1 < text.size() && text[end + 1] == '\n' ? "\r\n" : "\r";
}

}  // namespace VadiLanguage
