// The hostile language files of the demonstration's tests, given to status, update and po import:
// each ends with a clear message and status 1, the file as it was, or with a clean result.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "RunLngtool.h"
#include "Sanitized.h"
#include "support/HostileBytes.h"
#include "support/TempDir.h"
#include "vadilanguage/core/FileText.h"
#include "vadilanguage/core/IniDocument.h"

namespace VadiLanguage::test {

using namespace lngtool;
namespace {

// Takes each file through the commands in a fixed order: status and po import first, which must
// leave its bytes alone, then update, which may rewrite it. Where update succeeds, a second update
// and a last status check that the result is stable and complete.
TEST(HostileFilesTest, StatusUpdateAndPoImport) {
  TTempDir files;
  const std::string templatePath = std::string(DEMO_LANGUAGE_DIR) + "/english.lng";
  const std::string mark(HostileMark);
  // update writes the file: a copy of the large file the other tests read.
  const auto copyOf = [&](const TLargeFile& large) {
    const std::string path = files.Path(std::string("copy-") + large.FileName);
    std::filesystem::copy_file(LargeHostileFile(large, files), path, std::filesystem::copy_options::overwrite_existing);
    return path;
  };
  // The keys of the template's text sections: the entries of every file that update wrote.
  const TIniDocument english(DecodeText(ReadFileBytes(templatePath)));
  // An entry counts when First is its own index, so a repeated key adds nothing: three entries
  // with First 0, 1, 0 give 2.
  size_t keys = 0;
  for (const std::string_view name : {"Translations", "Custom"})
    if (const TIniDocument::TSection* section = english.FindSection(name))
      for (uint32_t i = 0; i < section->Entries.size(); ++i) keys += section->Entries[i].First == i ? 1 : 0;
  // With no keys the check for the number of entries at the end would prove nothing.
  ASSERT_GT(keys, 0u);
  // The comma at the end belongs to the search: without it a count of 12 would also be found in
  // 120.
  const std::string entries = "\"entries\": " + std::to_string(keys) + ",";
  struct Row {
    const char* name;
    std::function<std::string()> file;  // makes the file, returns its path
    const char* updateError;            // a part of update's message; "" when it updates the file
  };
  const Row rows[] = {
      {"empty file", [&] { return files.Write("empty.lng", ""); }, ""},
      {"NUL bytes", [&] { return files.Write("nul.lng", std::string(4096, '\0')); }, ":1: error: holds a NUL byte"},
      {"random binary", [&] { return files.Write("random.lng", RandomBytes(1 << 16)); }, ":3: error: holds a NUL byte"},
      {"50 MB of comments, then entries", [&] { return copyOf(CommentsOf50Megabytes); }, ""},
      {"one line of 10 MB", [&] { return copyOf(LineOf10Megabytes); }, ""},
      {"1 000 000 keys, the last one real", [&] { return copyOf(MillionKeys); }, ""},
      {"a key of 100 000 dots",
       [&] { return files.Write("dots.lng", "[Translations]\nfrmMain" + std::string(100'000, '.') + "Caption=x\n"); }, ""},
      {"CR line ends", [&] { return files.Write("cr.lng", "[Translations]\rfrmMain.Caption=Changed\r"); }, ""},
      {"mixed line ends",
       [&] { return files.Write("mixed.lng", "[Custom]\r\nMessageText=Read\r[Translations]\nfrmMain.Caption=Changed\r\n"); }, ""},
      {"UTF-8 byte-order mark", [&] { return files.Write("bom.lng", "\xEF\xBB\xBF" + mark); }, ""},
      {"UTF-16 LE",
       [&] { return files.Write("le.lng", VadiLanguage::EncodeText("[Translations]\r\nfrmMain.Caption=Größe\r\n", VadiLanguage::TTextEncoding::Utf16LittleEndian)); },
       ""},
      {"UTF-16 BE",
       [&] { return files.Write("be.lng", VadiLanguage::EncodeText("[Translations]\nfrmMain.Caption=Язык\n", VadiLanguage::TTextEncoding::Utf16BigEndian)); },
       ""},
      {"invalid UTF-8", [&] { return files.Write("bad.lng", "[Translations]\nfrmMain.btnClick.Caption=a\xFF\xC3(b\n"); },
       ":2: error: not UTF-8 text"},
      {"a directory", [&] { return files.Path("folder"); }, ": error: cannot read the file: it is not a regular file"},
      {"a FIFO with no writer",
       [&] {
         const std::string path = files.Path("fifo.lng");
         // Opening a FIFO for reading normally waits for a writer, and here none ever comes: a
         // command that opens the path before looking at its kind would hang the test.
         mkfifo(path.c_str(), 0600);
         return path;
       },
       ": error: cannot read the file: it is not a regular file"},
      {"/dev/zero", [] { return std::string("/dev/zero"); }, ": error: cannot read the file: it is not a regular file"},
      {"files that set ResourceFile in a cycle",
       [&] {
         return files.Write("a.lng", "[Translations]\nfrmMain.Caption=Changed\nfrmMain.VadiLanguage1.AutoTranslate=True\n"
                                     "frmMain.VadiLanguage1.ResourceFile=" + files.Path("b.lng") + "\n");
       },
       ""},
  };
  // Made before the loop, because the row for the directory merely returns this path.
  std::filesystem::create_directory(files.Path("folder"));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = row.file();
    // Kept for the comparisons after each command. It is read for the FIFO and /dev/zero as well,
    // so ReadFileBytes has to come back from files that have no end.
    const std::string bytes = VadiLanguage::ReadFileBytes(path);

    const TToolRun status = RunLngtool({"status", "--template", templatePath, path});
    if (*row.updateError == '\0') EXPECT_EQ(status.Status, 0) << status.Err;
    else EXPECT_NE(status.Err.find(path + row.updateError), std::string::npos) << status.Err;

    // Under AddressSanitizer the catalogue reader's allocations make a parse of megabytes too slow
    // (Sanitized.h): those files go to po import in the ordinary run only.
    if (!SlowAllocations || bytes.size() < 1'000'000) {
      const std::string catalogueOut = files.Path("imported.lng");
      const TToolRun import = RunLngtool({"po", "import", path, "-o", catalogueOut});
      // Either outcome is accepted, but not a mixture: success leaves an output file, failure
      // gives status 1, an error that begins with the path, and no output.
      if (import.Status == 0) {
        EXPECT_TRUE(VadiLanguage::StampFile(catalogueOut).Exists);
        // The next row uses the same name; a file left over would look like output of a failed
        // import.
        std::filesystem::remove(catalogueOut);
      } else {
        EXPECT_EQ(import.Status, 1);
        // rfind from position 0 matches at the very start or not at all. The printed part is cut
        // to 300 characters to keep a failure readable.
        EXPECT_EQ(import.Err.rfind(path + ":", 0), 0u) << import.Err.substr(0, 300);
        EXPECT_NE(import.Err.find(": error: "), std::string::npos) << import.Err.substr(0, 300);
        EXPECT_FALSE(VadiLanguage::StampFile(catalogueOut).Exists);
      }
    }
    EXPECT_EQ(VadiLanguage::ReadFileBytes(path), bytes) << "status or po import changed the file";

    const TToolRun update = RunLngtool({"update", "--template", templatePath, path});
    if (*row.updateError != '\0') {
      EXPECT_EQ(update.Status, 1);
      EXPECT_NE(update.Err.find(path + row.updateError), std::string::npos) << update.Err;
      // A refused update must not have written a part of the file. The checks below need an
      // updated file, so the row ends here.
      EXPECT_EQ(VadiLanguage::ReadFileBytes(path), bytes);
      continue;
    }
    EXPECT_EQ(update.Status, 0) << update.Err;
    // Taken between the two updates: the second has nothing left to change and must not touch the
    // file.
    const VadiLanguage::TFileStamp updated = VadiLanguage::StampFile(path);
    const TToolRun again = RunLngtool({"update", "--template", templatePath, path});
    EXPECT_EQ(again.Status, 0);
    EXPECT_EQ(VadiLanguage::StampFile(path), updated) << "a second update wrote the file";
    const TToolRun after = RunLngtool({"status", "--template", templatePath, "--format", "json", path});
    // Whatever the file held before, even a million keys, it now has as many entries as the
    // template has keys, and none that the template lacks.
    EXPECT_NE(after.Out.find(entries), std::string::npos) << after.Out;
    EXPECT_NE(after.Out.find("\"obsolete\": 0,"), std::string::npos) << after.Out;
  }
}

}  // namespace
}  // namespace VadiLanguage::test
