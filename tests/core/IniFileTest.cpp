/*
 * Checks what a caller gets from TIniFile for files written to a temporary folder. One table runs
 * through the reading rules by writing a file, opening it and reading a single key. The other
 * tests cover key and value listings, paths that yield no content, the moment at which the file is
 * read, and large contents. Since an object reads its file once, a test that needs new contents
 * needs a new TIniFile.
 */
#include "vadilanguage/core/IniFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "vadilanguage/core/Strings.h"

namespace VadiLanguage {
namespace {

using test::TTempDir;

// A literal's bytes, NULs included.
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
  // N counts the NUL the compiler appends, so one byte is left off: "a\0b" has N = 4 and gives 3
  // bytes. Building the string from the pointer alone would stop at the first NUL.
  return std::string(literal, N - 1);
}

std::string Keys(TIniFile& ini, std::string_view section) {
  TStringList keys;
  ini.ReadSection(section, keys);
  std::string joined;
  // A section without keys, or one that does not exist, gives an empty string.
  for (int i = 0; i < keys.Count(); ++i) joined += (i ? "|" : "") + keys.Strings(i);
  return joined;
}

TEST(IniFileTest, ReadsByTheReaderRules) {
  struct Row {
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    const char* expected;  // "<default>" when the key must not be found
  };
  // A key that is present but empty must read as "", while one that is not found gives
  // "<default>", so the two cases stay apart. The UTF-16 rows expect UTF-8 back: the unit 0x00E9
  // becomes the bytes C3 A9, and 0x0414 becomes D0 94.
  const Row rows[] = {
      {"LF line ends", "[S]\nk=v\nj=w\n", "S", "j", "w"},
      {"CR line ends", "[S]\rk=v\rj=w\r", "S", "j", "w"},
      {"CR LF line ends", "[S]\r\nk=v\r\nj=w\r\n", "S", "j", "w"},
      {"no line end at the end", "[S]\nk=v", "S", "k", "v"},
      {"blank lines", "\n\n[S]\n\n   \nk=v\n", "S", "k", "v"},
      {"UTF-8 byte-order mark", "\xEF\xBB\xBF[S]\nk=v\n", "S", "k", "v"},
      {"comment line", "[S]\n  ;k=v\n", "S", "k", "<default>"},
      {"hash is no comment", "[S]\n#k=v\n", "S", "#k", "v"},
      {"no comment after a value", "[S]\nk=v ; w\n", "S", "k", "v ; w"},
      {"key and value trimmed", "[S]\n \t k \t = \t v w \t\n", "S", "k", "v w"},
      {"value holds '='", "[S]\nk=a=b\n", "S", "k", "a=b"},
      {"empty value", "[S]\nk=\n", "S", "k", ""},
      {"line without '='", "[S]\nk\n", "S", "k", "<default>"},
      {"empty key", "[S]\n=v\n", "S", "", "<default>"},
      {"before the first section", "k=v\n[S]\n", "S", "k", "<default>"},
      {"section name trimmed", "  [ S ]  \nk=v\n", "S", "k", "v"},
      {"text after ']' ignored", "[S] trailing\nk=v\n", "S", "k", "v"},
      {"name ends at the last ']'", "[a]b]\nk=v\n", "a]b", "k", "v"},
      {"'[' without ']' is an entry", "[S]\n[x=v\n", "S", "[x", "v"},
      {"section case", "[translations]\nk=v\n", "TRANSLATIONS", "k", "v"},
      {"key case", "[S]\nFrmMain.Caption=v\n", "S", "frmmain.caption", "v"},
      {"first entry of a key", "[S]\nk=first\nK=second\n", "S", "k", "first"},
      {"sections of one name merge", "[S]\na=1\n[T]\nb=2\n[s]\nc=3\n", "S", "c", "3"},
      {"double quotes removed", "[S]\nk=\"a b\"\n", "S", "k", "a b"},
      {"single quotes removed", "[S]\nk='a'\n", "S", "k", "a"},
      {"one pair only", "[S]\nk=''a''\n", "S", "k", "'a'"},
      {"quotes must match", "[S]\nk='a\"\n", "S", "k", "'a\""},
      {"a lone quote stays", "[S]\nk=\"\n", "S", "k", "\""},
      {"other section", "[T]\nk=v\n", "S", "k", "<default>"},
      {"UTF-16 LE", Bytes("\xFF\xFE[\0S\0]\0\n\0k\0=\0\xE9\0\n\0"), "S", "k", "\xC3\xA9"},
      {"UTF-16 BE", Bytes("\xFE\xFF\0[\0S\0]\0\n\0k\0=\x04\x14\0\n"), "S", "k", "\xD0\x94"},
  };
  TTempDir dir;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Every row overwrites the same file, so each needs its own object to read the new contents.
    TIniFile ini(dir.Write("file.ini", row.file));
    EXPECT_EQ(ini.ReadString(row.section, row.key, "<default>"), row.expected);
  }
}

