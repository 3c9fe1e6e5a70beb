/*
 * Checks what the update command does to a language file's bytes and to the folder around it:
 * missing keys are added, while the encoding, line ends, permissions and links stay. The expected
 * bytes are compared whole, and Names lists the folder so that leftover files show. A file that
 * fails has to stay as it was and must not keep the other files from being updated.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "RunLngtool.h"
#include "support/TempDir.h"
#include "vadilanguage/core/FileText.h"

namespace VadiLanguage::test {

using namespace lngtool;
namespace {

using VadiLanguage::test::TTempDir;

class UpdateCommandTest : public ::testing::Test {
 protected:
  UpdateCommandTest() { TemplatePath = Files.Write("template.lng", "[Translations]\na=A\nb=B\n"); }

  TToolRun Update(const std::string& path) { return RunLngtool({"update", "--template", TemplatePath, path}); }
  // Every name in the folder: a temporary file left behind shows here.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Files.Path("")))
      names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order, so they are sorted for the
    // comparison.
    std::sort(names.begin(), names.end());
    return names;
  }

  TTempDir Files;
  std::string TemplatePath;
};

TEST_F(UpdateCommandTest, TheFileKeepsItsEncodingByteOrderMarkAndLineEnds) {
  const VadiLanguage::TTextEncoding encodings[] = {VadiLanguage::TTextEncoding::Utf8, VadiLanguage::TTextEncoding::Utf8WithBom,
                                          VadiLanguage::TTextEncoding::Utf16LittleEndian, VadiLanguage::TTextEncoding::Utf16BigEndian};
  for (const VadiLanguage::TTextEncoding encoding : encodings) {
    for (const std::string lineEnd : {"\n", "\r\n"}) {
      SCOPED_TRACE(std::string(VadiLanguage::EncodingName(encoding)) + (lineEnd == "\n" ? " LF" : " CRLF"));
      // The last character lies outside the 16-bit range and takes a surrogate pair in UTF-16, so
      // the conversion in both directions is put to the test.
      const std::string before = "[Translations]" + lineEnd + "b=Bé 😀" + lineEnd;
      // The missing a is put in at its place in the template, before b, commented out with the
      // designed text; the existing translation of b gets a record of its designed text above it.
      const std::string after = "[Translations]" + lineEnd + ";? a=A" + lineEnd + ";= B" + lineEnd + "b=Bé 😀" + lineEnd;
      const std::string path = Files.Write("file.lng", VadiLanguage::EncodeText(before, encoding));
      // Unlike the 0644 a new file commonly gets, so a replacement that did not take over the old
      // file's permissions would show.
      chmod(path.c_str(), 0640);
      const TToolRun run = Update(path);
      EXPECT_EQ(run.Status, 0) << run.Err;
      EXPECT_EQ(run.Out, path + ": updated\n");
      EXPECT_EQ(VadiLanguage::ReadFileBytes(path), VadiLanguage::EncodeText(after, encoding));
      struct stat status {};
      stat(path.c_str(), &status);
      // The mask keeps the permission bits and drops those for the file's type.
      EXPECT_EQ(status.st_mode & 07777, 0640u);

      // Taken after the first update: the second run finds nothing to add and must not touch the
      // file, even to write the same bytes.
      const VadiLanguage::TFileStamp stamp = VadiLanguage::StampFile(path);
      const TToolRun again = Update(path);
      EXPECT_EQ(again.Status, 0);
      EXPECT_EQ(again.Out, "") << "nothing to change, nothing written";
      EXPECT_EQ(VadiLanguage::StampFile(path), stamp);
      EXPECT_EQ(Names(), (std::vector<std::string>{"file.lng", "template.lng"}));
    }
  }
}

TEST_F(UpdateCommandTest, ALinkStaysALink) {
  const std::string target = Files.Write("target.lng", "[Translations]\nb=x\n");
  const std::string link = Files.Path("link.lng");
  // Replacing the path by a new file would turn the link into a regular file and leave its target
  // old; the update has to reach the target.
  std::filesystem::create_symlink(target, link);
  EXPECT_EQ(Update(link).Status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(VadiLanguage::ReadFileBytes(target), "[Translations]\n;? a=A\n;= B\nb=x\n");
}

TEST_F(UpdateCommandTest, AFileThatCannotBeUpdatedIsLeftAsItWas) {
  struct Row {
    const char* name;
    std::string bytes;
    mode_t fileMode;
    mode_t folderMode;
    std::string message;  // what the error says after the file's name
  };
  // Lengths are given where the bytes hold NULs. The 7 bytes of the cut UTF-16 include the
  // literal's own closing NUL, which leaves half a unit after two whole ones. The lone surrogate
  // is D800 followed by 0061, which is no second half. The Latin-1 literal is split so that the e
  // is not read as part of the hexadecimal escape.
  const Row rows[] = {
      {"a read-only file", "[Translations]\nb=x\n", 0444, 0755, ": error: the file is read-only\n"},
      {"a read-only folder", "[Translations]\nb=x\n", 0644, 0555, ": error: the folder "},
      {"a NUL byte", std::string("[Translations]\nb=x\n\nc=\0\n", 24), 0644, 0755, ":4: error: holds a NUL byte"},
      {"Latin-1", "[Translations]\nb=Gr\xF6\xDF" "e\n", 0644, 0755, ":2: error: not UTF-8 text"},
      {"UTF-16 cut in half", std::string("\xFF\xFE[\0T\0", 7), 0644, 0755, ": error: not valid UTF-16 LE"},
      {"UTF-16 with a lone surrogate", std::string("\xFE\xFF\xD8\x00\0a", 6), 0644, 0755, ": error: not valid UTF-16 BE"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = Files.Write("file.lng", row.bytes);
    chmod(path.c_str(), row.fileMode);
    // Set only after the file is written, as a read-only folder would not take it.
    chmod(Files.Path("").c_str(), row.folderMode);
    const TToolRun run = Update(path);
    // Writable again for the next row and for the clean-up.
    chmod(Files.Path("").c_str(), 0755);
    EXPECT_EQ(run.Status, 1);
    // Searching backwards from position 0 can match only there, so this checks how the message
    // begins.
    EXPECT_EQ(run.Err.rfind(path + row.message, 0), 0u) << run.Err;
    EXPECT_EQ(VadiLanguage::ReadFileBytes(path), row.bytes);
    EXPECT_EQ(Names(), (std::vector<std::string>{"file.lng", "template.lng"}));
    // The next row writes to the same path, which a file left read-only would refuse.
    chmod(path.c_str(), 0644);
  }
}

TEST_F(UpdateCommandTest, EveryFileIsUpdatedEvenWhenOneFails) {
  const std::string good = Files.Write("good.lng", "[Translations]\na=x\n");
  // A missing file and a folder come before the good file, so it is reached only if the run goes
  // on after both.
  const TToolRun run = RunLngtool({"update", "--template", TemplatePath, Files.Path("gone.lng"), Files.Path(""), good});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, Files.Path("gone.lng") + ": error: cannot read the file: it does not exist\n" + Files.Path("") +
                         ": error: cannot read the file: it is not a regular file\n" + good +
                         ": note: records of the designed text (;=) added above 1 translation, the file's first: each "
                         "translation is taken to be made from today's designed text, and from now on one whose designed "
                         "text changes is marked for review (--no-records leaves them out)\n");
  EXPECT_EQ(VadiLanguage::ReadFileBytes(good), "[Translations]\n;= A\na=x\n;? b=B\n");

  const std::string stale = Files.Write("stale.lng", "[Translations]\n");
  // A dry run over one file that lacks both keys and one the run above has just completed: only
  // the first is named, and the status is 1 because something would change.
  const TToolRun dry = RunLngtool({"update", "-n", "--template", TemplatePath, stale, good});
  EXPECT_EQ(dry.Status, 1);
  EXPECT_EQ(dry.Out, stale + ": would be updated\n");
  EXPECT_EQ(VadiLanguage::ReadFileBytes(stale), "[Translations]\n");
}

}  // namespace
}  // namespace VadiLanguage::test
