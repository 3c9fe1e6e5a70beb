// The hostile language files the live window is given, given to lngtool check against the
// window's description: each ends with a clear message or a clean result, and none is changed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "RunLngtool.h"
#include "support/HostileBytes.h"
#include "support/TempDir.h"
#include "support/VisualTestSupport.h"

namespace VadiLanguage::test {

using namespace lngtool;
namespace {

// DEMO_DIR has to be a string literal given by the build, since it is joined to the file name by
// literal concatenation.
const std::string DemoForm = DEMO_DIR "/Main.dfm";

// The content of a regular file, or nothing for any other path. The stat comes before the open:
// opening a FIFO with no writer would block the test, and reading /dev/zero would never end. A
// missing file and an empty one give the same result.
std::string Bytes(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Each row makes its file, runs check on it against the demo form, and compares exit status,
// findings and the file's bytes before and after the run.
TEST(CheckHostileInputTest, EachFileEndsWithAClearMessageOrACleanResult) {
  VadiLanguage::test::ProcessEvents();  // and brings in the offscreen Qt application of the tests
  TTempDir files;
  const std::string mark(HostileMark);
  struct Row {
    const char* name;
    std::function<std::string(TTempDir&)> file;  // makes the file, returns its path
    int status;
    const char* finding;  // among the findings; "" for none at all
  };
  const Row rows[] = {
      {"empty file", [](TTempDir& d) { return d.Write("empty.lng", ""); }, 0, ""},
      // Control characters are blanks to the reader, but a NUL byte says the file is no text.
      {"NUL bytes", [](TTempDir& d) { return d.Write("nul.lng", std::string(4096, '\0')); }, 1,
       "nul.lng:1: error: holds a NUL byte: this is no text file"},
      {"random binary", [](TTempDir& d) { return d.Write("random.lng", RandomBytes(1 << 16)); }, 1,
       "random.lng:3: error: holds a NUL byte: this is no text file"},
      {"50 MB of comments, then entries", [](TTempDir& d) { return LargeHostileFile(CommentsOf50Megabytes, d); }, 0, ""},
      {"one line of 10 MB", [](TTempDir& d) { return LargeHostileFile(LineOf10Megabytes, d); }, 0, ""},
      {"1 000 000 keys, the last one real", [](TTempDir& d) { return LargeHostileFile(MillionKeys, d); }, 1,
       ":1000001: error: frmMain.NoSuch999999.Caption: frmMain owns no component 'NoSuch999999'"},
      {"a key of 100 000 dots",
       [](TTempDir& d) {
         // The 100 000 dots in a row leave 99 999 empty segments between frmMain and Caption, and
         // check must answer with a message about an empty segment.
         return d.Write("dots.lng", "[Translations]\nfrmMain" + std::string(100'000, '.') + "Caption=x\n");
       },
       1, ": an empty segment names no component"},
      {"CR line ends", [&](TTempDir& d) { return d.Write("cr.lng", "[Translations]\rfrmMain.Caption=Changed\r"); }, 0,
       ""},
      {"UTF-8 byte-order mark", [&](TTempDir& d) { return d.Write("bom.lng", "\xEF\xBB\xBF" + mark); }, 0, ""},
      {"UTF-16 LE",
       [](TTempDir& d) {
         // This row has CR LF line ends and the next one bare LF, both with letters outside ASCII.
         // Status 0 with no message needs the text decoded in the right byte order, or the section
         // and key would not be recognised.
         return d.Write("le.lng", EncodeText("[Translations]\r\nfrmMain.Caption=Größe\r\n", TTextEncoding::Utf16LittleEndian));
       },
       0, ""},
      {"UTF-16 BE",
       [](TTempDir& d) {
         return d.Write("be.lng", EncodeText("[Translations]\nfrmMain.Caption=Язык\n", TTextEncoding::Utf16BigEndian));
       },
       0, ""},
      {"a directory", [](TTempDir& d) { return d.Path(""); }, 1, ": error: cannot read the file: it is not a regular file"},
      {"a FIFO with no writer",
       [](TTempDir& d) {
         // Its owner may read and write the FIFO, so the expected refusal comes from the kind of
         // file and not from its permissions.
         const std::string path = d.Path("fifo.lng");
         mkfifo(path.c_str(), 0600);
         return path;
       },
       1, ": error: cannot read the file: it is not a regular file"},
      {"/dev/zero", [](TTempDir&) { return std::string("/dev/zero"); }, 1,
       "/dev/zero: error: cannot read the file: it is not a regular file"},
      {"a message of a width of 2 000 000 000",
       [](TTempDir& d) { return d.Write("wide.lng", "[Custom]\nMessageText={0:>2000000000}\n"); }, 1,
       "wide.lng:2: error: 'MessageText': not a valid message, should the program format it: a width of 2000000000 "
       "is beyond the limit of 1000"},
      {"a component's Name that is no identifier",
       [](TTempDir& d) { return NameThatIsNoIdentifier(d); },
       1, "frmMain.btnClick.Name: '1 button' is not a valid component name"},
      {"files that set ResourceFile in a cycle",
       [](TTempDir& d) { return ResourceFileCycle(d); },
       1, "must not set ResourceFile in a cycle"},
      {"a chain of 20 files that set ResourceFile, no cycle",
       [](TTempDir& d) { return ResourceFileChain(d); },
       1, "language files that set ResourceFile may be applied at most 8 deep"},
      {"an empty [Language] Code, read by English rules",
       [](TTempDir& d) { return d.Write("code.lng", "[Language]\nCode=\n[Custom]\nFiles[one]={0} file\nFiles[other]={0} files\n"); },
       0, ""},
  };
  // The rows share one temporary directory, so a new row needs a file name of its own.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The file is made only now, on the row's turn, not while the table is built.
    const std::string path = row.file(files);
    const std::string before = Bytes(path);
    // The file first: --forms takes every name up to the first that ends in .lng.
    const TToolRun run = RunLngtool({"check", path, "--forms", DemoForm});
    EXPECT_EQ(run.Status, row.status);
    // An empty finding needs this branch of its own: a search for "" succeeds in every text and
    // would prove nothing.
    if (*row.finding == '\0') {
      EXPECT_EQ(run.Err, "");
    } else {
      // Only the start is printed on failure, as the output for a huge file can be huge itself.
      EXPECT_NE(run.Err.find(row.finding), std::string::npos) << run.Err.substr(0, 300);
    }
    // Says something for regular files only: for the directory, the FIFO and the device both sides
    // are empty.
    EXPECT_EQ(Bytes(path), before);
  }
}

// Both commands read the same broken form and must end alike: status 1, a message that begins with
// the form's path and line, nothing on standard output, and the form left as it was.
TEST(CheckHostileInputTest, FormDescriptionsThatFailToLoadEndCheckAndExtractWithTheirPlace) {
  VadiLanguage::test::ProcessEvents();
  TTempDir files;
  const std::string good = files.Write("good.lng", "[Translations]\nf.Caption=x\n");
  std::string deep;
  for (int i = 0; i < 10'000; ++i) deep += "object b" + std::to_string(i) + ": TButton\n";
  struct Row {
    const char* name;
    std::string text;
    std::string finding;  // after the file's name
  };
  const Row rows[] = {
      {"truncated in an object", "object f: TForm\n  object b: TButton\n    Caption = 'x'\n",
       ":2: error: missing end of object f.b\n"},
      {"unknown class", "object f: TForm\n  object b: TNoSuchButton\n  end\nend\n",
       ":2: error: class TNoSuchButton not found\n"},
      {"unknown property", "object f: TForm\n  object b: TButton\n    Captoin = 'x'\n  end\nend\n",
       ":3: error: f.b.Captoin: unknown property\n"},
      {"unterminated string", "object f: TForm\n  Caption = 'open\nend\n", ":2: error: unterminated string\n"},
      {"nesting 10 000 deep", "object f: TForm\n" + deep, ":257: error: objects are nested deeper than 256\n"},
      {"binary", RandomBytes(1 << 12), ":1: error: "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string form = files.Write("Bad.dfm", row.text);
    // In the check command the form precedes good.lng because --forms takes names up to the first
    // that ends in .lng.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"check", "--forms", form, good}, std::vector<std::string>{"extract", form}}) {
      SCOPED_TRACE(arguments[0]);
      const TToolRun run = RunLngtool(arguments);
      EXPECT_EQ(run.Status, 1);
      // rfind from position 0 matches only at the very start, so no other message may come before
      // this one.
      EXPECT_EQ(run.Err.rfind(form + row.finding, 0), 0u) << run.Err;
      EXPECT_EQ(run.Out, "");
      EXPECT_EQ(Bytes(form), row.text);
    }
  }
}

}  // namespace
}  // namespace VadiLanguage::test
