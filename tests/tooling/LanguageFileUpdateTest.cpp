/*
 * Checks how UpdateLanguageText brings a translated file in line with a template and how
 * CompareWithTemplate counts the result. The update tests compare the whole output, so order,
 * spacing and line ends matter as much as the keys. The updater keeps its state in the file itself
 * as comment lines: ';?' for a text still to translate, ';=' for the designed text a translation
 * was made from, ';!' for one to review and ';~' for keys set aside at the end. The next run reads
 * that state back, so the tables update their own output a second time and expect it unchanged.
 */
#include "vadilanguage/tooling/LanguageFileUpdate.h"

#include <gtest/gtest.h>

#include "vadilanguage/tooling/LanguageFileStatus.h"

namespace VadiLanguage {
namespace {

// Seven keys count as entries, four in [Translations] and three in [Custom]; the status tests rest
// on that number. [Language] and the '; form' comment are not copied into a file that lacks them.
// The quotes around the Hint hold its trailing blank and are carried along into the ';?' lines.
const std::string Template =
    "[Language]\nCode=en\n"
    "[Translations]\n; form frmMain\nfrmMain.Caption=Main window\nfrmMain.btnNew.Caption=New\n"
    "frmMain.btnOpen.Caption=Open\nfrmMain.btnOpen.Hint=\"Opens a file \"\n"
    "[Custom]\nGreeting=Hello\nCount[one]={0} file\nCount[other]={0} files\n";

// The update of the sections and keys, without the records of designed texts, which have a table of
// their own.
std::string Update(const std::string& text, const std::string& templateText = Template) {
  const VadiLanguage::TIniDocument templateFile(templateText);
  return UpdateLanguageText(text, templateFile, "\n", {.Records = false}).Text;
}

// Position is part of what is checked: a missing key goes after the nearest key before it in the
// template that the file has, or right below the section header when there is none. In the second
// row btnNew.Caption lands after frmMain.Caption and the Hint after btnOpen.Caption, which is
// found although the file writes it in capitals.
TEST(LanguageFileUpdateTest, KeepsWhatIsWrittenAddsWhatIsMissingAndMovesWhatIsGone) {
  struct Row {
    const char* name;
    std::string file;
    std::string expected;
  };
  // Heads the block at the end of the file. Its lines start with ';~', so an ini reader takes them
  // for comments and loads none of the keys; update itself reads them to bring a key back.
  const std::string block = ";~ Kept by lngtool update: keys the template no longer has (one that returns goes back).\n";
  // What a [Custom] section without any of the template's keys gets. Rows about other things use
  // it as input too, since ';?' lines come out unchanged while the template's text is the same.
  const std::string customMarks = ";? Greeting=Hello\n;? Count[one]={0} file\n;? Count[other]={0} files\n";
  // Repeated keys leave for the block in file order, but only the first match returns:
  // btnnew.Caption=Neu goes back after frmMain.Caption in the spelling it had, while the repeat
  // 'Neu 2' stays in the block. btnNew.Width and chkDelete.Checked are kept because the template
  // has no text for either property, whereas btnGone.Caption goes because the template does have
  // Captions.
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
    // Running update on its own result must find nothing to add, move or renew. This catches a
    // mark or block line written in a form that the next run would not recognise.
    EXPECT_EQ(Update(updated), updated) << "a second update changed the file";
  }
}

// Two texts meet here: the ';=' line above a key holds the designed text of the last update, the
// template holds today's. When they differ, the old text becomes a ';!' line, the new one is
// recorded and the translation itself is untouched.
TEST(LanguageFileUpdateTest, FollowsTheDesignedTextEachTranslationWasMadeFrom) {
  struct Row {
    const char* name;
    std::string templateText;
    std::string file;
    std::string expected;
    std::vector<std::pair<uint32_t, std::string>> notes;  // line, the start of the message
  };
  // Shared by the first four rows and the check after the loop; the other rows bring their own
  // template.
  const std::string designed = "[Translations]\nfrmMain.btnNew.Caption=Create a new file\nfrmMain.btnOpen.Caption=Open\n"
                               "[Custom]\nGreeting=Hello\n";
  // The middle of a message; rows put the key before it and the two texts after it. When a ';!'
  // line is already there, the first text named is the mark's and not the record's: 'Create file',
  // although the record said 'Create new file'.
  const std::string changed = ": the designed text changed from ";
  const std::string block = ";~ Kept by lngtool update: keys the template no longer has (one that returns goes back).\n";
  // References (';:') and comments (';.') follow the template and are replaced or removed, while
  // ';=' and ';!' belong to the translation and travel with it. So btnGone.Caption enters the
  // block with ';! Older' and ';= Old' but without its ';: Main.dfm:9'. In the last row the
  // block's only key returns and the header line goes with it, leaving just the blank line that
  // stood before it.
  const Row rows[] = {
      {"no records yet: each translation gets today's text, an empty value and a ';?' line none", designed,
       "[Translations]\nfrmMain.btnNew.Caption=Neue Datei anlegen\nfrmMain.btnOpen.Caption=\n[Custom]\nGreeting = ' Hallo'\n",
       "[Translations]\n;= Create a new file\nfrmMain.btnNew.Caption=Neue Datei anlegen\nfrmMain.btnOpen.Caption=\n"
       "[Custom]\n;= Hello\nGreeting = ' Hallo'\n",
       {{0, "records of the designed text (;=) added above 2 translations, the file's first"}}},
      {"a changed designed text: the translation stays, marked with the old text, and the new one is recorded",
       designed,
       "[Translations]\n; mine\n;= Create new file\nfrmMain.btnNew.Caption=Neue Datei anlegen\n;= Open\n"
       "frmMain.btnOpen.Caption=Öffnen\n[Custom]\n;= \" Hello\"\nGreeting=Hallo\n",
       "[Translations]\n; mine\n;! Create new file\n;= Create a new file\nfrmMain.btnNew.Caption=Neue Datei anlegen\n"
       ";= Open\nfrmMain.btnOpen.Caption=Öffnen\n[Custom]\n;! \" Hello\"\n;= Hello\nGreeting=Hallo\n",
       {{5, "frmMain.btnNew.Caption" + changed + "'Create new file' to 'Create a new file'"},
        {11, "Greeting" + changed + "' Hello' to 'Hello'"}}},
      {"changed again before a review: the mark keeps the oldest text; a translation without a record gets one",
       designed,
       "[Translations]\n;! Create file\n;= Create new file\nfrmMain.btnNew.Caption=Neu\nfrmMain.btnOpen.Caption=Auf\n",
       "[Translations]\n;! Create file\n;= Create a new file\nfrmMain.btnNew.Caption=Neu\n;= Open\nfrmMain.btnOpen.Caption=Auf\n"
       "\n[Custom]\n;? Greeting=Hello\n",
       {{4, "frmMain.btnNew.Caption" + changed + "'Create file' to 'Create a new file'"}}},
      {"a mark nobody removed yet stays while the record is today's", designed,
       "[Translations]\n;!\n;= Create a new file\nfrmMain.btnNew.Caption=Neu\n;= Open\nfrmMain.btnOpen.Caption=Auf\n"
       "[Custom]\n;= Hello\nGreeting=Hallo\n",
       "[Translations]\n;!\n;= Create a new file\nfrmMain.btnNew.Caption=Neu\n;= Open\nfrmMain.btnOpen.Caption=Auf\n"
       "[Custom]\n;= Hello\nGreeting=Hallo\n",
       {}},
      {"the template's references and comments replace the file's, above translations and ';?' lines alike",
       "[Translations]\n;: Main.dfm:12 Main.dfm:14\n;. The button that makes a file\nfrmMain.btnNew.Caption=New\n"
       ";: Main.dfm:20\nfrmMain.btnOpen.Caption=Open\n;: Main.dfm:30\nfrmMain.btnSave.Caption=Save\n",
       "[Translations]\n;: Old.dfm:1\n;. Gone\n;= New\nfrmMain.btnNew.Caption=Neu\n;: Old.dfm:2\n;? frmMain.btnOpen.Caption=Open\n",
       "[Translations]\n;: Main.dfm:12 Main.dfm:14\n;. The button that makes a file\n;= New\nfrmMain.btnNew.Caption=Neu\n"
       ";: Main.dfm:20\n;? frmMain.btnOpen.Caption=Open\n;: Main.dfm:30\n;? frmMain.btnSave.Caption=Save\n",
       {}},
      {"a key that leaves for the block takes its record and mark along, and no notes are left behind",
       "[Translations]\nfrmMain.btnNew.Caption=New\n",
       "[Translations]\n;= New\nfrmMain.btnNew.Caption=Neu\n;: Main.dfm:9\n;! Older\n;= Old\nfrmMain.btnGone.Caption=Weg\n"
       ";. a note of a mark that goes\n;? frmMain.btnAlso.Caption=Also\n",
       "[Translations]\n;= New\nfrmMain.btnNew.Caption=Neu\n\n" + block +
           ";~ [Translations]\n;~ ;! Older\n;~ ;= Old\n;~ frmMain.btnGone.Caption=Weg\n",
       {}},
      {"and brings them back when it returns, marked when its designed text changed meanwhile",
       "[Translations]\nfrmMain.btnNew.Caption=New\nfrmMain.btnGone.Caption=Gone\n",
       "[Translations]\n;= New\nfrmMain.btnNew.Caption=Neu\n\n" + block +
           ";~ [Translations]\n;~ ;= Old\n;~ frmMain.btnGone.Caption=Weg\n",
       "[Translations]\n;= New\nfrmMain.btnNew.Caption=Neu\n;! Old\n;= Gone\nfrmMain.btnGone.Caption=Weg\n\n",
       {{6, "frmMain.btnGone.Caption" + changed + "'Old' to 'Gone'"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const VadiLanguage::TIniDocument templateFile(row.templateText);
    const TUpdateResult result = UpdateLanguageText(row.file, templateFile, "\n");
    EXPECT_EQ(result.Text, row.expected);
    // ASSERT, because the loop below indexes result.Notes by the length of the expected list and
    // would read past the end of a shorter one.
    ASSERT_EQ(result.Notes.size(), row.notes.size());
    for (size_t i = 0; i < row.notes.size(); ++i) {
      EXPECT_EQ(result.Notes[i].Line, row.notes[i].first);
      // rfind with position 0 can match only at the start, so this is a starts-with test and the
      // tail of a message is left open.
      EXPECT_EQ(result.Notes[i].Message.rfind(row.notes[i].second, 0), 0u) << result.Notes[i].Message;
    }
    const TUpdateResult again = UpdateLanguageText(result.Text, templateFile, "\n");
    EXPECT_EQ(again.Text, result.Text) << "a second update changed the file";
    // The first run has recorded today's texts, so a repeated update has no change left to report.
    EXPECT_TRUE(again.Notes.empty());
  }

  // Without records, none is added; those the file has still work.
  const VadiLanguage::TIniDocument templateFile(designed);
  // One translation has an outdated record and two have none. The first still gets its ';!' mark
  // and today's record, while btnOpen.Caption and Greeting stay bare.
  const std::string file = "[Translations]\n;= Create new file\nfrmMain.btnNew.Caption=Neu\nfrmMain.btnOpen.Caption=Auf\n"
                           "[Custom]\nGreeting=Hallo\n";
  const TUpdateResult result = UpdateLanguageText(file, templateFile, "\n", {.Records = false});
  EXPECT_EQ(result.Text, "[Translations]\n;! Create new file\n;= Create a new file\nfrmMain.btnNew.Caption=Neu\n"
                         "frmMain.btnOpen.Caption=Auf\n[Custom]\nGreeting=Hallo\n");
  // The single note is about btnNew.Caption; no records were added, so there is no file-wide note
  // about them.
  EXPECT_EQ(result.Notes.size(), 1u);
}

// A rename shows up as one key gone and one new key. What links them is the ';=' record of the
// gone key, compared with the designed text of the new one, so a translation without a record goes
// to the block instead. A move needs exactly one candidate on each side. It stays unmarked for the
// same text, form and property; a weaker match gets a ';!' line with the text the translation was
// made from.
TEST(LanguageFileUpdateTest, ATranslationFollowsItsRenamedKey) {
  struct Row {
    const char* name;
    std::string templateText;
    std::string file;
    std::string expected;
    std::vector<std::string> notes;  // the start of each message, in order
  };
  const std::string block = "\n;~ Kept by lngtool update: keys the template no longer has (one that returns goes back).\n"
                            ";~ [Translations]\n";
  const std::string marked = "; marked for review (;!)";
  // In the second row an earlier update had written a ';?' line for btnPress.Caption; the moved
  // translation takes its place instead of standing beside it. With two equal candidates, btnA and
  // btnB, both new keys get ';?' lines and the old one goes to the block with its record, so its
  // translation is not lost. Two gone keys for one new key get a note each.
  const Row rows[] = {
      {"the same text for the same property of the same form: moved as it is, with the comments above it",
       "[Translations]\nfrmMain.Caption=Main\nfrmMain.btnPress.Caption=Click\n",
       "[Translations]\n;= Main\nfrmMain.Caption=Haupt\n; my note\n;= Click\nfrmMain.btnClick.Caption=Klick\n",
       "[Translations]\n;= Main\nfrmMain.Caption=Haupt\n; my note\n;= Click\nfrmMain.btnPress.Caption=Klick\n",
       {"frmMain.btnClick.Caption moved to frmMain.btnPress.Caption: the same designed text for the same property of "
        "the same form"}},
      {"onto a key update marked for translation before",
       "[Translations]\nfrmMain.btnPress.Caption=Click\n",
       "[Translations]\n;? frmMain.btnPress.Caption=Click\n;= Click\nfrmMain.btnClick.Caption=Klick\n",
       "[Translations]\n;= Click\nfrmMain.btnPress.Caption=Klick\n",
       {"frmMain.btnClick.Caption moved to frmMain.btnPress.Caption"}},
      {"the same text under another form: moved and marked",
       "[Translations]\nfrmOther.lblHello.Caption=Hello\n",
       "[Translations]\n;= Hello\nfrmMain.lblHello.Caption=Hallo\n",
       "[Translations]\n;! Hello\n;= Hello\nfrmOther.lblHello.Caption=Hallo\n",
       {"frmMain.lblHello.Caption moved to frmOther.lblHello.Caption: the same designed text under another property or "
        "form" + marked}},
      {"a near text for the same form and property: moved and marked with the text it was made from",
       "[Translations]\nfrmMain.lblNew.Caption=Create a new file\n",
       "[Translations]\n;= Create new file\nfrmMain.lblCreate.Caption=Neue Datei\n",
       "[Translations]\n;! Create new file\n;= Create a new file\nfrmMain.lblNew.Caption=Neue Datei\n",
       {"frmMain.lblCreate.Caption moved to frmMain.lblNew.Caption: a near designed text ('Create new file' before, "
        "'Create a new file' now) for the same property" + marked}},
      {"[Custom]: the same text under another identifier, marked",
       "[Custom]\nGreetingText=Hello there\n",
       "[Custom]\n;= Hello there\nGreeting=Hallo\n",
       "[Custom]\n;! Hello there\n;= Hello there\nGreetingText=Hallo\n",
       {"Greeting moved to GreetingText: the same designed text under another identifier" + marked}},
      {"two candidates: no move, and why",
       "[Translations]\nfrmMain.btnA.Caption=OK\nfrmMain.btnB.Caption=OK\n",
       "[Translations]\n;= OK\nfrmMain.btnOld.Caption=Gut\n",
       "[Translations]\n;? frmMain.btnA.Caption=OK\n;? frmMain.btnB.Caption=OK\n" + block +
           ";~ ;= OK\n;~ frmMain.btnOld.Caption=Gut\n",
       {"frmMain.btnOld.Caption: not moved: 2 new keys of the same form and property have its designed text 'OK' "
        "(frmMain.btnA.Caption, frmMain.btnB.Caption)"}},
      {"two keys gone for one new key: neither moves",
       "[Translations]\nfrmMain.btnGo.Caption=Go\n",
       "[Translations]\n;= Go\nfrmMain.btnA.Caption=Los\n;= Go\nfrmMain.btnB.Caption=Geh\n",
       "[Translations]\n;? frmMain.btnGo.Caption=Go\n" + block + ";~ ;= Go\n;~ frmMain.btnA.Caption=Los\n;~ ;= Go\n"
           ";~ frmMain.btnB.Caption=Geh\n",
       {"frmMain.btnA.Caption: not moved: 2 keys that are gone could go to frmMain.btnGo.Caption",
        "frmMain.btnB.Caption: not moved: 2 keys that are gone could go to frmMain.btnGo.Caption"}},
      {"without a record the text it was made from is not known: no move",
       "[Translations]\nfrmMain.btnPress.Caption=Click\n",
       "[Translations]\nfrmMain.btnClick.Caption=Klick\n",
       "[Translations]\n;? frmMain.btnPress.Caption=Click\n" + block + ";~ frmMain.btnClick.Caption=Klick\n",
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const VadiLanguage::TIniDocument templateFile(row.templateText);
    // Records already in the file are enough for the moves; with the option off, none are added
    // that the rows would have to list.
    const TUpdateResult result = UpdateLanguageText(row.file, templateFile, "\n", {.Records = false});
    EXPECT_EQ(result.Text, row.expected);
    ASSERT_EQ(result.Notes.size(), row.notes.size());
    for (size_t i = 0; i < row.notes.size(); ++i)
      EXPECT_EQ(result.Notes[i].Message.rfind(row.notes[i], 0), 0u) << result.Notes[i].Message;
    const TUpdateResult again = UpdateLanguageText(result.Text, templateFile, "\n", {.Records = false});
    EXPECT_EQ(again.Text, result.Text) << "a second update changed the file";
    // A key that already sits in the block raises no second 'not moved' note.
    EXPECT_TRUE(again.Notes.empty());
  }
}

// Code=pl decides which forms Count must have: one, few, many and other. The template has only one
// and other, so few and many are added as ';?' lines after the file's own forms, both with the
// text of the template's other form, '{0} files'.
TEST(LanguageFileUpdateTest, KeepsWhatAppliesAndAddsThePluralFormsTheLanguageNeeds) {
  const VadiLanguage::TIniDocument templateFile(
      "[Translations]\nfrmMain.btnClick.Caption=Click\n[Custom]\nCount[one]={0} file\nCount[other]={0} files\nTitle=Files\n");
  // The lines of the entries that apply to the forms: the form's caption, which the template lacks,
  // not the gone button's.
  const std::vector<uint32_t> applying = {4, 5};
  // Entries four and five, counted in lines of this text, are btnClick.Caption and
  // frmMain.Caption. The template lacks frmMain.Caption just as it lacks btnGone.Caption; being
  // listed in applying is what keeps the first while the second goes to the block.
  const std::string file = "[Language]\nCode=pl\n[Translations]\nfrmMain.btnClick.Caption=Klik\nfrmMain.Caption=Okno\n"
                           "frmMain.btnGone.Caption=Weg\n[Custom]\nCount[one]={0} plik\nCount[other]={0} pliku\nTitle=Pliki\n";
  const std::string expected = "[Language]\nCode=pl\n[Translations]\nfrmMain.btnClick.Caption=Klik\nfrmMain.Caption=Okno\n"
                               "[Custom]\nCount[one]={0} plik\nCount[other]={0} pliku\n;? Count[few]={0} files\n"
                               ";? Count[many]={0} files\nTitle=Pliki\n\n;~ Kept by lngtool update: keys the template no "
                               "longer has (one that returns goes back).\n;~ [Translations]\n;~ frmMain.btnGone.Caption=Weg\n";
  // Applying is handed over as a pointer, so the vector must outlive the calls. The same list fits
  // the second update because the first leaves both entries on their lines.
  const TUpdateOptions options{.Records = false, .Applying = &applying};
  const std::string updated = UpdateLanguageText(file, templateFile, "\n", options).Text;
  EXPECT_EQ(updated, expected);
  EXPECT_EQ(UpdateLanguageText(updated, templateFile, "\n", options).Text, updated) << "a second update changed the file";

  // status counts every form the language needs until each has a text.
  TFileStatus status = CompareWithTemplate(VadiLanguage::TIniDocument(updated), templateFile);
  EXPECT_EQ(status.Entries, 6u);  // the caption, four forms of Count, Title
  EXPECT_EQ(status.Missing, 2u);
  // btnClick.Caption, the forms one and other, and Title. frmMain.Caption has a text too but is no
  // entry of the template, so it is not counted.
  EXPECT_EQ(status.Translated, 4u);
  // Swaps the two ';?' lines for real texts by joining what stands before the first mark to what
  // starts at Title.
  const std::string done = updated.substr(0, updated.find(";? Count[few]")) + "Count[few]={0} pliki\nCount[many]={0} plików\n" +
                           updated.substr(updated.find("Title"));
  status = CompareWithTemplate(VadiLanguage::TIniDocument(done), templateFile);
  EXPECT_EQ(status.Missing, 0u);
  EXPECT_EQ(status.Translated, 6u);
  // An error check finds is counted apart from the translations.
  const std::string wrong = done.substr(0, done.find("{0} plików")) + "{1} plików\n" + done.substr(done.find("Title"));
  // Count[many] now uses {1}, which '{0} files' does not have, so it moves from Translated to
  // Errors: 6 becomes 5 and 1.
  status = CompareWithTemplate(VadiLanguage::TIniDocument(wrong), templateFile);
  EXPECT_EQ(status.Errors, 1u);
  EXPECT_EQ(status.Translated, 5u);
}

// A key counts as gone only in a section the template also has. Without a [Custom] there, Mine
// stays; in the first table Gone=weg left for the block because the template had that section.
TEST(LanguageFileUpdateTest, ASectionTheTemplateLacksIsLeftAlone) {
  const std::string file = "[Translations]\nfrmMain.Caption=A\n[Custom]\nMine=meins\n";
  EXPECT_EQ(Update(file, "[Translations]\nfrmMain.Caption=Main\n"), file);
  // None of the template's keys is in the file, so the mark goes directly below the header, above
  // the comment. The last line had no line end and gets none.
  EXPECT_EQ(Update("[Translations]\n; only a comment", "[Translations]\nfrmMain.Caption=Main\n"),
            "[Translations]\n;? frmMain.Caption=Main\n; only a comment");
}

TEST(LanguageFileUpdateTest, LinesAddedTakeTheFilesLineEnd) {
  const VadiLanguage::TIniDocument templateFile("[Translations]\na=1\nb=2\nc=3\n");
  // The line end comes from the third argument, not from the template, which is written with '\n'.
  // Records are on by default, so a and c get ';=' lines with 1 and 3. The last line, d=w, has no
  // line end of its own and gets one when it moves into the block.
  EXPECT_EQ(UpdateLanguageText("[Translations]\r\na=x\r\nc=z\r\nd=w", templateFile, "\r\n").Text,
            "[Translations]\r\n;= 1\r\na=x\r\n;? b=2\r\n;= 3\r\nc=z\r\n\r\n;~ Kept by lngtool update: keys the template no longer has "
            "(one that returns goes back).\r\n;~ [Translations]\r\n;~ d=w\r\n");
}

TEST(LanguageFileUpdateTest, StatusCountsWhatUpdateMarked) {
  const VadiLanguage::TIniDocument templateFile(Template);
  // Update marks the Hint and Count[other] with ';?' and sends btnOld.Caption and Gone to the
  // block. Count[few] stays in the file but is not one of the template's seven entries, so it
  // appears in none of the counts.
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
  // A text identical to the template's counts as done: (2 + 2) of 7 is 57.14, given with one
  // decimal.
  EXPECT_DOUBLE_EQ(status.PercentDone(), 57.1);

  // No update has run on this text, so the gone keys are still visible to the reader. btnOld and
  // btnold are one key in two spellings and count once; with Gone that makes 2.
  const VadiLanguage::TIniDocument before("[Translations]\nfrmMain.btnOld.Caption=Alt\nfrmMain.btnold.caption=Alt\n"
                                          "frmMain.btnNew.Width=120\n[Custom]\nGone=x\n");
  EXPECT_EQ(CompareWithTemplate(before, templateFile).Obsolete, 2u);  // not the Width
}

// A translation whose record differs from the template's text counts as Review even without a ';!'
// line: 'Open it' against 'Open' for btnOpen.Caption. The groups do not overlap, so 3 + 1 + 1 + 2
// gives the 7 entries.
TEST(LanguageFileUpdateTest, StatusCountsTranslationsToReviewApart) {
  const VadiLanguage::TIniDocument templateFile(Template);
  const VadiLanguage::TIniDocument file(
      "[Translations]\n;! Main\n;= Main window\nfrmMain.Caption=Haupt\n;= New\nfrmMain.btnNew.Caption=Neu\n"
      ";= Open it\nfrmMain.btnOpen.Caption=Öffnen\n;!\nfrmMain.btnOpen.Hint=Öffnet\n[Custom]\n;= Hello\nGreeting=Hello\n"
      ";= {0} file\nCount[one]=\n");
  const TFileStatus status = CompareWithTemplate(file, templateFile);
  EXPECT_EQ(status.Entries, 7u);
  EXPECT_EQ(status.Review, 3u);      // marked: Caption and Hint; a record of another text: btnOpen.Caption
  EXPECT_EQ(status.Translated, 1u);  // btnNew, whose record is today's text
  EXPECT_EQ(status.Identical, 1u);   // Greeting
  EXPECT_EQ(status.Missing, 2u);     // Count[one] empty whatever its record says, Count[other]
  // Review does not count as done: (1 + 1) of 7 is 28.57, cut to 28.5 and not rounded up to 28.6.
  EXPECT_DOUBLE_EQ(status.PercentDone(), 28.5);
}

}  // namespace
}  // namespace VadiLanguage
