/*
 * Checks the change of a single entry in a language file, first on text and then on disk. The
 * SetEntryText rows compare whole files, so any other line that moved or changed would show. The
 * SaveEntry tests then go through a real file in a temporary folder: the editor passes the value
 * it had read, and the save goes ahead only if the file still holds it. That is how changes made
 * elsewhere in the file survive and a change to the same entry is refused.
 */
#include "vadilanguage/tooling/LanguageEntryEdit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "support/TempDir.h"
#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/FileText.h"
#include "vadilanguage/tooling/Findings.h"
#include "vadilanguage/tooling/TextFile.h"

namespace VadiLanguage {
namespace {

TEST(LanguageEntryEditTest, SetsOneEntryAndKeepsEveryOtherLine) {
  struct Row {
    const char* name;
    std::string section;
    std::string key;
    std::string value;
    std::string file;
    std::string expected;
    // Most rows leave this out, which means that no designed text is known and an existing record
    // must stay.
    std::optional<std::string> record = std::nullopt;  // the designed text recorded
  };
  // In each row the file comes before the expected result. The place of the entry is part of the
  // test: a known key keeps its line, a ";?" mark is replaced where it stands, and a new key
  // follows the last entry of its section, ahead of the blank line.
  const Row rows[] = {
      {"a translated key gets the new value in its line, key as written, comments kept",
       "Translations", "frmMain.btnOpen.Caption", "Öffnen",
       "; German\n[Translations]\n; the open button\nFRMMAIN.btnOpen.Caption = Offnen\nfrmMain.Caption=Haupt\n",
       "; German\n[Translations]\n; the open button\nFRMMAIN.btnOpen.Caption=Öffnen\nfrmMain.Caption=Haupt\n"},
      {"of a key written twice, the first (the one read) changes",
       "Translations", "a.b.Caption", "neu", "[Translations]\na.b.Caption=eins\na.b.Caption=zwei\n",
       "[Translations]\na.b.Caption=neu\na.b.Caption=zwei\n"},
      {"a key update marked as missing is translated in the mark's place",
       "Translations", "frmMain.btnNew.Caption", "Neu",
       "[Translations]\nfrmMain.Caption=Haupt\n;? frmMain.btnNew.Caption=New\nfrmMain.btnOpen.Caption=Auf\n",
       "[Translations]\nfrmMain.Caption=Haupt\nfrmMain.btnNew.Caption=Neu\nfrmMain.btnOpen.Caption=Auf\n"},
      {"a mark of the same key in another section stays",
       "Custom", "Greeting", "Hallo", "[Translations]\n;? Greeting=Hi\n[Custom]\nOther=x\n\n[Language]\nCode=de\n",
       "[Translations]\n;? Greeting=Hi\n[Custom]\nOther=x\nGreeting=Hallo\n\n[Language]\nCode=de\n"},
      {"a new key goes after the section's last entry, CR LF kept",
       "Translations", "f.b.Hint", "Tipp", "[Translations]\r\nf.b.Caption=K\r\n\r\n[Custom]\r\nX=y\r\n",
       "[Translations]\r\nf.b.Caption=K\r\nf.b.Hint=Tipp\r\n\r\n[Custom]\r\nX=y\r\n"},
      {"a last line without a line end",
       "Translations", "f.Hint", "T", "[Translations]\nf.Caption=K", "[Translations]\nf.Caption=K\nf.Hint=T"},
      {"a section the file lacks is added at its end", "Custom", "Greeting", "Hallo", "[Translations]\nf.Caption=K",
       "[Translations]\nf.Caption=K\n\n[Custom]\nGreeting=Hallo\n"},
      {"blanks at either end are kept by quotes", "Translations", "f.Caption", " Mitte ", "[Translations]\nf.Caption=K\n",
       "[Translations]\nf.Caption=\" Mitte \"\n"},
      {"saved is reviewed: the review mark goes, the record is renewed, a person's comment and the references stay",
       "Translations", "f.b.Caption", "Datei öffnen",
       "[Translations]\n; mine\n;: demo/Main.dfm:3\n;! Open file\n;= Open\nf.b.Caption=Öffnen\n",
       "[Translations]\n; mine\n;: demo/Main.dfm:3\n;= Open file\nf.b.Caption=Datei öffnen\n", "Open file"},
      {"without a designed text known, the record stays as it was", "Translations", "f.b.Caption", "Auf",
       "[Translations]\n;! Open file\n;= Open\nf.b.Caption=Öffnen\n", "[Translations]\n;= Open\nf.b.Caption=Auf\n"},
      {"a missing key's notes stay above it, with the record", "Translations", "f.New.Caption", "Neu",
       "[Translations]\n;: Main.dfm:9\n;? f.New.Caption=New\n", "[Translations]\n;: Main.dfm:9\n;= New\nf.New.Caption=Neu\n",
       "New"},
      {"a new key gets its record, in a new section too", "Custom", "Greeting", "Hallo {0}", "[Translations]\n",
       "[Translations]\n\n[Custom]\n;= \" Hello {0}\"\nGreeting=Hallo {0}\n", " Hello {0}"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The "\n" passed here does not override a file's own line ends: the CR LF row still gets CR
    // LF for its new line.
    const std::string written = SetEntryText(row.file, row.section, row.key, row.value, "\n", row.record);
    EXPECT_EQ(written, row.expected);
    // Reading back gives the plain value, so the quotes around " Mitte " must be gone again. For
    // the key written twice it shows that the first line is the one read.
    EXPECT_EQ(EntryTextOf(written, row.section, row.key), row.value);
  }
  // An entry is one line; the part after the break would become a line of its own in the file.
  EXPECT_THROW(SetEntryText("[Translations]\n", "Translations", "f.Caption", "two\nlines", "\n"), EConvertError);
}

class SaveEntryTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& bytes) {
    WriteFileAtomically(FPath, bytes);
    return FPath;
  }
  test::TTempDir FFolder;
  // Initialised from FFolder, so it must stay declared after it.
  std::string FPath = FFolder.Path("german.lng");
};

TEST_F(SaveEntryTest, WritesTheEntryInTheFilesEncodingAndMergesOtherChanges) {
  // f.b.Caption plays the line somebody else changed. The edit below knows only of f.Caption and
  // its old value "Alt".
  const std::string text = "; Deutsch\r\n[Translations]\r\nf.Caption=Alt\r\nf.b.Caption=Knopf\r\n";
  Write(EncodeText(text, TTextEncoding::Utf16LittleEndian));
  // Another line changed since the editor read f.Caption: that change stays.
  EXPECT_TRUE(SaveEntry(FPath, {"Translations", "f.Caption", "Neu", std::string("Alt")}));
  const TTextFile file = ReadTextFile(FPath);
  // The file must come back in UTF-16 and with CR LF, although the edit itself is given as plain
  // strings.
  EXPECT_EQ(file.Encoding, TTextEncoding::Utf16LittleEndian);
  EXPECT_EQ(file.Text, "; Deutsch\r\n[Translations]\r\nf.Caption=Neu\r\nf.b.Caption=Knopf\r\n");
  // The file already holds "Neu", so there is nothing to save and the result is false, not an
  // error.
  EXPECT_FALSE(SaveEntry(FPath, {"Translations", "f.Caption", "Neu", std::string("Neu")}));
}

TEST_F(SaveEntryTest, RefusesAnEntryChangedOnDiskAndAFileThatCannotBeWritten) {
  const std::string text = "[Translations]\nf.Caption=Von anderen\n";
  Write(text);
  struct Row {
    const char* name;
    TEntryEdit edit;
    // Set on the file before each try, so no row depends on the mode the one before it left.
    mode_t mode;
    std::string message;
  };
  // The last value of an edit is what the editor had read. In the second row std::nullopt says
  // there was no such entry then, so finding one now is a change as well. The third row has the
  // right old value and can fail only because of the file's mode.
  const Row rows[] = {
      {"changed meanwhile", {"Translations", "f.Caption", "Meins", std::string("Alt")}, 0644,
       "f.Caption changed on disk since it was read (now 'Von anderen')"},
      {"added meanwhile", {"Translations", "f.Caption", "Meins", std::nullopt}, 0644, "changed on disk"},
      {"read only", {"Translations", "f.Caption", "Meins", std::string("Von anderen")}, 0444, "german.lng"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(chmod(FPath.c_str(), row.mode), 0);
    try {
      SaveEntry(FPath, row.edit);
      // Reached only when SaveEntry did not throw. An exception of another type is not caught here
      // and fails the test too.
      ADD_FAILURE() << "written";
    } catch (const EFileError& error) {
      EXPECT_NE(std::string(error.what()).find(row.message), std::string::npos) << error.what();
    }
    // A refused save must leave the bytes as they were, not just report the error.
    EXPECT_EQ(ReadWholeFile(FPath), text);
  }
}

}  // namespace
}  // namespace VadiLanguage
