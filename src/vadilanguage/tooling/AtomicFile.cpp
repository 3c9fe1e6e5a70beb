#include "vadilanguage/tooling/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "vadilanguage/tooling/Findings.h"

namespace VadiLanguage {

namespace {

// What follows ".NAME" in the name of a temporary file: the writer's process id, then six letters.
constexpr std::string_view TemporaryMark = ".lngtool-";
constexpr size_t RandomLetters = 6;
// As many links as the kernel follows before it gives up (ELOOP).
constexpr int MostLinks = 40;

std::string SystemError(const std::string& what, int error) { return what + ": " + std::strerror(error); }

void Note(std::ostream* notes, const std::string& line) {
  if (notes != nullptr) *notes << line << '\n';
}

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

std::string NameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool AllOf(std::string_view text, bool (*test)(char)) {
  for (const char c : text)
    if (!test(c)) return false;
  return true;
}

std::string RandomName() {
  static constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, Letters.size() - 1);
  std::string name;
  for (size_t i = 0; i < RandomLetters; ++i) name += Letters[pick(generator)];
  return name;
}

// Whether the link at path, in its folder, is one the kernel's protected_symlinks would not let the
// process follow: the folder sticks and anyone may write to it, and the link belongs neither to the
// process nor to the folder's owner.
bool IsProtectedLink(const struct stat& link, const std::string& folder) {
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0) return false;
  const bool shared = (status.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
  return shared && link.st_uid != geteuid() && link.st_uid != status.st_uid;
}

// The file path names once its links are followed, whether or not it exists yet.
std::string FollowLinks(const std::string& path) {
  std::string current = path;
  for (int links = 0; links < MostLinks; ++links) {
    struct stat link {};
    if (lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return current;
    const std::string folder = FolderOf(current);
    if (IsProtectedLink(link, folder))
      throw EFileError(path, 0,
                       "cannot follow the link " + current + ": it belongs to another user (uid " +
                           std::to_string(link.st_uid) + ") in " + folder +
                           ", a folder anyone may write to, and could name any file (the rule of protected_symlinks)");
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(current, error);
    if (error) return current;
    current = (std::filesystem::path(folder) / target).string();
  }
  throw EFileError(path, 0, SystemError("cannot follow its links", ELOOP));
}

// A temporary file of an earlier write of target is removed when its writer is provably gone: the
// process its name gives does not exist, and nobody holds its lock (a writer in another process
// namespace, where the number means another process, still holds it). One of the naming before the
// process id was added cannot be proven stale, and is only named.
void RemoveLeftovers(const std::string& path, const std::string& target, std::ostream* notes) {
  const std::string folder = FolderOf(target);
  const std::string prefix = "." + NameOf(target) + std::string(TemporaryMark);
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const std::string_view rest = std::string_view(name).substr(prefix.size());
    const std::string leftover = entry->path().string();
    const size_t dash = rest.find('-');
    const bool named = dash != std::string_view::npos && dash > 0 && rest.size() - dash - 1 == RandomLetters &&
                       AllOf(rest.substr(0, dash), [](char c) { return c >= '0' && c <= '9'; }) &&
                       AllOf(rest.substr(dash + 1), IsLetterOrDigit);
    if (!named) {
      if (rest.size() == RandomLetters && AllOf(rest, IsLetterOrDigit))
        Note(notes, path + ": warning: " + leftover +
                        " may be left by an earlier lngtool that was stopped while it wrote this file; remove it "
                        "when no lngtool is running");
      continue;
    }
    const long pid = std::strtol(std::string(rest.substr(0, dash)).c_str(), nullptr, 10);
    if (pid <= 0 || pid == getpid() || kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    const int descriptor = open(leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) continue;
    struct stat status {};
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
        unlink(leftover.c_str()) == 0)
      Note(notes, path + ": note: removed " + leftover + ", left by a write of this file that was stopped");
    close(descriptor);
  }
}

}  // namespace

TWriteLock::TWriteLock(const std::string& path, const TWriteOptions& options) : FPath(path), FTarget(FollowLinks(path)) {
  bool waited = false;
  while (true) {
    // A file that is not there yet has nothing to take turns on; one that cannot be opened gets the
    // writer's own message.
    const int descriptor = open(FTarget.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) break;
    struct stat opened {};
    if (fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      close(descriptor);
      break;
    }
    int locked = flock(descriptor, LOCK_EX | LOCK_NB);
    if (locked != 0 && errno == EWOULDBLOCK) {
      if (!waited) Note(options.Notes, FPath + ": note: waiting for another writer of this file to finish");
      waited = true;
      while ((locked = flock(descriptor, LOCK_EX)) != 0 && errno == EINTR) {
      }
    }
    // A file system without locks is written all the same.
    if (locked != 0) {
      close(descriptor);
      break;
    }
    // The writer waited for has put its new file in the place of the one locked: lock that.
    struct stat now {};
    if (stat(FTarget.c_str(), &now) == 0 && now.st_dev == opened.st_dev && now.st_ino == opened.st_ino) {
      FDescriptor = descriptor;
      break;
    }
    close(descriptor);
  }
  RemoveLeftovers(FPath, FTarget, options.Notes);
}

