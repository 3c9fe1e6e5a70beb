/*
 * Runs lngtool's po export and po import on files in a temporary directory and compares what they
 * write, print and return with exact texts. The usual path is a language file and its template
 * through Export into a catalogue, gettext's own msgfmt as an outside judge of that catalogue, and
 * Import back into a language file. Other tests start from a catalogue written by hand and look at
 * the import alone: review marks, language codes, refusals, encodings and size. Within a test the
 * order matters, since one step's output is the next one's input, and Import also heeds a file
 * that already lies at its output path.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>

#include "RunLngtool.h"
#include "lngtool/catalogue/CatalogueHeader.h"
#include "Sanitized.h"
#include "support/TempDir.h"
#include "vadilanguage/core/FileText.h"
#include "vadilanguage/core/IniDocument.h"

namespace VadiLanguage::test {

using namespace lngtool;
namespace {

using VadiLanguage::test::TTempDir;

// Runs the commands inside the test process and keeps the files they work on. GoogleTest makes a
// new object of this class for each test, so Files is not shared between tests.
class PoCommandsTest : public ::testing::Test {
 protected:
  // msgfmt --check on a catalogue: its complaints, warnings too; empty when it has none.
  std::string MsgfmtComplaints(const std::string& catalogue) {
    // One log for all calls: the shell's 2> empties it each time, so the text read back is that of
    // the last run.
    const std::string log = Files.Path("msgfmt.log");
    // The compiled catalogue is thrown away, as the complaints on stderr are all that is wanted.
    // The single quotes keep a path with blanks in one piece for the shell.
    const std::string command =
        std::string(MSGFMT_PROGRAM) + " --check -o /dev/null '" + catalogue + "' 2>'" + log + "'";
    const int status = std::system(command.c_str());
    // The log is added even when msgfmt succeeds, so a mere warning makes the result non-empty and
    // fails a test that expects "".
    return (status == 0 ? "" : "exit status " + std::to_string(status) + "\n") + VadiLanguage::ReadFileBytes(log);
  }
  TToolRun Export(const std::string& file, const std::string& templatePath, const std::string& output) {
    return RunLngtool({"po", "export", file, "--template", templatePath, "-o", output});
  }
  TToolRun Import(const std::string& catalogue, const std::string& output) {
    return RunLngtool({"po", "import", catalogue, "-o", output});
  }

  TTempDir Files;
};

// Goes round twice, language file to catalogue to language file to catalogue, and compares bytes
// at both ends. English is exported against itself, so there the designed text and the translation
// are the same.
TEST_F(PoCommandsTest, TheDemonstrationFilesGoThroughACatalogueAndComeBackUnchanged) {
  const std::string templatePath = std::string(DEMO_LANGUAGE_DIR) + "/english.lng";
  for (const char* language : {"english", "german", "french", "russian"}) {
    SCOPED_TRACE(language);
    const std::string original = std::string(DEMO_LANGUAGE_DIR) + "/" + language + ".lng";
    const std::string first = Files.Path(std::string(language) + ".po");
    const std::string back = Files.Path(std::string(language) + ".lng");
    const std::string second = Files.Path(std::string(language) + ".2.po");
    // ASSERT, because the steps below read the file this one writes. A failure leaves the whole
    // test, so the languages after it are not tried.
    ASSERT_EQ(Export(original, templatePath, first).Status, 0);
    EXPECT_EQ(MsgfmtComplaints(first), "");
    ASSERT_EQ(Import(first, back).Status, 0);
    EXPECT_EQ(VadiLanguage::ReadFileBytes(back), VadiLanguage::ReadFileBytes(original));
    // When the file came back unchanged, this exports the same input a second time, so it also
    // shows that equal input gives an equal catalogue.
    ASSERT_EQ(Export(back, templatePath, second).Status, 0);
    EXPECT_EQ(VadiLanguage::ReadFileBytes(second), VadiLanguage::ReadFileBytes(first));
  }
}

// Every "[Section]key=value" a file's reader finds, sorted: what a round trip must keep.
std::vector<std::string> EntriesOf(const std::string& path) {
  const VadiLanguage::TIniDocument document(VadiLanguage::ReadFileBytes(path));
  std::vector<std::string> entries;
  for (const VadiLanguage::TIniDocument::TSection& section : document.Sections())
    VadiLanguage::TIniDocument::VisitValues(section, [&](std::string_view key, std::string_view value, const auto&) {
      // The section is part of the string, so one key in two sections stays two entries.
      entries.push_back("[" + std::string(section.Name) + "]" + std::string(key) + "=" + std::string(value));
    });
  // Sorting takes the order of the lines out of the comparison. Nothing is merged, so an entry
  // that is lost or doubled on the way still makes the lists differ.
  std::sort(entries.begin(), entries.end());
  return entries;
}

// The extracted template has keys whose designed text is empty (texts the program builds at run
// time), and the languages add plural forms to them: none of them may be lost on the way.
TEST_F(PoCommandsTest, TheDemonstrationFilesComeBackWholeAgainstTheExtractedTemplate) {
  const std::string templatePath = Files.Path("template.lng");
  ASSERT_EQ(RunLngtool({"extract", std::string(DEMO_DIR) + "/Main.dfm", "--sources", DEMO_DIR, "-o", templatePath}).Status, 0);
  // Makes sure of the premise: without a key of empty text in the template, the rest would pass
  // without trying the case this test is about.
  ASSERT_NE(VadiLanguage::ReadFileBytes(templatePath).find("\nClickCount[one]=\n"), std::string::npos);
  for (const char* language : {"english", "german", "french", "russian"}) {
    SCOPED_TRACE(language);
    const std::string original = std::string(DEMO_LANGUAGE_DIR) + "/" + language + ".lng";
    const std::string catalogue = Files.Path(std::string(language) + ".po");
    const std::string back = Files.Path(std::string(language) + ".lng");
    // An empty Err asks for more than a good status: whatever the command had to say there would
    // show, and the comparison prints it.
    ASSERT_EQ(Export(original, templatePath, catalogue).Err, "");
    EXPECT_EQ(MsgfmtComplaints(catalogue), "");
    ASSERT_EQ(Import(catalogue, back).Err, "");
    // Entries are compared here, not bytes, because a file rebuilt along the extracted template
    // may have its lines in another order than the original.
    EXPECT_EQ(EntriesOf(back), EntriesOf(original));
  }
  // The stand-in msgid is marked for the translator, and an untranslated such key comes back as
  // a missing line with an empty designed text, not with its key as text. A form the template
  // lacks shows where the call of its key is.
  const std::string russian = VadiLanguage::ReadFileBytes(Files.Path("russian.po"));
  // The pattern leaves the folder and the line number open, so moving the demonstration's code
  // about does not break the test. The few form is the one looked for because Russian adds it and
  // the template has no line for it.
  EXPECT_TRUE(std::regex_search(russian, std::regex("\n#\\. the program's text is not known; the msgid is the key\n"
                                                    "#: [^\n]*/demo/Main\\.cpp:[0-9]+\n"
                                                    "msgctxt \"\\[Custom\\]ClickCount\\[few\\]\"\nmsgid \"ClickCount\\[few\\]\"\n")))
      << russian;
  // A file without one translation, so that the keys of the template go through the catalogue
  // untranslated.
  const std::string empty = Files.Write("empty.lng", "[Language]\nCode=de\n");
  ASSERT_EQ(Export(empty, templatePath, Files.Path("empty.po")).Err, "");
  ASSERT_EQ(Import(Files.Path("empty.po"), Files.Path("empty.back.lng")).Err, "");
  EXPECT_NE(VadiLanguage::ReadFileBytes(Files.Path("empty.back.lng")).find("\n;? ClickCount[one]=\n"), std::string::npos);
}

