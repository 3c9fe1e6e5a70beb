#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

// A mark that goes up when the file a path names may have changed: its content, its times, its
// permissions, or which file the path leads to (the file or a folder on the way renamed, removed
// or replaced). The kernel's notices (inotify) on the file and on each folder of its path are read
// by one thread of the process, which raises the marks; looking at a mark is a load of memory, no
// system call. A change is seen once that thread has read the kernel's notice of it, a moment
// after the change.
class TFileChangeWatch {
 public:
  TFileChangeWatch();
  ~TFileChangeWatch();
  TFileChangeWatch(const TFileChangeWatch&) = delete;
  TFileChangeWatch& operator=(const TFileChangeWatch&) = delete;

  // Watches path instead of what was watched before, with the mark down. False, watching nothing,
  // where a watch could miss a change: a relative path (the working folder may change), a path
  // with "." or "..", a symbolic link on the way, a missing file or one that is no regular file, a
  // file system whose changes may come from elsewhere (only local ones are watched), and where the
  // kernel offers no watch or none is left (inotify's limits), or in a child process that fork made.
  bool Start(const std::string& path);
  void Stop();
  bool Watching() const { return FWatching; }
  // Up once the file may have changed since Start; also when the notices were lost (the kernel's
  // queue overflowed, the process forked), so that nothing is missed.
  bool Changed() const { return FMark->Raised.load(std::memory_order_acquire); }

  // How many times the reading thread raised a mark, over the process's life: for tests that wait
  // on it.
  static uint64_t RaisedCount();

  // What the reading thread reaches, under the notices' lock but for Raised: the mark, and the
  // kernel's watches it listens to.
  struct TMark {
    std::atomic<bool> Raised{false};
    std::vector<int> Watches;
  };

 private:
  std::unique_ptr<TMark> FMark;
  bool FWatching = false;
};

}  // namespace VadiLanguage
