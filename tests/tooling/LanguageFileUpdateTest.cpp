#include "vadilanguage/tooling/LanguageFileUpdate.h"

#include <gtest/gtest.h>

#include "vadilanguage/tooling/LanguageFileStatus.h"

namespace VadiLanguage {
namespace {

const std::string Template =
    "[Language]\nCode=en\n"
    "[Translations]\n; form frmMain\nfrmMain.Caption=Main window\nfrmMain.btnNew.Caption=New\n"
    "frmMain.btnOpen.Caption=Open\nfrmMain.btnOpen.Hint=\"Opens a file \"\n"
    "[Custom]\nGreeting=Hello\nCount[one]={0} file\nCount[other]={0} files\n";

std::string Update(const std::string& text, const std::string& templateText = Template) {
  const VadiLanguage::TIniDocument templateFile(templateText);
  return UpdateLanguageText(text, templateFile, "\n");
}

TEST(LanguageFileUpdateTest, KeepsWhatIsWrittenAddsWhatIsMissingAndMovesWhatIsGone) {
  struct Row {
    const char* name;
    std::string file;
    std::string expected;
  };
  const std::string block = ";~ Kept by lngtool update: keys the template no longer has (one that returns goes back).\n";
  const std::string customMarks = ";? Greeting=Hello\n;? Count[one]={0} file\n;? Count[other]={0} files\n";
  const Row rows[] = {
      {"empty file: every section added",
       "",
       "[Translations]\n;? frmMain.Caption=Main window\n;? frmMain.btnNew.Caption=New\n;? frmMain.btnOpen.Caption=Open\n"
       ";? frmMain.btnOpen.Hint=\"Opens a file \"\n[Custom]\n" + customMarks},
      {"translations, comments and other sections stay; missing keys after the key before them",
       "; German\n[Language]\nCode=de\n\n[Translations]\n  ; my note\nfrmMain.Caption = Hauptfenster\n"
       "FRMMAIN.BTNOPEN.CAPTION=Öffnen\n\n[Custom]\nGreeting=Hallo\nCount[few]=plural form the template lacks",
       "; German\n[Language]\nCode=de\n\n[Translations]\n  ; my note\nfrmMain.Caption = Hauptfenster\n"
       ";? frmMain.btnNew.Caption=New\nFRMMAIN.BTNOPEN.CAPTION=Öffnen\n;? frmMain.btnOpen.Hint=\"Opens a file \"\n\n"
       "[Custom]\nGreeting=Hallo\n;? Count[one]={0} file\n;? Count[other]={0} files\n"
       "Count[few]=plural form the template lacks"},
      {"keys before any the file has go after the header",
       "[Translations]\nfrmMain.btnOpen.Hint=Datei\n[Custom]\nCount[other]={0} Dateien\n",
       "[Translations]\n;? frmMain.Caption=Main window\n;? frmMain.btnNew.Caption=New\n;? frmMain.btnOpen.Caption=Open\n"
       "frmMain.btnOpen.Hint=Datei\n[Custom]\n;? Greeting=Hello\n;? Count[one]={0} file\nCount[other]={0} Dateien\n"},
      {"gone keys, repeats too, move to the block; their comments stay",
       "[Translations]\nfrmMain.Caption=A\n; about the old button\nfrmMain.btnOld.Caption=Alt\nfrmMain.btnNew.Caption=N\n"
       "frmMain.BTNOLD.caption = Alt 2\nfrmMain.btnOpen.Caption=O\nfrmMain.btnOpen.Hint=H\n[Custom]\nGone=weg\n" +
           customMarks + "\n\n",
       "[Translations]\nfrmMain.Caption=A\n; about the old button\nfrmMain.btnNew.Caption=N\nfrmMain.btnOpen.Caption=O\n"
       "frmMain.btnOpen.Hint=H\n[Custom]\n" + customMarks + "\n" + block +
           ";~ [Translations]\n;~ frmMain.btnOld.Caption=Alt\n;~ frmMain.BTNOLD.caption = Alt 2\n;~ [Custom]\n;~ Gone=weg\n"},
      {"a key back in the template returns from the block, translated; the rest of the block stays",
       "[Translations]\nfrmMain.Caption=A\nfrmMain.btnOpen.Caption=O\nfrmMain.btnOpen.Hint=H\n[Custom]\n" + customMarks +
           "\n" + block + ";~ [Translations]\n;~ frmMain.btnnew.Caption=Neu\n;~ frmMain.btnOld.Caption=Alt\n"
           ";~ frmMain.BTNNEW.Caption=Neu 2\n",
       "[Translations]\nfrmMain.Caption=A\nfrmMain.btnnew.Caption=Neu\nfrmMain.btnOpen.Caption=O\nfrmMain.btnOpen.Hint=H\n"
       "[Custom]\n" + customMarks + "\n" + block +
           ";~ [Translations]\n;~ frmMain.btnOld.Caption=Alt\n;~ frmMain.BTNNEW.Caption=Neu 2\n"},
      {"keys of properties the template lists no text of stay where they are: extract writes texts alone",
       "[Translations]\nfrmMain.Caption=A\nfrmMain.btnNew.Width=120\nfrmMain.chkDelete.Checked=True\n"
       "frmMain.btnGone.Caption=Weg\nfrmMain.btnNew.Caption=N\nfrmMain.btnOpen.Caption=O\nfrmMain.btnOpen.Hint=H\n"
       "[Custom]\n" + customMarks,
       "[Translations]\nfrmMain.Caption=A\nfrmMain.btnNew.Width=120\nfrmMain.chkDelete.Checked=True\n"
       "frmMain.btnNew.Caption=N\nfrmMain.btnOpen.Caption=O\nfrmMain.btnOpen.Hint=H\n[Custom]\n" + customMarks + "\n" +
           block + ";~ [Translations]\n;~ frmMain.btnGone.Caption=Weg\n"},
      {"marks: a changed designed text is renewed, a gone key's and a translated key's are dropped",
       "[Translations]\n;? frmMain.Caption=Old design\n;? frmMain.btnGone.Caption=Gone\nfrmMain.btnNew.Caption=Neu\n"
       ";? frmMain.btnNew.Caption=New\nfrmMain.btnOpen.Caption=O\nfrmMain.btnOpen.Hint=H\n[Custom]\n" + customMarks,
       "[Translations]\n;? frmMain.Caption=Main window\nfrmMain.btnNew.Caption=Neu\nfrmMain.btnOpen.Caption=O\n"
       "frmMain.btnOpen.Hint=H\n[Custom]\n" + customMarks},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string updated = Update(row.file);
    EXPECT_EQ(updated, row.expected);
    EXPECT_EQ(Update(updated), updated) << "a second update changed the file";
  }
}

TEST(LanguageFileUpdateTest, ASectionTheTemplateLacksIsLeftAlone) {
  const std::string file = "[Translations]\nfrmMain.Caption=A\n[Custom]\nMine=meins\n";
  EXPECT_EQ(Update(file, "[Translations]\nfrmMain.Caption=Main\n"), file);
  EXPECT_EQ(Update("[Translations]\n; only a comment", "[Translations]\nfrmMain.Caption=Main\n"),
            "[Translations]\n;? frmMain.Caption=Main\n; only a comment");
}

TEST(LanguageFileUpdateTest, LinesAddedTakeTheFilesLineEnd) {
  const VadiLanguage::TIniDocument templateFile("[Translations]\na=1\nb=2\nc=3\n");
  EXPECT_EQ(UpdateLanguageText("[Translations]\r\na=x\r\nc=z\r\nd=w", templateFile, "\r\n"),
            "[Translations]\r\na=x\r\n;? b=2\r\nc=z\r\n\r\n;~ Kept by lngtool update: keys the template no longer has "
            "(one that returns goes back).\r\n;~ [Translations]\r\n;~ d=w\r\n");
}

TEST(LanguageFileUpdateTest, StatusCountsWhatUpdateMarked) {
  const VadiLanguage::TIniDocument templateFile(Template);
  const VadiLanguage::TIniDocument file(Update(
      "[Translations]\nfrmMain.Caption=Hauptfenster\nfrmMain.btnNew.Caption=New\nfrmMain.btnOpen.Caption=\n"
      "frmMain.btnOld.Caption=Alt\n[Custom]\nGreeting='Hallo'\nCount[one]=\"{0} file\"\nCount[few]={0} pliki\nGone=x\n"));
  const TFileStatus status = CompareWithTemplate(file, templateFile);
  // The obsolete keys are in the block now, which the reader does not see.
  EXPECT_EQ(status.Entries, 7u);
  EXPECT_EQ(status.Translated, 2u);  // Caption, Greeting
  EXPECT_EQ(status.Identical, 2u);   // btnNew, Count[one] without its quotes
  EXPECT_EQ(status.Missing, 3u);     // btnOpen.Caption empty, the marked Hint and Count[other]
  EXPECT_EQ(status.Obsolete, 0u);
  EXPECT_DOUBLE_EQ(status.PercentDone(), 57.1);

  const VadiLanguage::TIniDocument before("[Translations]\nfrmMain.btnOld.Caption=Alt\nfrmMain.btnold.caption=Alt\n"
                                          "frmMain.btnNew.Width=120\n[Custom]\nGone=x\n");
  EXPECT_EQ(CompareWithTemplate(before, templateFile).Obsolete, 2u);  // not the Width
}

}  // namespace
}  // namespace VadiLanguage