// One pair of files carries the odd cases together: an empty designed text, quotes and a
// backslash, blanks at the ends, an untranslated line, a translation equal to its designed text, a
// key the template no longer has, and plural forms that differ between the two files.
TEST_F(PoCommandsTest, TextsThatNeedCareAndKeysWithoutTranslation) {
  // In the file, the \n of the Quote entry is a backslash and an n. The file does not opt into
  // escapes, so they are two ordinary characters, and the catalogue below has the backslash
  // doubled.
  const std::string templatePath = Files.Write(
      "template.lng",
      "[Translations]\n; form frmMain\nfrmMain.Caption=Main\nfrmMain.Empty.Caption=\nfrmMain.Tab.Caption=Name~Value\n"
      "frmMain.Quote.Caption=say \"hi\"\\n\nfrmMain.Blank.Caption=\" padded \"\nfrmMain.Open.Caption=Open\n"
      "frmMain.Same.Caption=OK\n[Custom]\nFiles[one]={0} file\nFiles[other]={0} files\n");
  // Against the template, Files[one] is missing and Files[few] is extra, frmMain.Gone.Caption has
  // no counterpart, and the ;? line of frmMain.Open.Caption counts as no translation.
  const std::string german = Files.Write(
      "german.lng",
      "; Deutsch, von Hand\n[Language]\nCode=de\nName=Deutsch\nLast-Translator=Hans <hans@example.com>\n\n"
      "[Translations]\n; Titel\n;\n;   Fenster\nfrmMain.Caption=Haupt\t\"fenster\"\nfrmMain.Tab.Caption=Name~Wert\n"
      "frmMain.Quote.Caption=sag \"hallo\"\\n\nfrmMain.Blank.Caption=' gepolstert '\n;? frmMain.Open.Caption=Open\n"
      "frmMain.Same.Caption=OK\nfrmMain.Gone.Caption=weg\n[Custom]\nFiles[other]={0} Dateien\nFiles[few]={0} x\n");
  const std::string catalogue = Files.Path("german.po");
  ASSERT_EQ(Export(german, templatePath, catalogue).Err, "");
  EXPECT_EQ(MsgfmtComplaints(catalogue), "");
  const std::string text = VadiLanguage::ReadFileBytes(catalogue);
  // What the parts show: the file's first comment goes to the header entry, an empty comment line
  // stays, and the indent of "Fenster" is lost. Files[few], which the template lacks, gets the
  // msgid of the other form, "{0} files", and the missing Files[one] gets an empty msgstr.
  for (const char* part : {
           "# Deutsch, von Hand\nmsgid \"\"\n",
           "\"Last-Translator: Hans <hans@example.com>\\n\"\n\"Language-Team: \\n\"\n\"Language: de\\n\"\n",
           "\"X-Language-Name: Deutsch\\n\"\n",
           "# Titel\n#\n# Fenster\nmsgctxt \"[Translations]frmMain.Caption\"\nmsgid \"Main\"\nmsgstr \"Haupt\\t\\\"fenster\\\"\"\n",
           "msgctxt \"[Translations]frmMain.Quote.Caption\"\nmsgid \"say \\\"hi\\\"\\\\n\"\nmsgstr \"sag \\\"hallo\\\"\\\\n\"\n",
           "msgid \" padded \"\nmsgstr \" gepolstert \"\n",
           "msgctxt \"[Translations]frmMain.Open.Caption\"\nmsgid \"Open\"\nmsgstr \"\"\n",
           "#, python-brace-format\nmsgctxt \"[Custom]Files[one]\"\nmsgid \"{0} file\"\nmsgstr \"\"\n\n#, python-brace-format\n"
           "msgctxt \"[Custom]Files[few]\"\nmsgid \"{0} files\"\nmsgstr \"{0} x\"\n\n#, python-brace-format\nmsgctxt \"[Custom]Files[other]\"\n",
       }) {
    EXPECT_NE(text.find(part), std::string::npos) << "no\n" << part << "\nin\n" << text;
  }
  EXPECT_NE(text.find("msgctxt \"[Translations]frmMain.Empty.Caption\"\nmsgid \"frmMain.Empty.Caption\"\n"),
            std::string::npos)
      << "an empty msgid is the header's: the key stands in";
  // A key that the template no longer has is left out of the catalogue, and so out of the file
  // made from it.
  EXPECT_EQ(text.find("Gone"), std::string::npos);

  const std::string back = Files.Path("back.lng");
  ASSERT_EQ(Import(catalogue, back).Err, "");
  EXPECT_EQ(VadiLanguage::ReadFileBytes(back),
            "; Deutsch, von Hand\n\n[Language]\nCode=de\nLast-Translator=Hans <hans@example.com>\nName=Deutsch\n\n"
            "[Translations]\n; Titel\n;\n; Fenster\nfrmMain.Caption=Haupt\t\"fenster\"\n;? frmMain.Empty.Caption=\n"
            "frmMain.Tab.Caption=Name~Wert\nfrmMain.Quote.Caption=sag \"hallo\"\\n\nfrmMain.Blank.Caption=\" gepolstert \"\n"
            ";? frmMain.Open.Caption=Open\nfrmMain.Same.Caption=OK\n\n"
            "[Custom]\n;? Files[one]={0} file\nFiles[few]={0} x\nFiles[other]={0} Dateien\n");
}

