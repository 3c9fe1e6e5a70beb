// Files a user could really produce, given to the live window: each gives a clear error or changes
// nothing it should not, and none crashes, hangs or harms what the window shows.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <functional>

#include "DemoFixture.h"
#include "support/HostileBytes.h"
#include "support/TempDir.h"
#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/form/FormLoader.h"
#include "vadilanguage/translator/VadiLang.h"
#include "vadilanguage/visual/Button.h"
#include "vadilanguage/visual/ToolButton.h"

namespace VadiLanguage::test {
namespace {

// Gives the tests a directory for their files and one way to apply them. Message is written only
// when Apply succeeds; after an error it still holds the answer from an earlier call, so it may be
// compared only when Apply returned "".
class HostileInputTest : public DemoTest {
 protected:
  // Applies the file and reads its message as the radio buttons do; returns the error's message,
  // or "" when there was none.
  std::string Apply(const std::string& path) {
    TVadiLanguage& translator = *Form->VadiLanguage1;
    // ReadCustomText below is given no path, so the translator has to know the file before it is
    // asked for the message.
    translator.SetResourceFile(path);
    try {
      translator.ApplyLanguageFile(path);
    } catch (const Exception& error) {
      return error.what();
    }
    Message = translator.ReadCustomText("MessageText", "default");
    return "";
  }

