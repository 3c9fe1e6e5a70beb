/*
 * Tests that ListLanguageFiles finds the language files of a folder, reads name and code from each
 * and sorts them by name. Each test fills a temporary folder and compares the list, which the
 * first one flattens to text with Describe.
 */
#include "vadilanguage/translator/LanguageFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace VadiLanguage::test {
namespace {

std::vector<std::string> Describe(const std::vector<TLanguageFileInfo>& files) {
  std::vector<std::string> lines;
  for (const TLanguageFileInfo& file : files)
    lines.push_back(file.Name + " (" + file.Code + ") " + std::filesystem::path(file.FileName).filename().string());
  return lines;
}

TEST(LanguageFilesTest, ListsTheFilesOfAFolderByName) {
  TTempDir dir;
  dir.Write("russian.lng", "[Language]\nCode=ru\nName=Русский\n");
  dir.Write("german.LNG", "\xEF\xBB\xBF[Language]\nName=Deutsch\nCode=de\n");
  dir.Write("hebrew.lng", "[Language]\nCode=he\nName=\"עברית\"\nDirection=RightToLeft\n");
  dir.Write("plain.lng", "[Translations]\nfrmMain.Caption=x\n");
  dir.Write("empty.lng", "");
  dir.Write("english.lng", "[Language]\nCode=en\nName=english\n");  // collation ignores letter case
  dir.Write("readme.txt", "[Language]\nName=Not a language file\n");
  // Neither a folder nor a fifo is listed, whatever its extension. Opening a fifo for reading can
  // block until a writer comes, so the listing must not try it.
  std::filesystem::create_directory(dir.Path("folder.lng"));
  ASSERT_EQ(mkfifo(dir.Path("fifo.lng").c_str(), 0600), 0);
  const std::string locked = dir.Write("locked.lng", "[Language]\nName=Locked\n");
  chmod(locked.c_str(), 0);
  // A file without a Name is listed under its file name with an empty code. The upper-case
  // extension and the byte order mark do no harm.
  std::vector<std::string> expected = {"Deutsch (de) german.LNG", "empty.lng () empty.lng", "english (en) english.lng",
                                       "plain.lng () plain.lng", "Русский (ru) russian.lng", "עברית (he) hebrew.lng"};
  if (geteuid() == 0) expected.insert(expected.begin() + 3, "Locked () locked.lng");  // root reads it anyway
  EXPECT_EQ(Describe(ListLanguageFiles(dir.Path(""))), expected);

  // A path that is missing or is no folder gives an empty list, not an error.
  EXPECT_TRUE(ListLanguageFiles(dir.Path("missing")).empty());
  EXPECT_TRUE(ListLanguageFiles(dir.Path("readme.txt")).empty());
}

TEST(LanguageFilesTest, ListsAFolderOfTenThousandFiles) {
  TTempDir dir;
  for (int i = 0; i < 10000; ++i) dir.Write("l" + std::to_string(i) + ".lng", "[Language]\nName=L" + std::to_string(i) + "\n");
  const std::vector<TLanguageFileInfo> files = ListLanguageFiles(dir.Path(""));
  ASSERT_EQ(files.size(), 10000u);
  EXPECT_EQ(files.front().Name, "L0");
  EXPECT_EQ(files[1].Name, "L1");
  // Names sort by character, not by number, so L10 precedes L2.
  EXPECT_EQ(files[2].Name, "L10");
}

}  // namespace
}  // namespace VadiLanguage::test