// A file that opts into escapes: the catalogue has the texts the program shows, real line breaks
// among them, and the import gives the file back; a catalogue of another file whose translator
// wrote a text of two lines gives a file that opts in.
TEST_F(PoCommandsTest, TextsOfSeveralLinesAndTildesAsTheProgramShowsThem) {
  const std::string templatePath = Files.Write(
      "template.lng", "[Language]\nEscapes=Backslash\n[Translations]\nfrmMain.Caption=Two\\nlines\n"
                      "frmMain.Hint=\\~/Pictures ~ tab\nfrmMain.Path=C:\\\\Photos\n[Custom]\nMessage=one\\ntwo\n");
  // Written in the layout that the import gives, with a blank line between the sections, since the
  // result is compared with it byte for byte. The '~' at the end of Message is in [Custom], where
  // it is an ordinary character.
  const std::string german = Files.Write(
      "german.lng", "[Language]\nCode=de\nEscapes=Backslash\n\n[Translations]\nfrmMain.Caption=Zwei\\nZeilen\n"
                    "frmMain.Hint=\\~/Bilder ~ Tab\nfrmMain.Path=C:\\\\Fotos\n\n[Custom]\nMessage=eins\\nzwei ~\n");
  const std::string catalogue = Files.Path("german.po");
  ASSERT_EQ(Export(german, templatePath, catalogue).Err, "");
  EXPECT_EQ(MsgfmtComplaints(catalogue), "");
  const std::string text = VadiLanguage::ReadFileBytes(catalogue);
  // A text of several lines starts with an empty string and then has one string per line, as
  // gettext writes it. The header field X-Language-Escapes carries the file's choice through the
  // catalogue, so that the import can restore it.
  for (const char* part : {
           "\"X-Language-Escapes: Backslash\\n\"\n",
           "msgctxt \"[Translations]frmMain.Caption\"\nmsgid \"\"\n\"Two\\n\"\n\"lines\"\nmsgstr \"\"\n\"Zwei\\n\"\n\"Zeilen\"\n",
           "msgid \"~/Pictures \\t tab\"\nmsgstr \"~/Bilder \\t Tab\"\n",
           "msgid \"C:\\\\Photos\"\nmsgstr \"C:\\\\Fotos\"\n",
           "msgid \"\"\n\"one\\n\"\n\"two\"\nmsgstr \"\"\n\"eins\\n\"\n\"zwei ~\"\n",
       }) {
    EXPECT_NE(text.find(part), std::string::npos) << "no\n" << part << "\nin\n" << text;
  }
  const std::string back = Files.Path("back.lng");
  ASSERT_EQ(Import(catalogue, back).Err, "");
  EXPECT_EQ(VadiLanguage::ReadFileBytes(back), VadiLanguage::ReadFileBytes(german));

  // Values as they stand, with a translation of two lines: the file opts in, and a '~' of
  // [Translations] stays a tab.
  const std::string plain = Files.Write(
      "plain.po", "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\nLanguage: fr\\n\"\n\n"
                  "msgctxt \"[Translations]frmMain.Caption\"\nmsgid \"Main\"\nmsgstr \"Deux\\nlignes\"\n\n"
                  "msgctxt \"[Translations]frmMain.Hint\"\nmsgid \"a~b\"\nmsgstr \"C:\\\\x~y\"\n\n"
                  "msgctxt \"[Custom]Message\"\nmsgid \"a~b\"\nmsgstr \"~\"\n");
  ASSERT_EQ(Import(plain, back).Err, "");
  EXPECT_EQ(VadiLanguage::ReadFileBytes(back), "[Language]\nCode=fr\nEscapes=Backslash\n\n[Translations]\n"
                                               "frmMain.Caption=Deux\\nlignes\nfrmMain.Hint=C:\\\\x~y\n\n[Custom]\nMessage=~\n");
}