TWriteLock::~TWriteLock() {
  if (FDescriptor >= 0) close(FDescriptor);
}

TAtomicFile::TAtomicFile(const TWriteLock& lock, const TWriteOptions& options) : FLock(lock), FNotes(options.Notes) {
  const std::string& path = lock.Path();
  const std::string& target = lock.Target();
  const std::string folder = FolderOf(target);
  struct stat status {};
  mode_t mode = NewFileMode();
  const bool exists = stat(target.c_str(), &status) == 0;
  if (exists) {
    if (!S_ISREG(status.st_mode)) throw EFileError(path, 0, "cannot write: it is not a regular file");
    if (access(target.c_str(), W_OK) != 0 || (status.st_mode & 0222) == 0)
      throw EFileError(path, 0, "the file is read-only");
    if (status.st_nlink > 1 && !options.BreakHardLinks)
      throw EFileError(path, 0,
                       "the file has " + std::to_string(status.st_nlink) +
                           " names (hard links), and the others would keep the old text: --break-hard-links writes "
                           "this name alone");
    mode = status.st_mode & 07777;
  }
  struct stat folderStatus {};
  if (stat(folder.c_str(), &folderStatus) != 0) {
    if (errno == ENOENT)
      throw EFileError(path, 0, "cannot write the file: its folder " + folder + " does not exist");
    throw EFileError(path, 0, SystemError("cannot write the file: its folder " + folder, errno));
  }
  if (access(folder.c_str(), W_OK) != 0 || (folderStatus.st_mode & 0222) == 0)
    throw EFileError(path, 0, "the folder " + folder + " is read-only");

  const std::string stem = (std::filesystem::path(folder) / ("." + NameOf(target) + std::string(TemporaryMark) +
                                                             std::to_string(getpid()) + "-"))
                               .string();
  for (int attempt = 0; FDescriptor < 0; ++attempt) {
    FTemporary = stem + RandomName();
    FDescriptor = open(FTemporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (FDescriptor < 0 && (errno != EEXIST || attempt == 100)) {
      const int error = errno;
      FTemporary.clear();
      throw EFileError(path, 0, SystemError("cannot create a file in " + folder, error));
    }
  }
  // Held until the file is renamed or removed: a later run that finds the file knows by the lock
  // whether its writer still runs.
  flock(FDescriptor, LOCK_EX | LOCK_NB);
  std::string failure;
  if (exists && fchown(FDescriptor, status.st_uid, status.st_gid) != 0)
    failure = SystemError("cannot keep the file's owner and group (user " + std::to_string(status.st_uid) + ", group " +
                              std::to_string(status.st_gid) + ")",
                          errno);
  else if (fchmod(FDescriptor, mode) != 0)
    failure = SystemError("cannot give the new file the permissions of the old", errno);
  if (!failure.empty()) {
    // No destructor runs for a constructor that throws.
    close(FDescriptor);
    unlink(FTemporary.c_str());
    throw EFileError(path, 0, failure);
  }
}

TAtomicFile::~TAtomicFile() {
  if (FDescriptor >= 0) close(FDescriptor);
  if (!FCommitted && !FTemporary.empty()) unlink(FTemporary.c_str());
}

void TAtomicFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(FDescriptor, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      throw EFileError(FLock.Path(), 0, SystemError("cannot write", errno));
    }
    bytes.remove_prefix(static_cast<size_t>(count));
  }
}

void TAtomicFile::Commit() {
  const std::string& path = FLock.Path();
  if (fsync(FDescriptor) != 0) throw EFileError(path, 0, SystemError("cannot write", errno));
  const int descriptor = FDescriptor;
  FDescriptor = -1;
  if (close(descriptor) != 0) throw EFileError(path, 0, SystemError("cannot write", errno));
  if (rename(FTemporary.c_str(), FLock.Target().c_str()) != 0)
    throw EFileError(path, 0, SystemError("cannot replace the file", errno));
  FCommitted = true;
  // The rename itself lasts only once the folder is synced. A folder the process may write to but
  // not read cannot be opened to sync, and some file systems sync no folders: nothing to say then.
  const std::string folder = FolderOf(FLock.Target());
  const int folderDescriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int error = folderDescriptor < 0 ? errno : 0;
  if (folderDescriptor >= 0) {
    if (fsync(folderDescriptor) != 0) error = errno;
    close(folderDescriptor);
  }
  if (error != 0 && error != EACCES && error != EINVAL && error != ENOTSUP && error != EROFS)
    Note(FNotes, path + ": warning: written, but its folder " + folder + " could not be synced to disk (" +
                     std::strerror(error) + "): after a power cut it may be the old file again");
}

void WriteFileAtomically(const std::string& path, std::string_view bytes, const TWriteOptions& options) {
  const TWriteLock lock(path, options);
  WriteFileAtomically(lock, bytes, options);
}

void WriteFileAtomically(const TWriteLock& lock, std::string_view bytes, const TWriteOptions& options) {
  TAtomicFile file(lock, options);
  file.Write(bytes);
  file.Commit();
}

}  // namespace VadiLanguage
