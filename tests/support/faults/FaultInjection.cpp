// A library preloaded (LD_PRELOAD) into a program under test: it counts the file-system calls the
// program makes on the files of one folder, and makes one of them fail with a chosen error, or
// stops the program right there (Faults.h says how it is told). It stands between the program and
// the C library, so it sees the program's own calls, the C++ library's and those of other libraries
// (libgettextpo's), but not the C library's calls to itself: fopen and fclose are counted in place
// of the open and close inside them, and what stdio writes in a buffered FILE is not seen at all.

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "Faults.h"

namespace {

namespace faults = VadiLanguage::test::faults;

// Looks a function of the C library up once, past this library.
template <class Function>
Function* Real(Function*& function, const char* name) {
  // RTLD_NEXT searches only the libraries loaded after this one, so it finds the C library's
  // function. A plain lookup by name could return the wrapper defined below, which would then call
  // itself without end.
  if (function == nullptr) function = reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
  return function;
}

using TOpen = int(const char*, int, ...);
using TOpenAt = int(int, const char*, int, ...);
using TOpen2 = int(const char*, int);
using TOpenAt2 = int(int, const char*, int);
using TFopen = FILE*(const char*, const char*);
using TFclose = int(FILE*);
using TRead = ssize_t(int, void*, size_t);
using TWrite = ssize_t(int, const void*, size_t);
using TPread = ssize_t(int, void*, size_t, off_t);
using TPwrite = ssize_t(int, const void*, size_t, off_t);
using TFd = int(int);
using TFchmod = int(int, mode_t);
using TFchown = int(int, uid_t, gid_t);
using TRename = int(const char*, const char*);
using TRenameAt = int(int, const char*, int, const char*);
using TUnlink = int(const char*);
using TUnlinkAt = int(int, const char*, int);

// One pointer for each function wrapped below. As globals they are null before any constructor
// runs, so Real works even for a call that another library makes before ReadSettings.
TOpen* realOpen;
TOpen* realOpen64;
TOpenAt* realOpenAt;
TOpenAt* realOpenAt64;
TOpen2* realOpen2;
TOpen2* realOpen64_2;
TOpenAt2* realOpenAt2;
TFopen* realFopen;
TFopen* realFopen64;
TFclose* realFclose;
TRead* realRead;
TWrite* realWrite;
TPread* realPread;
TPwrite* realPwrite;
TFd* realFsync;
TFd* realFdatasync;
TFd* realClose;
TFchmod* realFchmod;
TFchown* realFchown;
TRename* realRename;
TRenameAt* realRenameAt;
TUnlink* realUnlink;
TUnlinkAt* realUnlinkAt;

// What the variables said, read once, before main or at the first call, whichever comes first.
struct TSettings {
  std::string Folder;
  // Below 0 there is no log, and Count then writes none.
  int Log = -1;
  // Count numbers from 1, so 0 matches no call.
  unsigned long At = 0;
  // The errno value of the failing call; it is not used for "stop" and "pause", which Count
  // handles first.
  int Error = 0;
  bool Stop = false;
  bool Pause = false;
  // 0 sets no limit.
  size_t Chunk = 0;
  bool NoSync = false;
};

// Turns a name into this platform's errno value. A name outside the table becomes EIO, so a
// misspelt fault still fails the call instead of letting it pass.
int ErrorNamed(const char* name) {
  static constexpr struct {
    const char* Name;
    int Error;
  } errors[] = {{"EIO", EIO}, {"ENOSPC", ENOSPC}, {"EDQUOT", EDQUOT}, {"EACCES", EACCES}, {"EPERM", EPERM}, {"EINTR", EINTR}};
  for (const auto& each : errors)
    if (std::strcmp(each.Name, name) == 0) return each.Error;
  return EIO;
}

// The settings are a local static, so the first caller fills them and other threads wait until
// that is done. Nothing inside the initialiser may call a wrapper that asks for Settings(), as
// that would enter the unfinished initialisation again.
TSettings& Settings() {
  static TSettings settings = [] {
    TSettings read;
    const auto variable = [](const char* name) {
      const char* value = std::getenv(name);
      // The value is copied at once, because the variables are removed further down. Unset and
      // empty come out the same.
      return std::string(value == nullptr ? "" : value);
    };
    // Trailing slashes go, so "/tmp/x//" becomes "/tmp/x": InFolder looks for the slash right
    // after the folder's name. A lone "/" is kept, since an empty folder would mean that nothing
    // counts.
    read.Folder = variable(faults::FolderVariable);
    while (read.Folder.size() > 1 && read.Folder.back() == '/') read.Folder.pop_back();
    // The log is opened through Real, as this library's own open would ask for Settings() while
    // they are being read. O_APPEND puts each line at the end of the file, and O_CLOEXEC keeps the
    // descriptor from programs started later.
    if (const std::string log = variable(faults::LogVariable); !log.empty())
      read.Log = Real(realOpen, "open")(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // Text that is empty or not a number gives 0, which means no fault.
    read.At = std::strtoul(variable(faults::CallVariable).c_str(), nullptr, 10);
    const std::string fault = variable(faults::FaultVariable);
    read.Stop = fault == "stop";
    read.Pause = fault == "pause";
    if (!read.Stop && !read.Pause && !fault.empty()) read.Error = ErrorNamed(fault.c_str());
    read.Chunk = std::strtoul(variable(faults::ChunkVariable).c_str(), nullptr, 10);
    read.NoSync = variable(faults::NoSyncVariable) == "1";
    // The programs this one starts (xgettext, a compiler) are not under test.
    for (const char* name : {"LD_PRELOAD", faults::FolderVariable, faults::LogVariable, faults::CallVariable,
                             faults::FaultVariable, faults::ChunkVariable, faults::NoSyncVariable})
      unsetenv(name);
    return read;
  }();
  return settings;
}

// Running this before main takes the variables out of the environment even when the program starts
// another one before it touches a file.
__attribute__((constructor)) void ReadSettings() { Settings(); }

// The paths of the descriptors opened on the folder's files.
constexpr int MostDescriptors = 4096;
// Guards paths: one thread may open or close a file while another looks up a descriptor.
std::mutex pathsLock;
// Indexed by descriptor; an empty string means that calls on that descriptor do not count.
std::string paths[MostDescriptors];
// One count for all threads, so no two calls get the same number.
std::atomic<unsigned long> counted{0};

// Joins a relative path to the working directory, or to the directory that the descriptor's link
// in /proc names: with descriptor 5 open on "/tmp/x", "a.lng" gives "/tmp/x/a.lng". This is work
// on text only, so ".." and symbolic links stay in the result. When the base cannot be found, the
// path comes back as it was given.
std::string Absolute(int folder, const char* path) {
  // An empty path is in no folder, so the call goes on uncounted and the C library deals with the
  // null itself.
  if (path == nullptr) return {};
  if (path[0] == '/') return path;
  char base[4096];
  if (folder == AT_FDCWD) {
    if (getcwd(base, sizeof base) == nullptr) return path;
  } else {
    const std::string link = "/proc/self/fd/" + std::to_string(folder);
    // readlink writes no terminating zero; one byte is kept free for it.
    const ssize_t length = readlink(link.c_str(), base, sizeof base - 1);
    if (length < 0) return path;
    base[length] = '\0';
  }
  return std::string(base) + "/" + path;
}

// A matching start is not enough, the name must end there too. For the folder "/tmp/x", both
// "/tmp/x" and "/tmp/x/a" are in it, but "/tmp/xy/a" is not, as its character at index 6 is 'y'
// and not a slash.
bool InFolder(const std::string& path) {
  const std::string& folder = Settings().Folder;
  if (folder.empty() || path.compare(0, folder.size(), folder) != 0) return false;
  return path.size() == folder.size() || path[folder.size()] == '/';
}

// Returns a copy, so the lock is free again before the caller counts, logs or stops the process.
std::string PathOf(int descriptor) {
  if (descriptor < 0 || descriptor >= MostDescriptors) return {};
  const std::lock_guard<std::mutex> hold(pathsLock);
  return paths[descriptor];
}

// Replaces whatever the slot held. A descriptor beyond the table is not recorded, and calls on it
// go through uncounted.
void Track(int descriptor, const std::string& path) {
  if (descriptor < 0 || descriptor >= MostDescriptors) return;
  const std::lock_guard<std::mutex> hold(pathsLock);
  paths[descriptor] = path;
}

// Needed at every close, because the system gives a freed number to the next file opened, which
// may lie outside the folder.
void Forget(int descriptor) { Track(descriptor, {}); }

enum class TVerdict { Go, Fail };

// Counts a call on a file of the folder, logs it, and tells whether it is the one to fail; stops
// the process instead when that is the fault.
TVerdict Count(const char* call, const std::string& path) {
  TSettings& settings = Settings();
  // The value after the increment is taken, so the first call is number 1.
  const unsigned long number = ++counted;
  if (settings.Log >= 0) {
    // The line is written before the fault is decided, so the log also holds the call that fails
    // or stops the process. It goes out in a single unbuffered write, which _exit cannot lose.
    const std::string line = std::to_string(number) + " " + call + " " + path + "\n";
    Real(realWrite, "write")(settings.Log, line.data(), line.size());
  }
  // Only the one call is hit, later ones go on. With EINTR at call 7, a program that tries again
  // makes call 8, which succeeds.
  if (number != settings.At) return TVerdict::Go;
  if (settings.Stop) _exit(faults::StopStatus);
  if (settings.Pause) {
    raise(SIGSTOP);
    return TVerdict::Go;
  }
  // Set after the log was written, since that write may change errno.
  errno = settings.Error;
  return TVerdict::Fail;
}

// Counts a call on a descriptor when it was opened on the folder's files.
bool Counts(int descriptor, const char* call, TVerdict& verdict) {
  // For a descriptor not tracked the verdict is left alone, which is why callers start it as Go.
  const std::string path = PathOf(descriptor);
  if (path.empty()) return false;
  verdict = Count(call, path);
  return true;
}

// Gives the smaller of the two sizes for a tracked descriptor: with a chunk of 4, a request for 10
// bytes becomes 4 and one for 3 stays 3. Others keep their size.
size_t Chunked(int descriptor, size_t count) {
  const size_t chunk = Settings().Chunk;
  return chunk > 0 && !PathOf(descriptor).empty() && count > chunk ? chunk : count;
}

// The caller passes a mode only with these flags, and reading an argument that is not there is
// undefined. O_TMPFILE is compared whole because it includes the bit of O_DIRECTORY, which alone
// brings no mode.
mode_t ModeOf(int flags, va_list arguments) {
  return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

// The order shared by the open variants: find the absolute path, count, make the real call, track
// the descriptor. The real call comes as a function object, because each variant takes other
// arguments.
template <class Open>
int OpenCounted(int folder, const char* path, Open open) {
  const std::string absolute = Absolute(folder, path);
  if (!InFolder(absolute)) return open();
  // The real open is not reached, so O_CREAT makes no file and O_TRUNC empties none.
  if (Count("open", absolute) == TVerdict::Fail) return -1;
  const int descriptor = open();
  if (descriptor >= 0) Track(descriptor, absolute);
  return descriptor;
}

// The parameter hides the wrapper of the same name: fopen in this body is the C library's
// function, not the one defined below.
FILE* FopenCounted(const char* path, const char* mode, TFopen* fopen) {
  const std::string absolute = Absolute(AT_FDCWD, path);
  if (!InFolder(absolute)) return fopen(path, mode);
  if (Count("open", absolute) == TVerdict::Fail) return nullptr;
  FILE* file = fopen(path, mode);
  // Tracking the descriptor under the stream lets fclose, or an fsync on fileno, find the path
  // again.
  if (file != nullptr) Track(fileno(file), absolute);
  return file;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  // The mode is passed on in any case; it is 0 and without effect when the flags create nothing.
  return OpenCounted(AT_FDCWD, path, [&] { return Real(realOpen, "open")(path, flags, mode); });
}

int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  return OpenCounted(AT_FDCWD, path, [&] { return Real(realOpen64, "open64")(path, flags, mode); });
}

int openat(int folder, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  return OpenCounted(folder, path, [&] { return Real(realOpenAt, "openat")(folder, path, flags, mode); });
}

int openat64(int folder, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  return OpenCounted(folder, path, [&] { return Real(realOpenAt64, "openat64")(folder, path, flags, mode); });
}

// What code built with _FORTIFY_SOURCE calls for open without a mode.
int __open_2(const char* path, int flags) {
  return OpenCounted(AT_FDCWD, path, [&] { return Real(realOpen2, "__open_2")(path, flags); });
}

int __open64_2(const char* path, int flags) {
  return OpenCounted(AT_FDCWD, path, [&] { return Real(realOpen64_2, "__open64_2")(path, flags); });
}

int __openat_2(int folder, const char* path, int flags) {
  return OpenCounted(folder, path, [&] { return Real(realOpenAt2, "__openat_2")(folder, path, flags); });
}

FILE* fopen(const char* path, const char* mode) { return FopenCounted(path, mode, Real(realFopen, "fopen")); }

FILE* fopen64(const char* path, const char* mode) { return FopenCounted(path, mode, Real(realFopen64, "fopen64")); }

int fclose(FILE* file) {
  // The descriptor is read first, as the stream is gone after the real fclose. For a null stream
  // -1 stands in, which is never tracked.
  const int descriptor = file == nullptr ? -1 : fileno(file);
  TVerdict verdict = TVerdict::Go;
  const bool counts = Counts(descriptor, "close", verdict);
  // Forgotten before the real close: once the number is free, another thread may open a file under
  // it, and forgetting later would erase that file's path.
  if (counts) Forget(descriptor);
  // Made even when the call is to fail, so the stream is flushed and released; only the result is
  // changed below.
  const int result = Real(realFclose, "fclose")(file);
  if (verdict == TVerdict::Fail) {
    errno = Settings().Error;
    return EOF;
  }
  return result;
}

int close(int descriptor) {
  TVerdict verdict = TVerdict::Go;
  const bool counts = Counts(descriptor, "close", verdict);
  // Keeps the error Count has set, as the real close may overwrite errno.
  const int error = errno;
  if (counts) Forget(descriptor);
  const int result = Real(realClose, "close")(descriptor);
  if (verdict == TVerdict::Fail) {
    errno = error;
    return -1;
  }
  return result;
}

ssize_t read(int descriptor, void* buffer, size_t count) {
  TVerdict verdict = TVerdict::Go;
  if (Counts(descriptor, "read", verdict) && verdict == TVerdict::Fail) return -1;
  return Real(realRead, "read")(descriptor, buffer, Chunked(descriptor, count));
}

ssize_t pread(int descriptor, void* buffer, size_t count, off_t offset) {
  TVerdict verdict = TVerdict::Go;
  if (Counts(descriptor, "read", verdict) && verdict == TVerdict::Fail) return -1;
  return Real(realPread, "pread")(descriptor, buffer, Chunked(descriptor, count), offset);
}

ssize_t write(int descriptor, const void* buffer, size_t count) {
  TVerdict verdict = TVerdict::Go;
  if (Counts(descriptor, "write", verdict) && verdict == TVerdict::Fail) return -1;
  // A shortened write counts as a call of its own: with a chunk of 4, a program that loops over 10
  // bytes makes three counted calls, of 4, 4 and 2 bytes.
  return Real(realWrite, "write")(descriptor, buffer, Chunked(descriptor, count));
}

ssize_t pwrite(int descriptor, const void* buffer, size_t count, off_t offset) {
  TVerdict verdict = TVerdict::Go;
  if (Counts(descriptor, "write", verdict) && verdict == TVerdict::Fail) return -1;
  return Real(realPwrite, "pwrite")(descriptor, buffer, Chunked(descriptor, count), offset);
}

int fsync(int descriptor) {
  TVerdict verdict = TVerdict::Go;
  if (!Counts(descriptor, "fsync", verdict)) return Real(realFsync, "fsync")(descriptor);
  if (verdict == TVerdict::Fail) return -1;
  // The skip comes after the verdict, so a sync that would not be made can still be the one that
  // fails.
  return Settings().NoSync ? 0 : Real(realFsync, "fsync")(descriptor);
}

int fdatasync(int descriptor) {
  TVerdict verdict = TVerdict::Go;
  // Logged under the same name as fsync, so a reader of the log sees one kind of sync.
  if (!Counts(descriptor, "fsync", verdict)) return Real(realFdatasync, "fdatasync")(descriptor);
  if (verdict == TVerdict::Fail) return -1;
  return Settings().NoSync ? 0 : Real(realFdatasync, "fdatasync")(descriptor);
}

int fchmod(int descriptor, mode_t mode) {
  TVerdict verdict = TVerdict::Go;
  if (Counts(descriptor, "fchmod", verdict) && verdict == TVerdict::Fail) return -1;
  return Real(realFchmod, "fchmod")(descriptor, mode);
}

int fchown(int descriptor, uid_t owner, gid_t group) {
  TVerdict verdict = TVerdict::Go;
  if (Counts(descriptor, "fchown", verdict) && verdict == TVerdict::Fail) return -1;
  return Real(realFchown, "fchown")(descriptor, owner, group);
}

int rename(const char* from, const char* to) {
  const std::string source = Absolute(AT_FDCWD, from);
  // One end in the folder is enough, and the rename counts once, under its old path. On failure
  // neither name is touched.
  if ((InFolder(source) || InFolder(Absolute(AT_FDCWD, to))) && Count("rename", source) == TVerdict::Fail) return -1;
  return Real(realRename, "rename")(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
  // Each name is resolved against its own directory descriptor.
  const std::string source = Absolute(fromFolder, from);
  if ((InFolder(source) || InFolder(Absolute(toFolder, to))) && Count("rename", source) == TVerdict::Fail) return -1;
  return Real(realRenameAt, "renameat")(fromFolder, from, toFolder, to);
}

int unlink(const char* path) {
  const std::string absolute = Absolute(AT_FDCWD, path);
  if (InFolder(absolute) && Count("unlink", absolute) == TVerdict::Fail) return -1;
  return Real(realUnlink, "unlink")(path);
}

int unlinkat(int folder, const char* path, int flags) {
  const std::string absolute = Absolute(folder, path);
  // The flags play no part here, so removing a directory with AT_REMOVEDIR is logged as "unlink"
  // too.
  if (InFolder(absolute) && Count("unlink", absolute) == TVerdict::Fail) return -1;
  return Real(realUnlinkAt, "unlinkat")(folder, path, flags);
}

}  // extern "C"