TEST(IniFileTest, NulInsideAValueKeepsTheWholeValue) {
  TTempDir dir;
  TIniFile ini(dir.Write("nul.ini", Bytes("[S]\nk=a\0b\n")));
  EXPECT_EQ(ini.ReadString("S", "k", ""), Bytes("a\0b"));
}

TEST(IniFileTest, DefaultComesBackUnchanged) {
  TTempDir dir;
  TIniFile ini(dir.Write("empty.ini", "[Custom]\n"));
  // Trimming and quote removal apply to values from the file. The caller's default keeps its outer
  // blanks and its quotes.
  EXPECT_EQ(ini.ReadString("Custom", "MessageText", "  'You clicked on button'  "), "  'You clicked on button'  ");
}

TEST(IniFileTest, ListsKeysInFileOrderWithRepeatsAsSpelled) {
  TTempDir dir;
  TIniFile ini(dir.Write("keys.ini", "[S]\nb=1\nA=2\nb=3\n[T]\nx=1\n[s]\na=4\n; c=5\nnoequals\n"));
  // The [s] section adds its key to the end of S. The comment and the line without '=' are not
  // keys, while the second b is listed again.
  EXPECT_EQ(Keys(ini, "S"), "b|A|b|a");
  EXPECT_EQ(Keys(ini, "missing"), "");
}

TEST(IniFileTest, SectionValuesKeepFirstPlaceAndLastSpelling) {
  TTempDir dir;
  TIniFile ini(dir.Write("values.ini",
                         "[S]\nfrmMain.Caption=one\nx=1\nFRMMAIN.CAPTION=two\nempty=\ny=\"\"\nX=3\n"));
  TStringList lines;
  // The list is not empty beforehand, which shows that ReadSectionValues replaces the old lines
  // instead of adding to them.
  lines.Add("stale line");
  ini.ReadSectionValues("S", lines);
  // Every read of a name returns the value of its first entry.
  EXPECT_EQ(lines.Text(), "FRMMAIN.CAPTION=one\nX=1\n");
}

TEST(IniFileTest, FilesThatCannotBeReadReadAsEmpty) {
  TTempDir dir;
  // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so a
  // reader that waited would hang the test.
  const std::string fifo = dir.Path("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string locked = dir.Write("locked.ini", "[S]\nk=v\n");
  chmod(locked.c_str(), 0);
  const bool rootReadsAnything = geteuid() == 0;

  // /dev/zero never reaches an end, so reading it until end of file would not finish. The empty
  // name stands for the temporary folder itself.
  const std::string paths[] = {dir.Path("missing.ini"), dir.Path(""), fifo, "/dev/zero", "/dev/null", locked};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    if (path == locked && rootReadsAnything) continue;  // permissions do not stop root
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("S", "k", "default"), "default");
    EXPECT_EQ(Keys(ini, "S"), "");
  }
}

TEST(IniFileTest, ReadsTheFileOnceAtTheFirstRead) {
  TTempDir dir;
  const std::string path = dir.Write("once.ini", "[S]\nk=before\n");
  TIniFile ini(path);
  // Written after the constructor but before the first read, so seeing this text proves that the
  // constructor did not load the file.
  dir.Write("once.ini", "[S]\nk=not yet read\n");
  EXPECT_EQ(ini.ReadString("S", "k", ""), "not yet read");
  dir.Write("once.ini", "[S]\nk=after\n");
  // The first read fixed the contents for this object, and only the new object below sees the
  // later text.
  EXPECT_EQ(ini.ReadString("S", "k", ""), "not yet read");
  EXPECT_EQ(TIniFile(path).ReadString("S", "k", ""), "after");
}

TEST(IniFileTest, LongValuesAndManyKeysAreNotCut) {
  TTempDir dir;
  const std::string longValue(100000, 'x');
  std::string file = "[S]\nlong=" + longValue + "\n";
  for (int i = 0; i < 5000; ++i) file += "key" + std::to_string(i) + "=v\n";
  TIniFile ini(dir.Write("big.ini", file));
  EXPECT_EQ(ini.ReadString("S", "long", ""), longValue);
  TStringList lines;
  ini.ReadSectionValues("S", lines);
  // The long key and the 5000 short ones make 5001 lines, so the last index is 5000 and holds
  // key4999.
  ASSERT_EQ(lines.Count(), 5001);
  EXPECT_EQ(lines.Strings(5000), "key4999=v");
}

}  // namespace
}  // namespace VadiLanguage
