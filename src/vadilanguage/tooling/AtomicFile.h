#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace VadiLanguage {

// What a writer may do beyond replacing a file whole, and where it tells what else it did.
struct TWriteOptions {
  // Replace a file that has other names (hard links): the name written gets the new file and the
  // other names keep the old one. Without it such a file is refused, since its other names would
  // go on showing the old text without a word.
  bool BreakHardLinks = false;
  // Where the writer's notes go, a line each in the form "PATH: note: ..." (or "warning:"): the
  // leftovers of stopped writes it removed or found, a wait for another writer. Null: not said.
  std::ostream* Notes = nullptr;
};

// The file a writer is about to replace, held for it. A link is followed to the file it names,
// which need not exist yet (a link stays a link), unless the link lies in a folder anyone may write
// to that sticks (/tmp) and belongs neither to the follower nor to the folder's owner: then it is
// refused (EFileError), as the kernel's protected_symlinks refuses it, since another user could
// make the writer replace a file of that user's choosing. An existing file is locked (flock) for as
// long as this lives, waiting while another writer holds it: take it before reading the file a new
// text is made from and keep it until the new file is committed, and two writers on one file take
// turns instead of one silently undoing the other. Leftovers of earlier writes of the same file
// whose writer is provably gone are removed (and said); those of the naming of earlier versions are
// only named.
class TWriteLock {
 public:
  explicit TWriteLock(const std::string& path, const TWriteOptions& options = {});
  ~TWriteLock();
  TWriteLock(const TWriteLock&) = delete;
  TWriteLock& operator=(const TWriteLock&) = delete;

  // The path as given, which messages name.
  const std::string& Path() const { return FPath; }
  // The file replaced: the path, or the file its links name.
  const std::string& Target() const { return FTarget; }

 private:
  std::string FPath;
  std::string FTarget;
  int FDescriptor = -1;
};

// A file written in place of another at once or not at all. The bytes go to a temporary file in the
// target's folder, named .NAME.lngtool-PID-XXXXXX and locked while it is written, with the target's
// owner, group and permissions when the target exists (else those a new file gets); Commit checks
// that every byte reached the disk (fsync) before it renames the file over the target, then syncs
// the folder. Every call is checked: a write that fails leaves the target as it was and the
// temporary file removed. Without Commit the temporary file is removed too.
class TAtomicFile {
 public:
  // Throws EFileError when the target is no file to write: not a regular file, no write
  // permission (also for the superuser, who could replace it all the same), other names unless
  // BreakHardLinks, a folder that cannot take a new file, an owner the new file cannot be given.
  // Write and Commit throw EFileError when the system refuses.
  TAtomicFile(const TWriteLock& lock, const TWriteOptions& options = {});
  ~TAtomicFile();
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  void Write(std::string_view bytes);
  void Commit();

 private:
  const TWriteLock& FLock;
  std::ostream* FNotes;
  std::string FTemporary;
  int FDescriptor = -1;
  bool FCommitted = false;
};

// Writes bytes over a file atomically (TWriteLock, then TAtomicFile).
void WriteFileAtomically(const std::string& path, std::string_view bytes, const TWriteOptions& options = {});
// The same, for a writer that holds the file's lock since it read it.
void WriteFileAtomically(const TWriteLock& lock, std::string_view bytes, const TWriteOptions& options = {});

}  // namespace VadiLanguage
