#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

// What tells one version of a file from another without reading it: which file the path names,
// its size and the times of its last change. A missing file has a stamp too, so that a file that
// appears, goes or is replaced changes the stamp of its path.
struct TFileStamp {
  bool Exists = false;
  uint64_t Device = 0;
  uint64_t Inode = 0;
  uint32_t Mode = 0;
  int64_t Size = 0;
  int64_t ModifiedNanoseconds = 0;
  int64_t ChangedNanoseconds = 0;

  friend bool operator==(const TFileStamp&, const TFileStamp&) = default;
};

// The stamp of the file a path names now; never opens it, so never blocks.
TFileStamp StampFile(const std::string& path);

// The whole content of a regular file; empty when the file is missing, unreadable or not a regular
// file (a directory, a FIFO, a device). Never blocks waiting for a writer. With stamp, also the
// stamp of the file that was read, taken before its content.
std::string ReadFileBytes(const std::string& path, TFileStamp* stamp = nullptr);
// The same, into bytes, whose memory is used again: reading into the buffer of an earlier read
// allocates nothing and writes only what the file holds. Returns 0, or the error number of the open,
// status or read that failed (bytes are then empty, never a part of the file); a file that is not
// a regular one is no error here.
int ReadFileBytes(const std::string& path, std::string& bytes, TFileStamp* stamp = nullptr);

// Text as UTF-8: a leading UTF-8 byte-order mark is dropped, and text that starts with a UTF-16
// byte-order mark (either byte order) is decoded, an unpaired surrogate becoming U+FFFD.
std::string DecodeText(std::string bytes);

// How the bytes of a text file encode its text, told by its byte-order mark; a file without one is
// taken as UTF-8, as DecodeText takes it.
enum class TTextEncoding { Utf8, Utf8WithBom, Utf16LittleEndian, Utf16BigEndian };
TTextEncoding DetectEncoding(std::string_view bytes);
// The name a message gives the encoding: "UTF-8", "UTF-8 with byte-order mark", "UTF-16 LE", ...
std::string_view EncodingName(TTextEncoding encoding);
// UTF-8 text as bytes of the encoding, byte-order mark first where it has one: a file's bytes
// again from DecodeText's text, for a tool that writes a file back as it found it. Into UTF-16 a
// byte that is not part of a valid UTF-8 sequence becomes U+FFFD; into UTF-8 every byte is kept.
std::string EncodeText(std::string_view text, TTextEncoding encoding);

// The length (1 to 4) of the well-formed UTF-8 sequence at text[at], with its code point in code;
// 0 when the bytes there are none: an overlong form, a surrogate, a code point above U+10FFFF, a
// sequence cut short, or nothing at all (at is the end of text).
size_t DecodeUtf8(std::string_view text, size_t at, uint32_t& code);
// The UTF-8 bytes of code, a code point (up to U+10FFFF), appended to text.
void AppendUtf8(std::string& text, uint32_t code);

// The offset of the first byte of text that does not belong to a valid UTF-8 sequence (an
// overlong form, a surrogate, a code point above U+10FFFF, a cut sequence); npos when there is none.
size_t FindInvalidUtf8(std::string_view text);

// The first line end of text ("\n", "\r\n" or "\r"), the one a tool that adds lines to the file
// uses too; "\n" when the text has none.
std::string_view DetectLineEnd(std::string_view text);

}  // namespace VadiLanguage