// A catalogue editor's "needs review" is a translation all the same: kept, marked for review, with
// the designed text it was made from where the catalogue says (#|), and counted on the way in.
TEST_F(PoCommandsTest, FuzzyTranslationsAreKeptMarkedForReview) {
  // Three lines, the last one blank, with a charset and no Language field, so the files written
  // below have no [Language] section.
  const std::string header = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
  struct TRow {
    const char* Message;
    const char* Written;  // the lines of [Translations]
    const char* Said;     // after "FILE: "
  };
  // Above the entry, ;! holds the previous designed text and ;= the present one. Without a #| line
  // the ;! stands bare, and a previous text with blanks at its ends, " Old ", is written in quotes
  // so that they are not lost.
  const TRow rows[] = {
      {"#, fuzzy\n#| msgid \"Create new file\"\nmsgctxt \"[Translations]frmMain.Hint\"\nmsgid \"Create a new file\"\n"
       "msgstr \"Neue Datei erstellen\"\n",
       ";! Create new file\n;= Create a new file\nfrmMain.Hint=Neue Datei erstellen\n",
       "1 fuzzy translation kept, marked for review (;! above the entry)\n"},
      {"#, fuzzy\nmsgctxt \"[Translations]frmMain.Caption\"\nmsgid \"Main\"\nmsgstr \"Vielleicht\"\n",
       ";!\n;= Main\nfrmMain.Caption=Vielleicht\n", "1 fuzzy translation kept, marked for review (;! above the entry)\n"},
      {"#, fuzzy\n#| msgid \" Old \"\nmsgctxt \"[Translations]frmMain.Caption\"\nmsgid \"Main\"\nmsgstr \"Haupt\"\n",
       ";! \" Old \"\n;= Main\nfrmMain.Caption=Haupt\n", "1 fuzzy translation kept, marked for review (;! above the entry)\n"},
      // Without a translation there is nothing to keep: the key is missing, as before.
      {"#, fuzzy\nmsgctxt \"[Translations]frmMain.Caption\"\nmsgid \"Main\"\nmsgstr \"\"\n", ";? frmMain.Caption=Main\n", ""},
      // References and developer comments are the template's, which update brings into the file.
      {"#: Main.dfm:2 src/Main.cpp:7\n#. TRANSLATORS: the title\nmsgctxt \"[Translations]frmMain.Caption\"\nmsgid \"Main\"\n"
       "msgstr \"Haupt\"\n",
       "frmMain.Caption=Haupt\n", ""},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Message);
    const std::string catalogue = Files.Write("fuzzy.po", header + row.Message);
    const std::string file = Files.Path("fuzzy.lng");
    // Each row must start without an output file. The rows before leave ;= records in it, and the
    // last part of this test shows that an import over such a file writes a record for each
    // translation, which would spoil the rows that expect none. On the first row there is nothing
    // to remove, and the result is ignored.
    std::remove(file.c_str());
    const TToolRun run = Import(catalogue, file);
    ASSERT_EQ(run.Err, "");
    EXPECT_EQ(run.Out, *row.Said == '\0' ? "" : catalogue + ": " + row.Said);
    EXPECT_EQ(VadiLanguage::ReadFileBytes(file), "[Translations]\n" + std::string(row.Written));
  }
  // Written over a file that keeps records, every translation gets its own.
  const std::string catalogue = Files.Write(
      "records.po", header + "msgctxt \"[Translations]frmMain.Caption\"\nmsgid \"Main\"\nmsgstr \"Haupt\"\n");
  // The translation in the catalogue is not fuzzy, so the ;= line in the result can come only from
  // this file's habit of keeping records.
  const std::string file = Files.Write("records.lng", "[Translations]\n;= Main\nfrmMain.Caption=Alt\n");
  ASSERT_EQ(Import(catalogue, file).Err, "");
  EXPECT_EQ(VadiLanguage::ReadFileBytes(file), "[Translations]\n;= Main\nfrmMain.Caption=Haupt\n");
}

