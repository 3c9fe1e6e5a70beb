/*
 * Wraps a Linux memfd: the constructor fills it, its path under /proc lets code that opens files
 * by name reach it, and Bytes reads back what it holds by then.
 */
#include "lngtool/catalogue/MemoryFile.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "vadilanguage/core/Exceptions.h"

namespace VadiLanguage::lngtool {

namespace {

[[noreturn]] void Fail(std::string_view what, int error) {
  throw VadiLanguage::Exception(std::string(what) + " a catalogue in memory: " + std::strerror(error));
}

}  // namespace

TMemoryFile::TMemoryFile(std::string_view bytes) : FDescriptor(memfd_create("catalogue", MFD_CLOEXEC)) {
  if (FDescriptor < 0) Fail("cannot make a place for", errno);
  FPath = "/proc/self/fd/" + std::to_string(FDescriptor);
  while (!bytes.empty()) {
    const ssize_t count = write(FDescriptor, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      // Saved first, since close may change errno; closed here because the destructor does not run
      // for an object whose constructor throws.
      const int error = errno;
      close(FDescriptor);
      Fail("cannot hold", error);
    }
    bytes.remove_prefix(static_cast<size_t>(count));
  }
}

TMemoryFile::~TMemoryFile() { close(FDescriptor); }

std::string TMemoryFile::Bytes() const {
  struct stat status {};
  if (fstat(FDescriptor, &status) != 0) Fail("cannot read", errno);
  std::string bytes(static_cast<size_t>(status.st_size), '\0');
  size_t length = 0;
  while (length < bytes.size()) {
    // pread takes its own offset, so the descriptor's position, which the constructor's writes
    // moved, plays no part.
    const ssize_t count = pread(FDescriptor, bytes.data() + length, bytes.size() - length, static_cast<off_t>(length));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) Fail("cannot read", errno);
    // The file became shorter after fstat; the resize below drops the unread tail.
    if (count == 0) break;
    length += static_cast<size_t>(count);
  }
  bytes.resize(length);
  return bytes;
}

}  // namespace VadiLanguage::lngtool
