// Choosing a language in the demonstration window, as the user does it.

#include <gtest/gtest.h>

#include "DemoFixture.h"
#include "support/TempDir.h"
#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/IniFile.h"
#include "vadilanguage/core/Strings.h"
#include "vadilanguage/translator/VadiLang.h"
#include "vadilanguage/visual/Button.h"
#include "vadilanguage/visual/MenuItem.h"
#include "vadilanguage/visual/ToolBar.h"
#include "vadilanguage/visual/ToolButton.h"

namespace VadiLanguage::test {
namespace {

using LanguageSwitchTest = DemoTest;

// Every entry of the file's "Translations" shows in the window: the property the path names holds
// the entry's value.
void ExpectWindowShows(TfrmMain& form, const std::string& fileName) {
  // Reads the file independently of the translator and compares it with the live properties. The
  // assertions in here return from this helper only; the calling test carries on after them.
  TStringList entries;
  TIniFile(LanguageFilePath(fileName)).ReadSectionValues("Translations", entries);
  // A missing or empty file would give no entries, and the loop would then pass without checking
  // anything.
  ASSERT_GT(entries.Count(), 20) << fileName;
  for (int i = 0; i < entries.Count(); ++i) {
    std::string path = entries.Names(i);
    SCOPED_TRACE(fileName + ": " + path);
    std::string segment;
    // Moves the first segment out of path into segment. For "frmMain.btnClick.Caption" this leaves
    // "btnClick.Caption", and the second call below leaves "Caption" to be read from btnClick. For
    // "frmMain.Caption" only "Caption" remains, so the component stays the form itself.
    TVadiLanguage::TakeFirstSegment(path, segment);
    ASSERT_EQ(segment, "frmMain");
    TComponent* component = &form;
    if (!TVadiLanguage::IsLastSegment(path)) {
      TVadiLanguage::TakeFirstSegment(path, segment);
      component = form.FindComponent(segment);
      ASSERT_NE(component, nullptr);
    }
    EXPECT_EQ(TVadiLanguage::ReadPropertyText(component, path), entries.ValueFromIndex(i));
  }
}

TSeenDialog ClickTheButton(TfrmMain& form) {
  TSeenDialog seen;
  // Has to exist before the click, since the click does not return until the modal dialog has been
  // closed. If no dialog appears, seen keeps Shown as false.
  TModalAnswer answer([&seen](QWidget& dialog) { seen = SeeAndClose(dialog); });
  static_cast<QAbstractButton*>(form.btnClick->Widget())->click();
  return seen;
}

TEST_F(LanguageSwitchTest, AFileThatFailsStillLeavesTheToolBarArranged) {
  Form->Show();
  ProcessEvents();
  // Taken after the window is shown and its events are handled, so it is the settled width that
  // the longer caption must exceed.
  const int width = Form->ToolButton1->Width();
  VadiLanguage::test::TTempDir files;
  const std::string path = files.Write("failing.lng",
                                       "[Translations]\n"
                                       "frmMain.ToolButton1.Caption=A much longer caption\n"
                                       "frmMain.ToolButton2.Caption=Open it\n"
                                       "frmMain.Left=clRed\n");
  // The last entry fails because "clRed" is no integer for Left. By then both captions are set, so
  // the tool bar must be arranged even though the call ends in an exception.
  EXPECT_THROW(Form->VadiLanguage1->ApplyLanguageFile(path), EConvertError);
  EXPECT_EQ(Form->ToolButton1->Caption(), "A much longer caption");
  EXPECT_GT(Form->ToolButton1->Width(), width);
  // Arranged already: arranging again moves nothing.
  TToolBar& bar = *Form->tbMain;
  // Keeps the geometry the failed call left behind. If that call had skipped the arranging, the
  // explicit one below would move the buttons and the comparison would fail.
  std::vector<QRect> placed;
  for (int i = 0; i < bar.ButtonCount(); ++i) placed.push_back(bar.Buttons(i)->Widget()->geometry());
  bar.ArrangeButtons();
  for (int i = 0; i < bar.ButtonCount(); ++i) EXPECT_EQ(bar.Buttons(i)->Widget()->geometry(), placed[i]);
}

TEST_F(LanguageSwitchTest, EachLanguageChangesEveryTextItsFileNames) {
  struct Row {
    TRadioButton* button;
    const char* file;
  };
  // English last: it can only be chosen after another language.
  const Row rows[] = {
      {Form->rbGerman, "german.lng"},
      {Form->rbFrench, "french.lng"},
      {Form->rbRussian, "russian.lng"},
      {Form->rbEnglish, "english.lng"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    Choose(row.button);
    if (row.button == Form->rbRussian) {
      // A few texts as the translator wrote them, read back from the widgets.
      EXPECT_EQ(Form->Caption(), "Пример использования компонента VadiLanguage");
      EXPECT_EQ(Form->Widget()->windowTitle().toStdString(), Form->Caption());
      EXPECT_EQ(Form->File1->Caption(), "Файл");
      EXPECT_EQ(Form->ToolButton1->Hint(), "Создать новый файл");
      EXPECT_EQ(static_cast<QAbstractButton*>(Form->btnClick->Widget())->text().toStdString(), "Нажмите здесь");
    }
    EXPECT_TRUE(row.button->Checked());
    EXPECT_EQ(Form->VadiLanguage1->ResourceFile(), LanguageFilePath(row.file));
    // Compares the whole file, entry by entry, where the Russian texts above are only samples
    // fixed in this test.
    ExpectWindowShows(*Form, row.file);
    EXPECT_EQ(Form->ClickMessage(),
              TIniFile(LanguageFilePath(row.file)).ReadString("Custom", "MessageText", "<none>"));
  }
  // English is the last row, so its file has brought back the caption that the form was stored
  // with.
  EXPECT_EQ(Form->Caption(), "Sample demo for VadiLanguage component");
}

TEST_F(LanguageSwitchTest, TheButtonShowsTheMessageOfTheChosenLanguage) {
  const TSeenDialog before = ClickTheButton(*Form);  // nothing chosen yet: an empty message
  EXPECT_TRUE(before.Shown);
  EXPECT_EQ(before.Text, QString());
  EXPECT_EQ(before.Title, QString::fromStdString(Application->Title()));
  EXPECT_EQ(before.Buttons, QStringList{QStringLiteral("OK")});

  Choose(Form->rbGerman);
  const TSeenDialog german = ClickTheButton(*Form);
  // The count is 2 because the click made before a language was chosen is included, although its
  // dialog was empty.
  EXPECT_EQ(german.Text, QString::fromUtf8("Sie haben 2 Klicks auf die Schaltfläche gemacht."));
  EXPECT_EQ(german.Icon, QMessageBox::NoIcon);
}

TEST_F(LanguageSwitchTest, TheMessageCountsTheClicksInEachLanguagesPluralForms) {
  EXPECT_EQ(ClickTheButton(*Form).Text, QString());  // the first click, before any choice: no message
  struct Row {
    TRadioButton* language;
    const char* text;
  };
  // The rows depend on their order: each one adds a click, so the counts run from 2 to 7 across
  // the changes of language. Russian takes one form for 2, 3 and 4 and another for 5, which is why
  // it has four rows.
  const Row rows[] = {
      {Form->rbRussian, "Вы нажали на кнопку 2 раза."},
      {Form->rbRussian, "Вы нажали на кнопку 3 раза."},
      {Form->rbRussian, "Вы нажали на кнопку 4 раза."},
      {Form->rbRussian, "Вы нажали на кнопку 5 раз."},
      {Form->rbFrench, "Vous avez fait 6 clics sur le bouton."},
      {Form->rbEnglish, "You clicked the button 7 times."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // For the second to fourth Russian rows the button is already checked, so this changes nothing
    // and only the count moves on.
    Choose(row.language);
    EXPECT_EQ(ClickTheButton(*Form).Text, QString::fromUtf8(row.text));
  }

  // A file without ClickCount shows its message as it stands.
  const TLanguageFileSwap german(LanguageFilePath("german.lng"), "[Custom]\nMessageText=Nur die Nachricht\n");
  // The file must be swapped before this choice, because choosing is what applies it. German has
  // not been chosen in this test yet, so the choice takes effect.
  Choose(Form->rbGerman);
  EXPECT_EQ(ClickTheButton(*Form).Text, QStringLiteral("Nur die Nachricht"));
  // Nor does one whose ClickCount asks for a width or precision of gigabytes.
  const TLanguageFileSwap french(LanguageFilePath("french.lng"),
                                 "[Custom]\nMessageText=Rien que le message\nClickCount[one]={0:>2000000000}\n"
                                 "ClickCount[other]={0:.2000000000f}\n");
  // French was chosen in the table, but German has been chosen since, so the swapped file is
  // really applied.
  Choose(Form->rbFrench);
  EXPECT_EQ(ClickTheButton(*Form).Text, QStringLiteral("Rien que le message"));
  // A second click shows that the refused pattern does no harm to later ones either.
  EXPECT_EQ(ClickTheButton(*Form).Text, QStringLiteral("Rien que le message"));
}

TEST_F(LanguageSwitchTest, ChoosingTheCheckedLanguageAgainDoesNothing) {
  Choose(Form->rbEnglish);  // already checked at start
  EXPECT_EQ(Form->VadiLanguage1->ResourceFile(), "");
  Choose(Form->rbGerman);
  // Serves as a probe: applying the German file again would overwrite this text, so finding it
  // afterwards proves that nothing was applied.
  Form->btnClick->SetCaption("changed by hand");
  Choose(Form->rbGerman);
  EXPECT_EQ(Form->btnClick->Caption(), "changed by hand");
  Choose(Form->rbFrench);
  Choose(Form->rbGerman);  // another one in between: applied again
  EXPECT_EQ(Form->btnClick->Caption(), "Hier klicken");
}

TEST_F(LanguageSwitchTest, TextsTheFileDoesNotNameKeepTheirValues) {
  const TLanguageFileSwap english(LanguageFilePath("english.lng"),
                                  "[Translations]\nfrmMain.Caption=Only the caption\n");
  // English is checked at the start and choosing it then would do nothing, so another language has
  // to come first. German also supplies the button text that must survive.
  Choose(Form->rbGerman);
  Choose(Form->rbEnglish);
  EXPECT_EQ(Form->Caption(), "Only the caption");
  EXPECT_EQ(Form->btnClick->Caption(), "Hier klicken");
  EXPECT_EQ(Form->ClickMessage(), "You clicked on button");  // no MessageText in this file
}

TEST_F(LanguageSwitchTest, AMissingFileChangesNoTextAndGivesTheDefaultMessage) {
  const std::string path = LanguageFilePath("french.lng");
  const TLanguageFileSwap french(path, "");
  // The swap has already saved the original content and writes it back when the test ends, which
  // creates the removed file again.
  std::remove(path.c_str());
  Choose(Form->rbFrench);
  // This is the caption from the stored form, as no other language has been chosen before.
  EXPECT_EQ(Form->btnClick->Caption(), "Click button");
  EXPECT_EQ(Form->ClickMessage(), "You clicked on button");
}

TEST_F(LanguageSwitchTest, AFailingEntryStopsTheFileAndShowsTheError) {
  const TLanguageFileSwap german(LanguageFilePath("german.lng"),
                                 "[Translations]\n"
                                 "frmMain.Caption=Vorher\n"
                                 "frmMain.Color=clRed\n"
                                 "frmMain.btnClick.Caption=Nachher\n"
                                 "[Custom]\nMessageText=Nie gelesen\n");
  // Puts known French texts in place, so the checks below can tell an entry that was not applied
  // from one that was.
  Choose(Form->rbFrench);
  TSeenDialog error;
  {
    // The exception does not reach the test: it is shown in a message box while the button is
    // being clicked, so the answer must be ready before the choice.
    TModalAnswer answer([&error](QWidget& dialog) { error = SeeAndClose(dialog); });
    Choose(Form->rbGerman);
  }
  EXPECT_EQ(error.Icon, QMessageBox::Critical);
  EXPECT_EQ(error.Title, QString::fromStdString(Application->Title()));
  EXPECT_EQ(error.Text, QStringLiteral("'clRed' is not a valid integer value."));
  EXPECT_EQ(error.Buttons, QStringList{QStringLiteral("OK")});

  // The entry before the failing one stays applied.
  EXPECT_EQ(Form->Caption(), "Vorher");
  EXPECT_EQ(Form->btnClick->Caption(), "Cliquez ici");  // French, the entry after the failure was not applied
  EXPECT_EQ(Form->ClickMessage(), "Vous avez cliqué sur le bouton.");  // not read again
  EXPECT_TRUE(Form->rbGerman->Checked());
  // The translator keeps the name of the failed file, and the radio button stays checked. That is
  // why choosing German again below does not retry it.
  EXPECT_EQ(Form->VadiLanguage1->ResourceFile(), LanguageFilePath("german.lng"));

  Form->SetCaption("by hand");
  Choose(Form->rbGerman);  // checked already: nothing happens, no error
  EXPECT_EQ(Form->Caption(), "by hand");
}

}  // namespace
}  // namespace VadiLanguage::test