// What the file marks for review goes out fuzzy with its previous designed text, beside the
// template's references and developer comments, and comes back marked as it went.
TEST_F(PoCommandsTest, MarkedTranslationsGoOutFuzzyWithTheirReferencesAndComeBack) {
  // Here ;: is a reference and ;. a developer comment. The first button has a reference alone, the
  // second has both, and the caption has neither.
  const std::string templatePath = Files.Write(
      "template.lng",
      "[Translations]\n; Main.dfm: frmMain\n;: Main.dfm:45\nfrmMain.ToolButton1.Hint=Create a new file\n"
      ";: Main.dfm:52\n;. Shown in the tool bar\nfrmMain.ToolButton2.Hint=Load external file\nfrmMain.Caption=Main\n");
  const std::string german = Files.Write(
      "german.lng",
      "[Language]\nCode=de\n\n[Translations]\n; von Hand\n;: Main.dfm:45\n;! Create new file\n;= Create a new file\n"
      "frmMain.ToolButton1.Hint=Neue Datei erstellen\n;: Main.dfm:52\n;. Shown in the tool bar\n;!\n;= Load external file\n"
      "frmMain.ToolButton2.Hint=Externe Datei laden\nfrmMain.Caption=Haupt\n");
  const std::string catalogue = Files.Path("german.po");
  ASSERT_EQ(Export(german, templatePath, catalogue).Err, "");
  EXPECT_EQ(MsgfmtComplaints(catalogue), "");
  const std::string text = VadiLanguage::ReadFileBytes(catalogue);
  // The comment lines of an entry come in a fixed order: the translator's, the developer's, the
  // references, the flags and the previous msgid. The bare ;! of the second button gives the fuzzy
  // flag without a #| line. The two line ends before the caption's msgctxt show that nothing
  // stands above it.
  for (const char* part : {
           "\n# von Hand\n#: Main.dfm:45\n#, fuzzy\n#| msgid \"Create new file\"\nmsgctxt \"[Translations]frmMain.ToolButton1.Hint\"\n"
           "msgid \"Create a new file\"\nmsgstr \"Neue Datei erstellen\"\n",
           "\n#. Shown in the tool bar\n#: Main.dfm:52\n#, fuzzy\nmsgctxt \"[Translations]frmMain.ToolButton2.Hint\"\n",
           "\n\nmsgctxt \"[Translations]frmMain.Caption\"\nmsgid \"Main\"\nmsgstr \"Haupt\"\n",
       }) {
    EXPECT_NE(text.find(part), std::string::npos) << "no\n" << part << "\nin\n" << text;
  }
  const std::string back = Files.Path("back.lng");
  const TToolRun imported = Import(catalogue, back);
  ASSERT_EQ(imported.Err, "");
  EXPECT_EQ(imported.Out, catalogue + ": 2 fuzzy translations kept, marked for review (;! above the entry)\n");
  // The ;! and ;= lines are restored, and so is the translator's own comment. The ;: and ;. lines
  // are not, so the result is shorter than the file that was exported.
  EXPECT_EQ(VadiLanguage::ReadFileBytes(back),
            "[Language]\nCode=de\n\n[Translations]\n; von Hand\n;! Create new file\n;= Create a new file\n"
            "frmMain.ToolButton1.Hint=Neue Datei erstellen\n;!\n;= Load external file\nfrmMain.ToolButton2.Hint=Externe Datei laden\n"
            "frmMain.Caption=Haupt\n");
  // The file's own references stand in for those of a template that has none.
  const std::string bare = Files.Write("bare.lng", "[Translations]\nfrmMain.ToolButton1.Hint=Create a new file\n"
                                                   "frmMain.ToolButton2.Hint=Load external file\nfrmMain.Caption=Main\n");
  // The catalogue must equal the first one byte for byte, though this template has no ;: or ;.
  // line to take them from.
  ASSERT_EQ(Export(german, bare, Files.Path("bare.po")).Err, "");
  EXPECT_EQ(VadiLanguage::ReadFileBytes(Files.Path("bare.po")), text);
}

TEST_F(PoCommandsTest, LanguageCodesInGettextsFormBecomeTagsAndGoBack) {
  struct TRow {
    const char* Gettext;
    const char* Code;
  };
  // Gettext writes language_REGION@script, while the tag puts the script before the region:
  // sr_RS@latin becomes sr-Latn-RS. The last row needs no change, so the import must say nothing
  // about it.
  const TRow rows[] = {{"pt_BR", "pt-BR"}, {"sr@latin", "sr-Latn"}, {"sr_RS@latin", "sr-Latn-RS"}, {"de", "de"}};
  const std::string templatePath = Files.Write("template.lng", "[Custom]\nHello=Hello\n");
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Gettext);
    // The header names no charset here, and the "á" of the translation must still arrive as it
    // was.
    const std::string catalogue = Files.Write(
        "in.po", "msgid \"\"\nmsgstr \"Language: " + std::string(row.Gettext) +
                     "\\n\"\n\nmsgctxt \"[Custom]Hello\"\nmsgid \"Hello\"\nmsgstr \"Olá\"\n");
    const std::string file = Files.Path("out.lng");
    std::remove(file.c_str());
    const TToolRun imported = Import(catalogue, file);
    ASSERT_EQ(imported.Err, "");
    EXPECT_EQ(VadiLanguage::ReadFileBytes(file), "[Language]\nCode=" + std::string(row.Code) + "\n\n[Custom]\nHello=Olá\n");
    const bool converted = std::string(row.Gettext) != row.Code;
    EXPECT_EQ(imported.Out, converted ? catalogue + ": Language " + row.Gettext + " written as Code=" + row.Code +
                                            ", the BCP 47 tag the plural rules are found by\n"
                                      : "");
    const std::string exported = Files.Path("out.po");
    ASSERT_EQ(Export(file, templatePath, exported).Err, "");
    // The way back starts from the Code in the file alone, as the catalogue that had the gettext
    // form is not given to the export.
    EXPECT_NE(VadiLanguage::ReadFileBytes(exported).find("\"Language: " + std::string(row.Gettext) + "\\n\""), std::string::npos);
    EXPECT_EQ(MsgfmtComplaints(exported), "");
  }
}