  TTempDir Files;
  std::string Message;
};

// Runs the files through one window, row after row, so what a row sets stays unless the loop puts
// it back. The hint sizes checked after the loop rely on this.
TEST_F(HostileInputTest, LanguageFiles) {
  const std::string caption = "Sample demo for VadiLanguage component";
  struct Row {
    const char* name;
    std::function<std::string(TTempDir&)> file;  // makes the file, returns its path
    const char* error;                           // what the error says, "" for none
    std::string windowCaption;                   // the window's caption afterwards
    std::string message;                         // ReadCustomText's answer, when there is no error
  };
  // Entries that set the window's caption to "Changed" and MessageText to "Read", as the row with
  // LF line ends shows by applying them alone. Rows that add them to other content prove that the
  // file was still read properly.
  const std::string mark(HostileMark);
  const Row rows[] = {
      {"empty file", [](TTempDir& d) { return d.Write("empty.lng", ""); }, "", caption, "default"},
      {"NUL bytes", [](TTempDir& d) { return d.Write("nul.lng", std::string(4096, '\0')); }, "", caption, "default"},
      {"random binary", [](TTempDir& d) { return d.Write("random.lng", RandomBytes(1 << 16)); }, "", caption,
       "default"},
      {"50 MB of comments, then entries", [](TTempDir& d) { return LargeHostileFile(CommentsOf50Megabytes, d); }, "",
       "Changed", "Read"},
      {"one line of 10 MB", [](TTempDir& d) { return LargeHostileFile(LineOf10Megabytes, d); }, "", "Changed", "Read"},
      {"1 000 000 keys, the last one real", [](TTempDir& d) { return LargeHostileFile(MillionKeys, d); }, "", "Changed",
       "Read"},
      {"a value of 1 MB",
       [&](TTempDir& d) { return d.Write("value.lng", mark + "[Translations]\nfrmMain.ToolButton2.Hint=" +
                                                          std::string(1'000'000, 'v') + "\n"); },
       "", "Changed", "Read"},
      {"a key of 100 000 dots",
       [](TTempDir& d) {
         // The dots make a path of empty segments between frmMain and Caption. It must be passed
         // over without an error, and must not be taken for the form's own Caption.
         return d.Write("dots.lng", "[Translations]\nfrmMain" + std::string(100'000, '.') + "Caption=x\n");
       },
       "", caption, "default"},
      {"CR line ends", [&](TTempDir& d) { return d.Write("cr.lng", "[Translations]\rfrmMain.Caption=Changed\r"); },
       "", "Changed", "default"},
      {"LF line ends", [&](TTempDir& d) { return d.Write("lf.lng", mark); }, "", "Changed", "Read"},
      {"mixed line ends",
       [&](TTempDir& d) {
         // The three line ends each close a line here. If the lone CR did not, "[Translations]"
         // would become part of MessageText's value and the caption would stay unchanged.
         return d.Write("mixed.lng", "[Custom]\r\nMessageText=Read\r[Translations]\nfrmMain.Caption=Changed\r\n");
       },
       "", "Changed", "Read"},
      {"UTF-8 byte-order mark", [&](TTempDir& d) { return d.Write("bom.lng", "\xEF\xBB\xBF" + mark); }, "",
       "Changed", "Read"},
      {"UTF-16 LE",
       [](TTempDir& d) {
         // The literal is converted to UTF-16 for the file, and the caption is expected back as
         // the original bytes. The message is "default" because the file has no Custom section.
         return d.Write("le.lng", EncodeText("[Translations]\r\nfrmMain.Caption=Größe\r\n", TTextEncoding::Utf16LittleEndian));
       },
       "", "Größe", "default"},
      {"UTF-16 BE",
       [](TTempDir& d) {
         return d.Write("be.lng", EncodeText("[Translations]\nfrmMain.Caption=Язык\n", TTextEncoding::Utf16BigEndian));
       },
       "", "Язык", "default"},
      {"a directory", [](TTempDir& d) { return d.Path(""); }, "", caption, "default"},
      {"a FIFO with no writer",
       [](TTempDir& d) {
         // Opening a FIFO for reading normally waits until a writer opens it, so a plain open
         // would hang the test here. The /dev/zero row is the opposite case: it opens at once but
         // its data never ends.
         const std::string path = d.Path("fifo.lng");
         mkfifo(path.c_str(), 0600);
         return path;
       },
       "", caption, "default"},
      {"/dev/zero", [](TTempDir&) { return std::string("/dev/zero"); }, "", caption, "default"},
      {"a component's Name that is no identifier",
       [](TTempDir& d) { return NameThatIsNoIdentifier(d); },
       "'1 button' is not a valid component name", "Changed", ""},
      {"files that set ResourceFile in a cycle",
       [](TTempDir& d) { return ResourceFileCycle(d); },
       "must not set ResourceFile in a cycle", "Changed", ""},
      {"a chain of 20 files that set ResourceFile, no cycle",
       [](TTempDir& d) { return ResourceFileChain(d); },
       "language files that set ResourceFile may be applied at most 8 deep", "Changed", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Without this, a row that expects the stored caption would find "Changed" from the row
    // before.
    Form->SetCaption(caption);
    // Language files can write the translator's own properties, as the ResourceFile rows do, so
    // this switch is also given a known value for each row.
    Form->VadiLanguage1->SetAutoTranslate(false);
    // The row's file is made only now, not when the table is built, so the large ones are written
    // one at a time as their turn comes.
    const std::string error = Apply(row.file(Files));
    if (*row.error == '\0') {
      EXPECT_EQ(error, "");
      EXPECT_EQ(Message, row.message);
    } else {
      // Looks for a part of the message, so other text may surround it. If nothing was thrown,
      // error is empty, the search finds nothing and the row fails.
      EXPECT_NE(error.find(row.error), std::string::npos) << error;
    }
    // Rows that end in an error also expect "Changed": entries applied before the failing one are
    // not rolled back. The widget's title is compared as well, since the property alone would not
    // show that the window followed.
    EXPECT_EQ(Form->Caption(), row.windowCaption);
    EXPECT_EQ(Form->Widget()->windowTitle().toStdString(), row.windowCaption);
  }
  // Set by earlier rows and left alone by the later ones. The full sizes show that long values are
  // not cut: 1 000 000 is the length of the string written in the row for a value of 1 MB.
  EXPECT_EQ(Form->ToolButton1->Hint().size(), 10'000'000u);
  EXPECT_EQ(Form->ToolButton2->Hint().size(), 1'000'000u);
}

TEST_F(HostileInputTest, AFileWithoutReadPermissionReadsAsEmpty) {
  // Root may read a file whatever its mode, so the file would be applied and the checks below
  // would fail.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  const std::string path = Files.Write("locked.lng", "[Translations]\nfrmMain.Caption=Changed\n");
  chmod(path.c_str(), 0);
  EXPECT_EQ(Apply(path), "");
  EXPECT_EQ(Form->Caption(), "Sample demo for VadiLanguage component");
}

TEST_F(HostileInputTest, AFileDeletedOrReplacedBetweenTheTwoReads) {
  const std::string path = Files.Write("moving.lng", "[Custom]\nMessageText=First\n");
  Form->VadiLanguage1->SetResourceFile(path);
  Form->VadiLanguage1->ApplyLanguageFile(path);
  // Written after the file was applied but before the message is read. "Second" can come back only
  // if ReadCustomText opens the file again, with nothing kept from the first read.
  Files.Write("moving.lng", "[Custom]\nMessageText=Second\n");
  EXPECT_EQ(Form->VadiLanguage1->ReadCustomText("MessageText", "default"), "Second");
  std::remove(path.c_str());
  EXPECT_EQ(Form->VadiLanguage1->ReadCustomText("MessageText", "default"), "default");
}

TEST_F(HostileInputTest, InvalidUtf8InACaptionShowsReplacementCharacters) {
  // The byte FF never occurs in UTF-8, and C3 opens a two-byte sequence that '(' cannot complete.
  // Each becomes one replacement character, while '(' itself survives. It also ends the hex escape
  // in this literal, which a hex digit such as 'b' would extend.
  const std::string path = Files.Write("bad.lng", "[Translations]\nfrmMain.btnClick.Caption=a\xFF\xC3(b\n");
  EXPECT_EQ(Apply(path), "");
  EXPECT_EQ(Form->btnClick->Caption(), "a\xFF\xC3(b");  // the property keeps the bytes
  const QString shown = static_cast<QAbstractButton*>(Form->btnClick->Widget())->text();
  EXPECT_EQ(shown, QString::fromUtf16(u"a\uFFFD\uFFFD(b"));
}

TEST_F(HostileInputTest, FormDescriptions) {
  std::string deep;
  // No ends are written, as in the parser's own nesting test, so loading has to stop on its way
  // down.
  for (int i = 0; i < 10'000; ++i) deep += "object b" + std::to_string(i) + ": TButton\n";
  struct Row {
    const char* name;
    std::string text;
    const char* message;
  };
  const Row rows[] = {
      {"truncated in an object", "object f: TForm\n  object b: TButton\n    Caption = 'x'\n", "Bad.dfm:"},
      {"unknown class", "object f: TForm\n  object b: TNoSuchButton\n  end\nend\n",
       "Bad.dfm:2: class TNoSuchButton not found"},
      {"unknown property", "object f: TForm\n  object b: TButton\n    Captoin = 'x'\n  end\nend\n",
       "Bad.dfm:3: f.b.Captoin: unknown property"},
      {"unterminated string", "object f: TForm\n  Caption = 'open\nend\n", "Bad.dfm:2: "},
      {"nesting 10 000 deep", "object f: TForm\n" + deep, "Bad.dfm:"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new form for each row, because a failed load may leave parts of the description behind.
    // Application owns it, so TearDown still frees it if an unexpected exception skips the delete
    // below.
    auto* form = new TForm(Application);
    try {
      LoadComponent(*form, row.text, "Bad.dfm");
      ADD_FAILURE() << "no error raised";
    } catch (const EReadError& error) {
      // Position 0 means that the error starts with the expected text. Rows that give only
      // "Bad.dfm:" leave the rest of the wording open.
      EXPECT_EQ(std::string(error.what()).find(row.message), 0u) << error.what();
    }
    // The loading state has to be cleared on the way out of a failed load too, not only at the end
    // of a good one.
    EXPECT_FALSE(form->ComponentState().Contains(csLoading));
    delete form;
  }
}

}  // namespace
}  // namespace VadiLanguage::test
