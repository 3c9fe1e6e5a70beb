#include "vadilanguage/core/FileChangeWatch.h"

#include <linux/magic.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>

namespace VadiLanguage {

using TMark = TFileChangeWatch::TMark;

namespace {

// A folder on the way: an entry of the next name made, removed or renamed, or the folder itself
// removed or renamed. A folder that is a symbolic link is refused (IN_DONT_FOLLOW | IN_ONLYDIR).
constexpr uint32_t FolderNotices =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_DONT_FOLLOW | IN_ONLYDIR;
// The file: its content written, its times, permissions or links changed (a file renamed over it
// loses it a link), or the file itself removed or renamed.
constexpr uint32_t FileNotices = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF | IN_DONT_FOLLOW;
// Notices that concern whatever a watch listens for, whatever name they carry.
constexpr uint32_t SelfNotices = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;

// File systems whose every change passes through this kernel, which therefore hears of it. A
// network file system changed by another machine tells this one nothing.
bool IsLocal(const std::string& path) {
  struct statfs system {};
  if (statfs(path.c_str(), &system) != 0) return false;
  switch (static_cast<unsigned long>(system.f_type)) {
    case EXT4_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case RAMFS_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case NILFS_SUPER_MAGIC:
    case REISERFS_SUPER_MAGIC:
    case MSDOS_SUPER_MAGIC:
    case EXFAT_SUPER_MAGIC:
    case SQUASHFS_MAGIC: return true;
    default: return false;
  }
}

// The folders of an absolute path from the root down, each with the name of what follows it; the
// last pair is the file's folder and the file's name. Empty where the path is no plain absolute
// one.
std::vector<std::pair<std::string, std::string>> FoldersOf(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> folders;
  if (path.empty() || path.front() != '/') return {};
  std::string folder = "/";
  size_t at = 1;
  while (at <= path.size()) {
    const size_t slash = std::min(path.find('/', at), path.size());
    const std::string name = path.substr(at, slash - at);
    at = slash + 1;
    if (name.empty()) continue;
    if (name == "." || name == "..") return {};
    folders.emplace_back(folder, name);
    if (folder.size() > 1) folder += '/';
    folder += name;
  }
  return folders;
}

std::atomic<uint64_t> RaisedMarks{0};

void Raise(TMark& mark) {
  if (!mark.Raised.exchange(true, std::memory_order_release)) RaisedMarks.fetch_add(1, std::memory_order_relaxed);
}

// The process's one inotify instance, the marks that listen to each of its watches, and the thread
// that reads its notices. Made at the first watch and never destroyed: the thread may be reading
// while the program ends.
class TNotices {
 public:
  static TNotices& Instance() {
    static TNotices* const notices = new TNotices;
    return *notices;
  }

  bool Add(TMark& mark, const std::vector<std::pair<std::string, std::string>>& folders, const std::string& file) {
    const std::lock_guard lock(FLock);
    if (!Open()) return false;
    mark.Raised.store(false, std::memory_order_relaxed);
    // Listened to before the next is added: the thread hears nothing of a watch until the lock is
    // free, and then of everything since the watch was added.
    const auto listen = [&](const std::string& path, uint32_t notices, std::string name) {
      const int watch = inotify_add_watch(FDescriptor, path.c_str(), notices);
      if (watch < 0) return false;
      FListeners[watch].push_back({&mark, std::move(name)});
      mark.Watches.push_back(watch);
      return true;
    };
    bool added = true;
    for (const auto& [folder, name] : folders) {
      added = listen(folder, FolderNotices, name);
      if (!added) break;
    }
    if (added) added = listen(file, FileNotices, std::string());
    if (!added) RemoveLocked(mark);
    return added;
  }

  void Remove(TMark& mark) {
    const std::lock_guard lock(FLock);
    RemoveLocked(mark);
  }

 private:
  struct TListener {
    TMark* Mark;
    std::string Name;  // the entry of a folder that matters; empty for the file itself
  };