// msgfmt --check holds a translation to the placeholders of its msgid only where the message has
// a format flag: every [Custom] text with placeholders gets it, the texts of forms never do.
TEST_F(PoCommandsTest, PlaceholdersAreFlaggedSoThatMsgfmtRefusesAWrongIndex) {
  // Three texts here must get the flag: Copied and the two forms of Files. Braces has only doubled
  // braces, which stand for literal ones, Broken never closes its brace, and the caption belongs
  // to a form.
  const std::string templatePath = Files.Write(
      "template.lng",
      "[Translations]\nfrmMain.Caption=Step {0}\n[Custom]\nCopied={0} files copied to {1}\nPlain=No placeholder\n"
      "Braces={{0}} is literal\nBroken={0\nFiles[one]={0} file\nFiles[other]={0} files\n");
  // The caption leaves out the {0} of its designed text. That msgfmt still has no complaint shows
  // that the entry is not flagged.
  const std::string german = Files.Write(
      "german.lng",
      "[Language]\nCode=de\n[Translations]\nfrmMain.Caption=Schritt\n[Custom]\nCopied={1}: {0} Dateien kopiert\nPlain=Kein Platzhalter\n"
      "Braces={{0}} ist wörtlich\nBroken={0\nFiles[one]={0} Datei\nFiles[other]={0} Dateien\n");
  const std::string catalogue = Files.Path("german.po");
  ASSERT_EQ(Export(german, templatePath, catalogue).Err, "");
  EXPECT_EQ(MsgfmtComplaints(catalogue), "");
  const std::string text = VadiLanguage::ReadFileBytes(catalogue);
  for (const char* key : {"[Custom]Copied", "[Custom]Files[one]", "[Custom]Files[other]"}) {
    SCOPED_TRACE(key);
    EXPECT_NE(text.find("#, python-brace-format\nmsgctxt \"" + std::string(key) + "\""), std::string::npos);
  }
  size_t flags = 0;
  // Starts again one character after each hit and so counts the flags in the whole catalogue.
  // Three, the number of keys found above, means that no other entry has one.
  for (size_t at = text.find("python-brace-format"); at != std::string::npos; at = text.find("python-brace-format", at + 1)) ++flags;
  EXPECT_EQ(flags, 3u) << text;
  // The translator's slips that the flag lets msgfmt --check refuse.
  struct TRow {
    const char* Translation;
    const char* Complaint;  // empty: accepted
  };
  // An index that the msgid lacks and an index that the translation drops are both refused.
  // Another order of the same two is accepted, since a translation may move its placeholders
  // about.
  const TRow rows[] = {
      {"{1}: {0} von {5} Dateien kopiert", "for argument '5' doesn't exist in 'msgid'"},
      {"{1}: Dateien kopiert", "for argument '0' doesn't exist in 'msgstr'"},
      {"nach {1} kopiert: {0}", ""},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Translation);
    // Each row changes a fresh copy, so one slip is never mixed with that of the row before.
    std::string changed = text;
    const std::string was = "msgstr \"{1}: {0} Dateien kopiert\"";
    // ASSERT, since replace would throw on the position npos if the text were not found.
    ASSERT_NE(changed.find(was), std::string::npos);
    changed.replace(changed.find(was), was.size(), "msgstr \"" + std::string(row.Translation) + "\"");
    const std::string complaints = MsgfmtComplaints(Files.Write("changed.po", changed));
    if (*row.Complaint == '\0') EXPECT_EQ(complaints, "");
    else EXPECT_NE(complaints.find(row.Complaint), std::string::npos) << complaints;
  }
}

TEST_F(PoCommandsTest, AFileWrittenOverKeepsItsEncodingLineEndsAndPermissions) {
  const std::string catalogue = Files.Write(
      "de.po", "msgid \"\"\nmsgstr \"Language: de\\n\"\n\nmsgctxt \"[Custom]Hello\"\nmsgid \"Hello\"\nmsgstr \"Grüß dich\"\n");
  // The old file differs from the catalogue in encoding and in line ends, UTF-16 with CRLF against
  // UTF-8 with LF, so the output shows which of the two the import followed.
  const std::string output = Files.Write("de.lng", VadiLanguage::EncodeText("[Custom]\r\nHello=Hallo\r\n", VadiLanguage::TTextEncoding::Utf16BigEndian));
  // Open to its owner alone, which is narrower than the usual mode of a new file, so a file made
  // anew with default permissions would show.
  chmod(output.c_str(), 0600);
  ASSERT_EQ(Import(catalogue, output).Err, "");
  // The [Language] lines are new to the file, and they too must get CRLF and the old encoding.
  EXPECT_EQ(VadiLanguage::ReadFileBytes(output),
            VadiLanguage::EncodeText("[Language]\r\nCode=de\r\n\r\n[Custom]\r\nHello=Grüß dich\r\n", VadiLanguage::TTextEncoding::Utf16BigEndian));
  struct stat status {};
  stat(output.c_str(), &status);
  // The mask drops the bits for the kind of file, which st_mode holds beside the permissions.
  EXPECT_EQ(status.st_mode & 07777, 0600u);
}

