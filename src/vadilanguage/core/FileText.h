#pragma once

#include <string>
#include <string_view>

namespace rad {

// The whole content of a regular file; empty when the file is missing, unreadable or not a regular
// file (a directory, a FIFO, a device). Never blocks waiting for a writer.
std::string ReadFileBytes(const std::string& path);

// Text as UTF-8: a leading UTF-8 byte-order mark is dropped, and text that starts with a UTF-16
// byte-order mark (either byte order) is decoded, an unpaired surrogate becoming U+FFFD.
std::string DecodeText(std::string bytes);

}  // namespace rad