  TNotices() {
    pthread_atfork([] { Instance().FLock.lock(); }, [] { Instance().FLock.unlock(); }, [] { Instance().Forked(); });
  }

  bool Open() {
    if (FDescriptor >= 0) return true;
    if (FLost) return false;
    FDescriptor = inotify_init1(IN_CLOEXEC);
    if (FDescriptor < 0) {
      FLost = true;
      return false;
    }
    try {
      std::thread([this] { Read(); }).detach();
    } catch (const std::system_error&) {
      close(FDescriptor);
      FDescriptor = -1;
      FLost = true;
      return false;
    }
    return true;
  }

  void RemoveLocked(TMark& mark) {
    for (const int watch : mark.Watches) {
      const auto found = FListeners.find(watch);
      if (found == FListeners.end()) continue;  // the kernel dropped it already
      std::erase_if(found->second, [&mark](const TListener& listener) { return listener.Mark == &mark; });
      if (found->second.empty()) {
        FListeners.erase(found);
        if (FDescriptor >= 0) inotify_rm_watch(FDescriptor, watch);
      }
    }
    mark.Watches.clear();
  }

  void RaiseAll() {
    for (auto& [watch, listeners] : FListeners)
      for (const TListener& listener : listeners) Raise(*listener.Mark);
  }

  // The child of a fork has no reading thread: every mark goes up, and no watch is made there.
  void Forked() {
    RaiseAll();
    FListeners.clear();
    if (FDescriptor >= 0) close(FDescriptor);
    FDescriptor = -1;
    FLost = true;
    FLock.unlock();
  }

  void Read() {
    alignas(inotify_event) char buffer[16384];
    const int descriptor = FDescriptor;
    while (true) {
      const ssize_t count = read(descriptor, buffer, sizeof buffer);
      if (count < 0 && errno == EINTR) continue;
      const std::lock_guard lock(FLock);
      if (count <= 0) {
        // Nothing more can be heard: every watch counts as changed, and none is made again.
        RaiseAll();
        FListeners.clear();
        FLost = true;
        return;
      }
      for (ssize_t at = 0; at < count;) {
        const auto* notice = reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + notice->len);
        if (notice->mask & IN_Q_OVERFLOW) {
          RaiseAll();
          continue;
        }
        const auto found = FListeners.find(notice->wd);
        if (found == FListeners.end()) continue;
        const std::string_view name = notice->len > 0 ? std::string_view(notice->name) : std::string_view();
        for (const TListener& listener : found->second)
          if ((notice->mask & SelfNotices) != 0 || listener.Name.empty() || name == listener.Name) Raise(*listener.Mark);
        // The kernel has removed the watch; the marks it reached are up and watch again when read.
        if (notice->mask & IN_IGNORED) FListeners.erase(found);
      }
    }
  }

  std::mutex FLock;
  int FDescriptor = -1;
  bool FLost = false;  // no watch can be made: none offered, the reading failed, or a forked child
  std::unordered_map<int, std::vector<TListener>> FListeners;
};

}  // namespace

TFileChangeWatch::TFileChangeWatch() : FMark(std::make_unique<TMark>()) {}

TFileChangeWatch::~TFileChangeWatch() { Stop(); }

bool TFileChangeWatch::Start(const std::string& path) {
  Stop();
  const std::vector<std::pair<std::string, std::string>> folders = FoldersOf(path);
  if (folders.empty()) return false;
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || !IsLocal(path)) return false;
  FWatching = TNotices::Instance().Add(*FMark, folders, path);
  return FWatching;
}

void TFileChangeWatch::Stop() {
  if (!FWatching) return;
  TNotices::Instance().Remove(*FMark);
  FWatching = false;
}

uint64_t TFileChangeWatch::RaisedCount() { return RaisedMarks.load(std::memory_order_relaxed); }

}  // namespace VadiLanguage