// Each bad catalogue is tried against a file that exists and against a path where there is none.
// Both must be left as they were: a refused import writes nothing, not even a part.
TEST_F(PoCommandsTest, ACatalogueALanguageFileCannotTakeIsRefused) {
  const std::string header = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
  struct Row {
    const char* name;
    std::string bytes;
    std::string message;  // a part of the error, after the catalogue's name
  };
  const Row rows[] = {
      {"a string without its end", "msgctxt \"[Custom]a\"\nmsgid \"a\nmsgstr \"b\"\n", ":3: error: end-of-line within string"},
      {"an unknown keyword", header + "msgctxt \"[Custom]a\"\nmsgid \"a\"\nmsgstring \"b\"\n", ":6: error: keyword \"msgstring\" unknown"},
      {"a message twice", header + "msgctxt \"[Custom]a\"\nmsgid \"a\"\nmsgstr \"\"\n\nmsgctxt \"[Custom]a\"\nmsgid \"a\"\nmsgstr \"\"\n",
       ":9: error: duplicate message definition\n"},
      {"no msgctxt", header + "msgid \"a\"\nmsgstr \"b\"\n", ":4: error: msgid \"a\": lngtool po import takes the msgctxt"},
      {"a section of no text", header + "msgctxt \"[Language]Code\"\nmsgid \"en\"\nmsgstr \"de\"\n",
       ":4: error: msgctxt \"[Language]Code\": lngtool po import takes"},
      {"a key the reader would not give back", header + "msgctxt \"[Custom]a=b\"\nmsgid \"a\"\nmsgstr \"b\"\n",
       ":4: error: msgctxt \"[Custom]a=b\""},
      {"one key in two messages",
       header + "msgctxt \"[Custom]Files[one]\"\nmsgid \"{0} file\"\nmsgstr \"\"\n\n"
                "msgctxt \"[Custom]files[ONE]\"\nmsgid \"{0} File\"\nmsgstr \"x\"\n",
       ":8: error: msgctxt \"[Custom]files[ONE]\": a second message of the key of line 4 (keys compare in any "
       "letter case): a language file has one text per key"},
      {"plural forms", header + "msgctxt \"[Custom]n\"\nmsgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\nmsgstr[1] \"bs\"\n",
       ":4: error: msgctxt \"[Custom]n\": plural forms are separate keys"},
      {"a line break in a key", header + "msgctxt \"[Custom]a\\nb\"\nmsgid \"a\"\nmsgstr \"b\"\n",
       ":4: error: msgctxt \"[Custom]a\nb\": lngtool po import takes the msgctxt"},
      {"no msgctxt after an obsolete and a good message",
       header + "#~ msgctxt \"[Custom]old\"\n#~ msgid \"o\"\n#~ msgstr \"\"\n\n# note\nmsgctxt \"[Custom]a\"\nmsgid \"a\"\n"
                "msgstr \"b\"\n\nmsgid \"\"\n\"no context\"\nmsgstr \"c\"\n",
       ":13: error: msgid \"no context\": lngtool po import takes the msgctxt"},
      {"another charset", "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n",
       ": error: the catalogue is in ISO-8859-1; convert it first: msgconv --to-code=UTF-8"},
      {"not UTF-8", header + "msgctxt \"[Custom]a\"\nmsgid \"a\"\nmsgstr \"\xE9\"\n", ":6: error: not UTF-8 text"},
      {"NUL bytes", std::string(100, '\0'), ":1: error: holds a NUL byte"},
      {"an empty file", "", ": error: not a gettext catalogue: it has no header entry"},
      {"blank lines", "\n\n\r\n\n", ": error: not a gettext catalogue: it has no header entry"},
      {"comments alone", "# Translators\n#, fuzzy\n#. a note\n", ": error: not a gettext catalogue: it has no header entry"},
  };
  const std::string existing = Files.Write("existing.lng", "[Custom]\nkept=as it was\n");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string catalogue = Files.Write("bad.po", row.bytes);
    for (const std::string& output : {existing, Files.Path("new.lng")}) {
      const TToolRun run = Import(catalogue, output);
      EXPECT_EQ(run.Status, 1);
      // rfind from position 0 can match only at the start, so this asks that Err begin with the
      // catalogue's name.
      EXPECT_EQ(run.Err.rfind(catalogue + ":", 0), 0u) << run.Err;
      EXPECT_NE(run.Err.find(catalogue + row.message), std::string::npos) << run.Err;
    }
    // Checked after every row, so a row that damaged the old file or left a new one is named in
    // the trace.
    EXPECT_EQ(VadiLanguage::ReadFileBytes(existing), "[Custom]\nkept=as it was\n");
    EXPECT_FALSE(VadiLanguage::StampFile(Files.Path("new.lng")).Exists);
  }
}

TEST_F(PoCommandsTest, ACatalogueWithoutATranslationDoesNotEmptyAFileThatHasSome) {
  // Two messages with empty translations. The second is marked fuzzy as well, which must not make
  // it count as a translation.
  const std::string catalogue = Files.Write(
      "de.po", "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
               "msgctxt \"[Custom]a\"\nmsgid \"A\"\nmsgstr \"\"\n\n#, fuzzy\nmsgctxt \"[Custom]b\"\nmsgid \"B\"\nmsgstr \"\"\n");
  const std::string imported = "[Custom]\n;? a=A\n;? b=B\n";
  // Two translations in two sections, the "2" of the error below. The catalogue knows only
  // [Custom], so the whole [Translations] section is at stake.
  const std::string translated = Files.Write("translated.lng", "[Custom]\na=Ah\n\n[Translations]\nfrmMain.Caption=Haupt\n");
  const TToolRun refused = Import(catalogue, translated);
  EXPECT_EQ(refused.Status, 1);
  EXPECT_EQ(refused.Err, translated + ": error: " + catalogue +
                             " holds no translation, and the file's 2 would all be gone: left as it was (--force writes it "
                             "all the same)\n");
  EXPECT_EQ(VadiLanguage::ReadFileBytes(translated), "[Custom]\na=Ah\n\n[Translations]\nfrmMain.Caption=Haupt\n");
  EXPECT_EQ(RunLngtool({"po", "import", catalogue, "-o", translated, "--force"}).Err, "");
  // With --force the result is that of an import into a new file: nothing of the old translations
  // is kept.
  EXPECT_EQ(VadiLanguage::ReadFileBytes(translated), imported);

  // Nothing to lose: a file without translations of its own, or none at all.
  const std::string untranslated = Files.Write("untranslated.lng", "[Custom]\n;? a=A\nempty=\n");
  for (const std::string& output : {untranslated, Files.Path("new.lng")}) {
    SCOPED_TRACE(output);
    EXPECT_EQ(Import(catalogue, output).Err, "");
    EXPECT_EQ(VadiLanguage::ReadFileBytes(output), imported);
  }
}

TEST_F(PoCommandsTest, ACatalogueOf50Megabytes) {
  const std::string catalogue = Files.Path("big.po");
  // Each comment line is 100 bytes long: "# ", 97 letters and a line end. So 500,000 of them make
  // 50 MB, and the smaller number, taken where allocations are slow, 5 MB.
  const int comments = SlowAllocations ? 50'000 : 500'000;
  {
    // The inner block closes the stream at its end. Without it, part of the text could still be in
    // the stream's buffer when Import reads the file.
    std::ofstream out(catalogue, std::ios::binary);
    out << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
    const std::string comment = "# " + std::string(97, 'c') + "\n";
    for (int i = 0; i < comments; ++i) out << comment;
    out << "msgctxt \"[Translations]frmMain.Caption\"\nmsgid \"Main\"\nmsgstr \"Haupt\"\n";
  }
  const std::string output = Files.Path("big.lng");
  ASSERT_EQ(Import(catalogue, output).Err, "");
  const std::string text = VadiLanguage::ReadFileBytes(output);
  // A comment keeps its length, as "# " becomes "; ", so each gives 100 bytes again. The other 37
  // are "[Translations]" with its line end, 15, and "frmMain.Caption=Haupt" with its own, 22.
  EXPECT_EQ(text.size(), comments * 100u + 37);
  EXPECT_TRUE(text.ends_with("; " + std::string(97, 'c') + "\nfrmMain.Caption=Haupt\n"));
}

