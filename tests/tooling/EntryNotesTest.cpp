/*
 * Checks how the note lines above an entry of a language file are read, written back and matched
 * to the entry below them. Single lines go through TEntryNotes first, in both directions, and then
 * several lines are gathered in one object. Last, a whole text goes through TFileNotes, which is
 * asked for the notes above given lines. The same text is also given to TIniDocument, to show that
 * notes do not change which entries it holds.
 */
#include "vadilanguage/tooling/EntryNotes.h"

#include <gtest/gtest.h>

#include "vadilanguage/core/IniDocument.h"

namespace VadiLanguage {
namespace {

TEST(EntryNotesTest, ReadsEachKindOfLineAndWritesItBack) {
  struct Row {
    const char* line;
    TEntryNotes notes;  // what the line reads as; an empty one: no note
    const char* written;  // the line Lines() gives back; null: the same as line
  };
  const Row rows[] = {
      {";: demo/MainForm.dfm:42 demo/Sample.cpp:118", {.References = {"demo/MainForm.dfm:42", "demo/Sample.cpp:118"}}, nullptr},
      {"  ;:\tform.dfm:1   form.dfm:7 ", {.References = {"form.dfm:1", "form.dfm:7"}}, ";: form.dfm:1 form.dfm:7"},
      {";. Shown while the file loads", {.Comments = {"Shown while the file loads"}}, nullptr},
      {";.", {.Comments = {""}}, nullptr},
      {";! Create new file", {.Review = "Create new file"}, nullptr},
      {";!", {.Review = ""}, nullptr},
      {";! \" Open \"", {.Review = " Open "}, nullptr},
      {";= Create a new file", {.Record = "Create a new file"}, nullptr},
      {";= 'quoted'", {.Record = "quoted"}, ";= quoted"},
      {";= \"'quoted'\"", {.Record = "'quoted'"}, nullptr},
      // A person's comments, and the tools' other marks, are no notes.
      {"; a comment", {}, nullptr},
      {";.. dots", {}, nullptr},
      {";!!", {}, nullptr},
      {";? frmMain.Caption=Main", {}, nullptr},
      {";~ frmMain.Old=Alt", {}, nullptr},
      {"frmMain.Caption=;= not a comment", {}, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    TEntryNotes notes;
    // The expectation comes from the row's own notes. Rows like ";!" and ";." therefore need
    // Empty() to tell a note with empty text from no note at all.
    const bool isNote = !row.notes.Empty();
    EXPECT_EQ(notes.Read(row.line), isNote);
    EXPECT_EQ(IsNoteLine(row.line), isNote);
    EXPECT_EQ(notes, row.notes);
    if (!isNote) continue;
    // The way back: ";= 'quoted'" reads as the text quoted and is written without the quotes,
    // while a text with quotes of its own gets an outer pair. Reading the written line must give
    // equal notes, so writing again changes nothing.
    const std::vector<std::string> lines = notes.Lines();
    // Stops here on another size, since lines[0] is used next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], row.written != nullptr ? row.written : row.line);
    TEntryNotes again;
    EXPECT_TRUE(again.Read(lines[0]));
    EXPECT_EQ(again, notes) << "a written line reads back differently";
  }
}

TEST(EntryNotesTest, WritesTheLinesInTheirOrder) {
  // All references share one line, while each comment gets its own.
  const TEntryNotes notes{.References = {"a.dfm:3", "b.cpp:9"}, .Comments = {"first", "second"}, .Review = "Old", .Record = "New"};
  const std::vector<std::string> expected = {";: a.dfm:3 b.cpp:9", ";. first", ";. second", ";! Old", ";= New"};
  EXPECT_EQ(notes.Lines(), expected);
  TEntryNotes read;
  // The same object reads all five lines, so Read must add to what it already holds.
  for (const std::string& line : expected) EXPECT_TRUE(read.Read(line));
  EXPECT_EQ(read, notes);
}

TEST(EntryNotesTest, FindsTheNotesOfTheLineBelowThem) {
  // The numbers at the right are the line numbers the rows below use; a line added here shifts
  // them and the expected values.
  const std::string text =
      "[Translations]\n"                           // 1
      "; a person's comment\n"                     // 2
      ";: form.dfm:4\n"                            // 3
      ";= Open\n"                                  // 4
      "frmMain.btnOpen.Caption=Öffnen\n"           // 5
      ";! Old\n"                                   // 6
      "\n"                                         // 7: a blank line parts the notes from any entry
      "frmMain.btnNew.Caption=Neu\n"               // 8
      ";. For the key not translated yet\r\n"      // 9
      ";? frmMain.btnSave.Caption=Save\r\n"        // 10
      ";= Stray\n"                                 // 11: over a header
      "[Custom]\n"                                 // 12
      ";= Hello\n"                                 // 13
      "; a person's comment below the notes\n"     // 14
      "Greeting=Hallo\n"                           // 15
      "  ;= 'Bye'\n"                               // 16
      "  Farewell = Tschüss";                      // 17: no line end at the end
  const TFileNotes notes(text);
  struct Row {
    uint32_t line;
    uint32_t firstLine;  // 0: no notes
    TEntryNotes notes;
  };
  const Row rows[] = {
      {5, 3, {.References = {"form.dfm:4"}, .Record = "Open"}},
      {8, 0, {}},
      {10, 9, {.Comments = {"For the key not translated yet"}}},
      {12, 0, {}},
      {15, 0, {}},
      {17, 16, {.Record = "Bye"}},
      {1, 0, {}},
      {99, 0, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    const TFileNotes::TBlock* block = notes.Above(row.line);
    if (row.firstLine == 0) {
      EXPECT_EQ(block, nullptr);
      continue;
    }
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->FirstLine, row.firstLine);
    EXPECT_EQ(block->EntryLine, row.line);
    EXPECT_EQ(block->Notes, row.notes);
  }
  EXPECT_EQ(notes.Blocks().size(), 3u);
  EXPECT_TRUE(notes.HasRecords());
  // References and review marks are not records.
  EXPECT_FALSE(TFileNotes("[Translations]\n;: a.dfm:1\n;! Old\nkey=value\n").HasRecords());

  // The reader takes none of them for an entry: the file means what it meant without them.
  const TIniDocument document(text);
  ASSERT_NE(document.FindSection("Custom"), nullptr);
  // Greeting and Farewell; in Translations it is btnOpen and btnNew, as the ";?" line is no entry
  // to the reader.
  EXPECT_EQ(document.FindSection("Custom")->Entries.size(), 2u);
  EXPECT_EQ(document.FindSection("Translations")->Entries.size(), 2u);
}

}  // namespace
}  // namespace VadiLanguage
