/*
 * Checks how INI text is cut into numbered lines and kept as sections, entries and stray lines.
 * The line cutter is tested alone with every kind of line end, then small literal texts are parsed
 * and their line numbers, merged sections and repeated keys compared. Describe flattens a document
 * into one string, which lets the last test hold a reused document against a freshly built one in
 * a single comparison.
 */
#include "vadilanguage/core/IniDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vadilanguage/core/TextLines.h"

namespace VadiLanguage {
namespace {

TEST(LineCutterTest, NumbersLinesAndKeepsTheirEnds) {
  struct Row {
    const char* text;
    std::vector<std::string> lines;  // each followed by its line end in brackets
  };
  // A line end closes a line and does not open another: "a\n" is one line, not two, and the empty
  // text has none.
  const Row rows[] = {
      {"", {}},
      {"a", {"a[]"}},
      {"a\n", {"a[\n]"}},
      {"a\r\nb\rc\n\nd", {"a[\r\n]", "b[\r]", "c[\n]", "[\n]", "d[]"}},
      {"\n\r\n\r", {"[\n]", "[\r\n]", "[\r]"}},
      {"a\n\rb", {"a[\n]", "[\r]", "b[]"}},  // LF CR is two line ends
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    TLineCutter cutter(row.text);
    std::vector<std::string> lines;
    std::string_view line;
    while (cutter.Next(line)) {
      // Next has already counted the line it returns while the vector does not hold it yet, so the
      // first line must report 0 + 1.
      EXPECT_EQ(cutter.LineNumber(), lines.size() + 1);
      lines.push_back(std::string(line) + "[" + std::string(cutter.LineEnd()) + "]");
    }
    EXPECT_EQ(lines, row.lines);
  }
}

TEST(IniDocumentTest, KnowsTheLineOfEveryEntryHeaderAndStrayLine) {
  const TIniDocument document(
      "stray=before\r\n"        // 1
      "[Translations]\r\n"      // 2
      "  a = 1\r\n"             // 3
      "; comment\r\n"           // 4
      "no equals sign\r\n"      // 5
      "\r\n"                    // 6
      "=no key\r\n"             // 7
      "[Custom]\r"              // 8
      "b=\"2\"\n"               // 9
      "[translations]\n"        // 10
      "A=3\n");                 // 11
  const TIniDocument::TSection* translations = document.FindSection("TRANSLATIONS");
  ASSERT_NE(translations, nullptr);
  EXPECT_EQ(translations->Name, "Translations");
  EXPECT_EQ(translations->HeaderLines, (std::vector<uint32_t>{2, 10}));
  ASSERT_EQ(translations->Entries.size(), 2u);
  EXPECT_EQ(translations->Entries[0].Line, 3u);
  EXPECT_EQ(translations->Entries[1].Line, 11u);
  EXPECT_EQ(translations->Entries[1].First, 0u);
  EXPECT_TRUE(translations->RepeatsKeys);
  EXPECT_EQ(translations->Find("a"), &translations->Entries[0]);

  const TIniDocument::TSection* custom = document.FindSection("Custom");
  ASSERT_NE(custom, nullptr);
  EXPECT_FALSE(custom->RepeatsKeys);
  EXPECT_EQ(custom->Entries[0].Value, "\"2\"");  // quotes are the readers' to strip
  EXPECT_EQ(custom->Entries[0].Line, 9u);
  EXPECT_EQ(document.Sections().size(), 2u);

  using Kind = TIniDocument::TStrayKind;
  const auto& stray = document.StrayLines();
  ASSERT_EQ(stray.size(), 3u);
  EXPECT_EQ(stray[0].Line, 1u);
  // Position outweighs form: this line has a key and an '=', yet it is stray because no header
  // comes before it.
  EXPECT_EQ(stray[0].Kind, Kind::BeforeFirstSection);
  EXPECT_EQ(stray[1].Line, 5u);
  EXPECT_EQ(stray[1].Kind, Kind::NoEquals);
  EXPECT_EQ(stray[1].Text, "no equals sign");
  EXPECT_EQ(stray[2].Line, 7u);
  EXPECT_EQ(stray[2].Kind, Kind::NoKey);
}

TEST(IniDocumentTest, VisitsEachKeyOnceWithItsFirstValueAndLastSpelling) {
  const TIniDocument document("[S]\nk=first\nx=''\nother=1\nK=second\nX=later\n");
  std::vector<std::string> seen;
  TIniDocument::VisitValues(*document.FindSection("S"),
                            [&](std::string_view key, std::string_view value, const TIniDocument::TEntry& entry) {
                              seen.push_back(std::string(key) + "=" + std::string(value) + "@" +
                                             std::to_string(entry.Line));
                            });
  // x reads as empty (its quotes are stripped), so neither of its entries is listed.
  EXPECT_EQ(seen, (std::vector<std::string>{"K=first@2", "other=1@4"}));
}

// Everything a reader can ask of a document, as one text.
std::string Describe(const TIniDocument& document, const std::vector<std::string>& lookups) {
  std::string text;
  for (const TIniDocument::TSection& section : document.Sections()) {
    text += "[" + std::string(section.Name) + "]";
    for (uint32_t line : section.HeaderLines) text += " @" + std::to_string(line);
    text += section.RepeatsKeys ? " repeats\n" : "\n";
    for (const TIniDocument::TEntry& entry : section.Entries)
      text += std::string(entry.Key) + "=" + std::string(entry.Value) + " first " + std::to_string(entry.First) +
              " @" + std::to_string(entry.Line) + "\n";
    // Looking keys up as well as listing them also exercises Find, which ignores case: B gives "B
    // -> 3" in a section holding b=3.
    for (const std::string& key : lookups) {
      const TIniDocument::TEntry* found = section.Find(key);
      text += key + (found == nullptr ? " missing\n" : " -> " + std::string(found->Value) + "\n");
    }
  }
  for (const TIniDocument::TStrayLine& stray : document.StrayLines())
    text += "stray " + std::string(stray.Text) + " @" + std::to_string(stray.Line) + "\n";
  return text;
}

TEST(IniDocumentTest, AResetDocumentReadsItsNewTextAsAFreshOneWould) {
  // The earlier contents leave sections, keys, repeated keys and stray lines behind in the memory
  // a reset reuses; none of them may show through.
  const std::vector<std::string> lookups = {"a", "B", "x", "k", "gone"};
  TIniDocument document("stray\n[One]\na=1\nA=again\nb=2\n[Two]\nx=9\n[One]\nk=v\n");
  // Each text is read over what the one before left behind. The third puts twelve entries into a
  // section that first had four, and the empty one must leave nothing.
  const char* const texts[] = {
      "[Two]\nk=new\n[Three]\nb=3\n",
      "",
      "[One]\na=1\nb=2\nc=3\nd=4\ne=5\nf=6\ng=7\nh=8\ni=9\nj=10\nk=11\nx=12\n",
      "no section\n[Two]\n=no key\nx\n",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    document.Reset(text);
    EXPECT_EQ(Describe(document, lookups), Describe(TIniDocument(text), lookups));
    // Describe walks the sections and never looks one up by name, so a stale name lookup would
    // show only here.
    EXPECT_EQ(document.FindSection("one") != nullptr, TIniDocument(text).FindSection("one") != nullptr);
  }
  // The argument is built before Reset runs, so the text is taken out, extended and then handed
  // back to the same document.
  document.Reset(document.TakeText() + "[Four]\nz=1\n");  // given back as the next read does
  const TIniDocument fresh("no section\n[Two]\n=no key\nx\n[Four]\nz=1\n");
  EXPECT_EQ(Describe(document, lookups), Describe(fresh, lookups));
}

}  // namespace
}  // namespace VadiLanguage