TEST_F(PoCommandsTest, AHeaderOfManyLanguageFieldsIsReadOnce) {
  // A field named twice keeps its first value, as libgettextpo reads it, and a line without a
  // colon is no field.
  constexpr int fields = 20'000;
  // Starts in the middle of a string: the quote that opens the first line is added where the
  // catalogue is written.
  std::string header = "Content-Type: text/plain; charset=UTF-8\\n\"\n\"Language: de\\n\"\n";
  for (int i = 0; i < fields; ++i) header += "\"X-Language-K" + std::to_string(i) + ": v" + std::to_string(i) + "\\n\"\n";
  header += "\"X-Language-K7: again\\n\"\n\"no colon\\n\"\n\"X-Language-Empty:\\n\"\n\"X-Language-Bare: \\n\"\n";
  const std::string catalogue = Files.Write("many.po", "msgid \"\"\nmsgstr \"\"\n\"" + header +
                                                          "\nmsgctxt \"[Custom]A\"\nmsgid \"a\"\nmsgstr \"b\"\n");
  // Counts the lines of the header: Content-Type and Language, then one for each of the 20,000
  // fields, then the second K7, the line without a colon, Empty and Bare, 20,006 in all. Looking
  // through the header again for each field would read some 400 million.
  const size_t headerLines = 2 + fields + 4;
  // The counter belongs to the class and not to one header, so other imports in the same process
  // may have raised it. Only the difference counts.
  const size_t linesBefore = TCatalogueHeader::LinesRead();
  const std::string output = Files.Path("many.lng");
  ASSERT_EQ(Import(catalogue, output).Err, "");
  EXPECT_EQ(TCatalogueHeader::LinesRead() - linesBefore, headerLines);

  // The fields lose their X-Language- prefix and keep their order. The second K7 still gives a
  // line of its own, but with the first value, v7, and not "again". The line without a colon gives
  // none, and the two fields without a value give empty entries.
  std::string expected = "[Language]\nCode=de\n";
  for (int i = 0; i < fields; ++i) expected += "K" + std::to_string(i) + "=v" + std::to_string(i) + "\n";
  expected += "K7=v7\nEmpty=\nBare=\n\n[Custom]\nA=b\n";
  EXPECT_EQ(VadiLanguage::ReadFileBytes(output), expected);
}

TEST_F(PoCommandsTest, MistakesOfTheCommandLine) {
  const std::string file = Files.Write("a.lng", "[Custom]\na=b\n");
  // In turn: an export without a template, without an output and without a language file, then an
  // import without an output and one with two catalogues.
  const std::vector<std::vector<std::string>> usage = {
      {"po", "export", file, "-o", Files.Path("a.po")},
      {"po", "export", file, "--template", file},
      {"po", "export", "--template", file, "-o", Files.Path("a.po")},
      {"po", "import", Files.Path("a.po")},
      {"po", "import", Files.Path("a.po"), Files.Path("b.po"), "-o", file},
  };
  for (const std::vector<std::string>& arguments : usage) {
    SCOPED_TRACE(arguments[1] + " " + arguments.back());
    const TToolRun run = RunLngtool(arguments);
    EXPECT_EQ(run.Status, 2);
    // The second word is export or import, so the hint must name the very command that was called
    // and not just "po".
    EXPECT_NE(run.Err.find("Try 'lngtool po " + arguments[1] + " --help'"), std::string::npos) << run.Err;
  }
  // Two of the exports above name a.po as their output, and a mistake in the arguments must be
  // found before anything is written there.
  EXPECT_FALSE(VadiLanguage::StampFile(Files.Path("a.po")).Exists);
  // From here on the arguments are complete and a file is at fault, so the status is 1 and the
  // message starts with the path.
  const TToolRun missing = Import(Files.Path("none.po"), Files.Path("b.lng"));
  EXPECT_EQ(missing.Status, 1);
  EXPECT_EQ(missing.Err, Files.Path("none.po") + ": error: cannot read the file: it does not exist\n");
  const TToolRun folder = Export(Files.Path(""), file, Files.Path("a.po"));
  EXPECT_EQ(folder.Status, 1);
  EXPECT_EQ(folder.Err, Files.Path("") + ": error: cannot read the file: it is not a regular file\n");
  // Neither export nor import was chosen, so the message comes from lngtool itself and points to
  // the general help.
  const TToolRun po = RunLngtool({"po"});
  EXPECT_EQ(po.Status, 2);
  EXPECT_EQ(po.Err, "lngtool: error: 'po' is po export or po import; lngtool --help tells more\n");
  for (const char* help : {"--help", "-h"}) {
    const TToolRun usage = RunLngtool({"po", help});
    EXPECT_EQ(usage.Status, 0);
    // The help of po is the help of its two commands, one after the other with a line end between
    // them, so it follows any change to theirs.
    EXPECT_EQ(usage.Out, RunLngtool({"po", "export", "--help"}).Out + "\n" + RunLngtool({"po", "import", "--help"}).Out);
    EXPECT_NE(usage.Out.find("Usage: lngtool po import FILE.po"), std::string::npos);
  }
}

}  // namespace
}  // namespace VadiLanguage::test
