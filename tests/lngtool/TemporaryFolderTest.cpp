/*
 * Checks that a TTemporaryFolder writes files byte for byte and removes its folder with everything
 * in it at the end of its life. The inner block ends that life while the folder's name is kept
 * outside, so the removal can be seen.
 */
#include "vadilanguage/tooling/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/FileText.h"

namespace VadiLanguage::test {
namespace {

namespace fs = std::filesystem;

TEST(TemporaryFolderTest, WritesBytesAsGivenAndGoesWithEverythingInIt) {
  std::string folder;
  {
    const TTemporaryFolder files("vadilanguage-folder-test");
    folder = files.Folder();
    EXPECT_TRUE(fs::path(folder).filename().string().starts_with("vadilanguage-folder-test-")) << folder;
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);  // nobody else's to read
    EXPECT_EQ(files.Path(""), folder + "/");
    struct Row {
      const char* name;
      std::string bytes;
    };
    const Row rows[] = {
        {"a.lng", "[Custom]\r\nA=b\r\n"},
        {"nul.bin", std::string("a\0\xFF", 3)},
        {"empty", ""},
        {"a.lng", "short"},  // replaces the longer file whole
    };
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      const std::string path = files.Write(row.name, row.bytes);
      EXPECT_EQ(path, folder + "/" + row.name);
      EXPECT_EQ(ReadFileBytes(path), row.bytes);
    }
    fs::create_directories(files.Path("deep/er"));
    files.Write("deep/er/x.lng", "x");
    // Write does not create missing parent folders, which is why the test made deep/er itself.
    EXPECT_THROW(files.Write("missing/x.lng", "x"), Exception);
    // The same prefix while the first folder still exists has to give another folder.
    EXPECT_NE(TTemporaryFolder("vadilanguage-folder-test").Folder(), folder);
  }
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_THROW(TTemporaryFolder("no/such/folder"), Exception);
}

}  // namespace
}  // namespace VadiLanguage::test
