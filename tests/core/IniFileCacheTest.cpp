#include "vadilanguage/core/IniFileCache.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>

#include <gtest/gtest.h>

#include "support/TempDir.h"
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

}  // namespace
}  // namespace VadiLanguage
