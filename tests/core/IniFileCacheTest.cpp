#include "vadilanguage/core/IniFileCache.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "vadilanguage/core/FileChangeWatch.h"
#include "vadilanguage/core/IniDocument.h"

namespace VadiLanguage {
namespace {

using test::TTempDir;

std::string ValueOf(const TIniDocument& document) {
  const TIniDocument::TSection* section = document.FindSection("S");
  const TIniDocument::TEntry* entry = section == nullptr ? nullptr : section->Find("k");
  return entry == nullptr ? "<none>" : std::string(entry->Value);
}

// Dates the file back, so that its stamp counts as settled.
void MakeOld(const std::string& path) {
  const timespec times[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(IniFileCacheTest, ASettledFileIsReadOnce) {
  TTempDir dir;
  const std::string path = dir.Write("old.ini", "[S]\nk=v\n");
  MakeOld(path);
  TIniFileCache cache;
  const auto first = cache.Document(path);
  EXPECT_EQ(cache.Document(path), first);
  EXPECT_EQ(ValueOf(*first), "v");
}

TEST(IniFileCacheTest, EveryChangeIsSeenAtTheNextRequest) {
  TTempDir dir;
  const std::string path = dir.Write("file.ini", "[S]\nk=aaaa\n");
  TIniFileCache cache;
  const auto before = cache.Document(path);
  EXPECT_EQ(ValueOf(*before), "aaaa");

  // Rewritten in place within the same second, at the same size: the times may not tell.
  dir.Write("file.ini", "[S]\nk=bbbb\n");
  EXPECT_EQ(ValueOf(*cache.Document(path)), "bbbb");
  EXPECT_EQ(ValueOf(*before), "aaaa");  // a holder keeps what it has

  // Replaced by another file, as editors save, dated back so that only the identity differs.
  const std::string other = dir.Write("new.ini", "[S]\nk=cccc\n");
  MakeOld(other);
  MakeOld(path);
  EXPECT_EQ(ValueOf(*cache.Document(path)), "bbbb");
  ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
  EXPECT_EQ(ValueOf(*cache.Document(path)), "cccc");

  std::remove(path.c_str());
  EXPECT_EQ(ValueOf(*cache.Document(path)), "<none>");
  dir.Write("file.ini", "[S]\nk=back\n");
  EXPECT_EQ(ValueOf(*cache.Document(path)), "back");

  const std::string second = dir.Write("second.ini", "[S]\nk=second\n");
  EXPECT_EQ(ValueOf(*cache.Document(second)), "second");
  EXPECT_EQ(ValueOf(*cache.Document(path)), "back");
}

// Waits until the file's change time is far enough back for the cache to trust a watch of it.
void WaitUntilSettled() {
  std::this_thread::sleep_for(std::chrono::nanoseconds(TIniFileCache::SettleNanoseconds) + std::chrono::milliseconds(100));
}

// Asks until the cache looks at the file's watch alone, as a program that reads its texts often does.
void AskUntilWatched(TIniFileCache& cache, const std::string& path) {
  for (int i = 0; i < 3 && !cache.Watched(); ++i) cache.Document(path);
}

// Waits, with a deadline, until the watch's thread has raised a mark since raised was counted.
bool RaisedSince(uint64_t raised) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (TFileChangeWatch::RaisedCount() == raised) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Each way a file and its path can change, seen through the watch: one settle for all of them.
TEST(IniFileCacheTest, AWatchedFileIsReadAgainAfterEveryKindOfChange) {
  TTempDir dir;
  namespace fs = std::filesystem;
  struct TRow {
    const char* Name;
    std::function<void(const std::string& folder, const std::string& path)> Change;
    const char* Then;  // the value read after the change
  };
  const TRow rows[] = {
      {"written in place at the same size", [](const std::string&, const std::string& path) {
         FILE* file = std::fopen(path.c_str(), "r+");
         std::fputs("[S]\nk=bbbb\n", file);
         std::fclose(file);
       }, "bbbb"},
      {"replaced by a file renamed over it", [](const std::string& folder, const std::string& path) {
         const std::string other = folder + "/other.ini";
         FILE* file = std::fopen(other.c_str(), "w");
         std::fputs("[S]\nk=cccc\n", file);
         std::fclose(file);
         std::rename(other.c_str(), path.c_str());
       }, "cccc"},
      {"removed", [](const std::string&, const std::string& path) { std::remove(path.c_str()); }, "<none>"},
      {"its folder renamed", [](const std::string& folder, const std::string&) {
         fs::rename(folder, folder + "-moved");
       }, "<none>"},
      {"its times set back", [](const std::string&, const std::string& path) { MakeOld(path); }, "aaaa"},
  };
  std::vector<std::string> paths;
  for (const TRow& row : rows) {
    const std::string folder = dir.Path(std::string(row.Name));
    fs::create_directory(folder);
    paths.push_back(folder + "/file.ini");
    dir.Write(std::string(row.Name) + "/file.ini", "[S]\nk=aaaa\n");
  }
  WaitUntilSettled();
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].Name);
    TIniFileCache cache;
    const auto before = cache.Document(paths[i]);
    AskUntilWatched(cache, paths[i]);
    ASSERT_TRUE(cache.Watched());
    EXPECT_EQ(cache.Document(paths[i]), before);

    const uint64_t raised = TFileChangeWatch::RaisedCount();
    rows[i].Change(fs::path(paths[i]).parent_path().string(), paths[i]);
    ASSERT_TRUE(RaisedSince(raised));
    const auto after = cache.Document(paths[i]);
    EXPECT_NE(after, before);
    EXPECT_EQ(ValueOf(*after), rows[i].Then);
    EXPECT_FALSE(cache.Watched());
  }
}

// Where a watch could miss a change, the file's stamp is looked at every time, as before.
TEST(IniFileCacheTest, APathAWatchCouldMissIsLookedAtByItsStamp) {
  TTempDir dir;
  namespace fs = std::filesystem;
  const std::string real = dir.Write("file.ini", "[S]\nk=aaaa\n");
  fs::create_directory_symlink(dir.Path(""), dir.Path("link"));
  const std::string throughLink = dir.Path("link/file.ini");
  const std::string relative = fs::relative(real).string();
  WaitUntilSettled();
  for (const std::string& path : {throughLink, relative}) {
    SCOPED_TRACE(path);
    TIniFileCache cache;
    AskUntilWatched(cache, path);
    EXPECT_FALSE(cache.Watched());
    dir.Write("file.ini", "[S]\nk=bbbb\n");
    EXPECT_EQ(ValueOf(*cache.Document(path)), "bbbb");
    dir.Write("file.ini", "[S]\nk=aaaa\n");
  }
}

}  // namespace
}  // namespace VadiLanguage
