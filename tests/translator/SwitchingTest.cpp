/*
 * Checks what becomes of a form when one language file is applied after another. The tests apply
 * small files in sequence through one translator and look at the live controls in between. By
 * default a value stays until a file names the property again; with RestoreDesigned the translator
 * keeps the value it found before its first write and puts it back when a later file is silent
 * about it. Those tests turn the option on before the first file, so the kept values are the ones
 * set up in the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TranslatorFixture.h"

namespace VadiLanguage::test {
namespace {

using SwitchingTest = TranslatorTest;

TEST_F(SwitchingTest, WhatAFileIsSilentAboutKeepsTheLastFilesValueByDefault) {
  Translator->ApplyLanguageFile(LanguageFile("de.lng", "[Translations]\nfrmMain.Caption=Beispiel\n"));
  Translator->ApplyLanguageFile(LanguageFile("fr.lng", "[Translations]\nfrmMain.btnClick.Caption=Cliquer\n"));
  // Only de.lng names the form's caption. The next test has the option on, and there the same
  // sequence ends in Sample.
  EXPECT_EQ(Form->Caption(), "Beispiel");
}

TEST_F(SwitchingTest, RestoreDesignedWritesBackWhatTheNewFileIsSilentAbout) {
  Translator->SetStringsSeparator("|");
  Translator->SetRestoreDesigned(true);
  // Each value differs from the one de.lng writes, so a value that is not put back shows. The
  // ratio 0.1 has no exact binary form and is still compared with ==, so it has to come back bit
  // for bit.
  Button->SetWidth(75);
  Button->SetAlignment(taCenter);
  Button->SetStyle(TTestFontStyles{fsItalic});
  Button->SetRatio(0.1);
  Button->Lines()->SetText("one\n  two with blanks\n");
  Button->SetBuddy(Panel);
  const std::string german = LanguageFile("de.lng",
                                          "[Translations]\nfrmMain.Caption=Beispiel\nfrmMain.btnClick.Caption=Klicken\n"
                                          "frmMain.btnClick.Width=120\nfrmMain.btnClick.Alignment=taRightJustify\n"
                                          "frmMain.btnClick.Style=[fsBold]\nfrmMain.btnClick.Ratio=2.5\n"
                                          "frmMain.btnClick.Lines=eins|zwei\nfrmMain.btnClick.Buddy=Child\n");
  Translator->ApplyLanguageFile(german);
  Translator->ApplyLanguageFile(german);  // the designed values are those before the first write
  Translator->ApplyLanguageFile(LanguageFile("fr.lng", "[Translations]\nfrmMain.btnClick.Caption=Cliquer\n"));
  EXPECT_EQ(Button->Caption(), "Cliquer");
  EXPECT_EQ(Form->Caption(), "Sample");
  // Here 75 and not 120 is the point: the second run of de.lng found 120 in place, and taking that
  // as designed would bring the German layout back.
  EXPECT_EQ(Button->Width(), 75);
  EXPECT_EQ(Button->Alignment(), taCenter);
  EXPECT_EQ(Button->Style(), TTestFontStyles{fsItalic});
  EXPECT_EQ(Button->Ratio(), 0.1);
  EXPECT_EQ(Button->Lines()->Text(), "one\n  two with blanks\n");  // line by line, blanks and all
  EXPECT_EQ(Button->Buddy(), Panel);

  // An empty section is silent about everything, so the caption fr.lng wrote goes back as well.
  Translator->ApplyLanguageFile(LanguageFile("empty.lng", "[Translations]\n"));
  EXPECT_EQ(Button->Caption(), "Click button");
}

// Replaces the value of every caption it hears of.
class TCaptionChanger : public TObject {
 public:
  // newValue is a reference, so assigning it changes what the translator writes. An empty
  // Replacement is assigned too, unlike in TEventLog, so it has to be set before a file is
  // applied.
  void Translate(TObject*, TComponent*, std::string propertyName, std::string, std::string& newValue) {
    if (std::string_view(propertyName) == "Caption") newValue = Replacement;
  }
  std::string Replacement;
};

TEST_F(SwitchingTest, WrittenBackValuesGoThroughOnTranslate) {
  TEventLog log;
  log.Listen(*Translator);
  Translator->SetRestoreDesigned(true);
  Translator->ApplyLanguageFile(LanguageFile("a.lng", "[Translations]\nfrmMain.Caption=A\nfrmMain.btnClick.Width=9\n"));
  log.Lines.clear();
  Translator->ApplyLanguageFile(LanguageFile("b.lng", "[Translations]\nfrmMain.btnClick.Caption=B\n"));
  // b.lng names neither property a.lng wrote, so both are written back first, and its own entry
  // follows. Each write-back is an event like any other: the old value is the one on show, the new
  // one the designed value as text.
  EXPECT_EQ(log.Lines, (std::vector<std::string>{
                           "VadiLanguage1 before",
                           "VadiLanguage1 translate frmMain.Caption 'A' -> 'Sample'",
                           "VadiLanguage1 translate btnClick.Width '' -> '0'",
                           "VadiLanguage1 translate btnClick.Caption 'Click button' -> 'B'",
                           "VadiLanguage1 after",
                       }));
  EXPECT_EQ(Form->Caption(), "Sample");
  EXPECT_EQ(Button->Width(), 0);

  // A handler that changes a written-back value has it written as a file's value would be; the
  // designed value stays kept for the next file.
  TCaptionChanger changer;
  changer.Replacement = "Changed";
  Translator->SetOnTranslate(TLanguageEvent::Of<&TCaptionChanger::Translate>(&changer));
  // c.lng is silent about the button's caption, which b.lng had set to B. The write-back offers
  // the designed Click button, and the handler turns it into Changed.
  Translator->ApplyLanguageFile(LanguageFile("c.lng", "[Translations]\nfrmMain.btnClick.Width=10\n"));
  EXPECT_EQ(Button->Caption(), "Changed");
  // An empty event disconnects the handler, so the next write-back goes in unaltered.
  Translator->SetOnTranslate({});
  Translator->ApplyLanguageFile(LanguageFile("d.lng", "[Translations]\nfrmMain.btnClick.Width=3\n"));
  EXPECT_EQ(Button->Caption(), "Click button");
}

TEST_F(SwitchingTest, AFreedComponentIsForgotten) {
  Translator->SetRestoreDesigned(true);
  // Makes Child matter in two ways: a.lng writes its caption, and it is itself the designed value
  // that is kept for the button's Buddy. From the delete on, the fixture's Child pointer must not
  // be used.
  Button->SetBuddy(Child);
  Translator->ApplyLanguageFile(LanguageFile("a.lng", "[Translations]\nfrmMain.Child.Caption=A\n"
                                                      "frmMain.btnClick.Buddy=Panel\n"));
  delete Child;  // the component written to goes, and so does the designed value of btnClick.Buddy
  Translator->ApplyLanguageFile(LanguageFile("b.lng", "[Translations]\nfrmMain.Caption=B\n"));
  // With its designed buddy gone there is nothing to go back to, so the value from a.lng stays.
  EXPECT_EQ(Button->Buddy(), Panel);
  Translator->ApplyLanguageFile(LanguageFile("c.lng", "[Translations]\n"));
  // Forgetting Child leaves the other kept values alone: the caption still goes from B back to
  // Sample.
  EXPECT_EQ(Form->Caption(), "Sample");
}

TEST_F(SwitchingTest, DirectionSetsEveryFormAndBack) {
  // Owned by the application object and not by frmMain, so the fixture's destructor does not reach
  // it and the test deletes it at the end.
  auto* second = new TTestForm(Application);
  second->SetName("frmSecond");
  struct Row {
    const char* file;
    TTestBiDiMode expected;
  };
  // The order of the rows matters, as each starts from the direction the one before left. Code=de
  // stands here twice: the first time there is nothing to undo, the second time it takes back the
  // right-to-left setting, and that without RestoreDesigned.
  const Row rows[] = {
      {"[Language]\nCode=de\n", bdLeftToRight},           // says nothing: left as it is
      {"[Language]\nDirection=RightToLeft\n", bdRightToLeft},
      {"[Language]\nDirection=Sideways\n", bdRightToLeft},  // not known: ignored
      {"[Language]\nCode=de\n", bdLeftToRight},           // nothing, after a right-to-left file
      {"[Language]\nDirection=righttoleft\n", bdRightToLeft},
      {"[Language]\nDirection=LeftToRight\n", bdLeftToRight},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    Translator->ApplyLanguageFile(LanguageFile("dir.lng", row.file));
    EXPECT_EQ(Form->BiDiMode(), row.expected);
    EXPECT_EQ(second->BiDiMode(), row.expected);
  }
  // SetResourceFile is enough for LanguageDirection to answer; the file is not applied by a call
  // here.
  Translator->SetResourceFile(LanguageFile("he.lng", "[Language]\nDirection=RightToLeft\n"));
  EXPECT_EQ(Translator->LanguageDirection(), "RightToLeft");
  delete second;
}

}  // namespace
}  // namespace VadiLanguage::test
