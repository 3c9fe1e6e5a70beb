/*
 * Tests the message side of the translator, from the bare pattern formatter up to whole texts read
 * from a language file. FormatMessage and MessageArguments throw on a bad pattern, and
 * TPluralRules picks a plural category for a count. The translator builds on the same behaviour
 * but does not pass the errors on: it reports them through OnMessageError and falls back to the
 * program's default text. The later tests therefore check both the returned text and what the
 * handler heard.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "TranslatorFixture.h"
#include "vadilanguage/translator/MessageFormat.h"
#include "vadilanguage/translator/PluralRules.h"

namespace VadiLanguage::test {
namespace {

TEST(FormatMessageTest, FillsPlaceholdersByPosition) {
  struct Row {
    const char* pattern;
    const char* expected;  // null: the pattern cannot be formatted with the arguments
  };
  const Row rows[] = {
      {"{0} files copied to {1}", "3 files copied to Backup"},
      {"Nach {1}: {0} Dateien kopiert", "Nach Backup: 3 Dateien kopiert"},
      {"{0:>4}|{1:<8}|{2:.2f}", "   3|Backup  |2.50"},
      {"{{0}} stays", "{0} stays"},
      {"{0}{0}{0}", "333"},
      {"no placeholder", "no placeholder"},
      {"{3}", nullptr},          // not given
      {"{0", nullptr},           // unbalanced
      {"0}", nullptr},
      {"{2147483648}", nullptr},  // a position of 2^31
      {"{0:.2f}", nullptr},      // a format the argument's type has not
      {"{name}", nullptr},
  };
  // Positions count from 0: {0} is 3, {1} is "Backup" and {2} is 2.5. An argument that the pattern
  // leaves out is no error.
  const TMessageArg args[] = {3, "Backup", 2.5};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pattern);
    if (row.expected == nullptr) EXPECT_THROW(FormatMessage(row.pattern, args), EMessageFormatError);
    else EXPECT_EQ(FormatMessage(row.pattern, args), row.expected);
  }
  std::string many;
  for (int i = 0; i < 10000; ++i) many += "{" + std::to_string(i % 3) + "}";
  EXPECT_EQ(FormatMessage(many, args).size(), 3333u * 10 + 1);  // "3Backup2.5" per three, then "3"
}

// A short pattern could otherwise ask for an enormous text. The limit of 1000 holds for numbers
// written in the pattern and for those taken from an argument, and it is checked in both the width
// and the precision.
TEST(FormatMessageTest, RefusesAWidthOrPrecisionBeyondTheLimit) {
  struct Row {
    const char* pattern;
    const char* expected;  // null: refused for its width or precision; "" for another fault
  };
  const Row rows[] = {
      {"{0:>1001}", nullptr},
      {"{0:>2000000000}", nullptr},
      {"{0:*^2000000000}", nullptr},
      {"{0:\xC3\xA9<1001}", nullptr},  // a fill character of two bytes
      {"{0:+#02000}", nullptr},
      {"{2:.2000000000f}", nullptr},
      {"{1:.1001}", nullptr},  // a text's precision too
      {"{0:>{5}}", nullptr},   // widths given by an argument, checked with the argument
      {"{2:.{6}f}", nullptr},
      {"{0:>{7}}", nullptr},
      {"{0:>{4}}|", "       3|"},
      {"{2:.{4}f}", "2.50000000"},
      {"{0:>{3}}", ""},  // a width that is no number
      {"{0:>{8}}", ""},  // a negative one
      {"{0:>{9}}", ""},  // an argument that is not given
      {"{0:>{w}}", ""},
      {"{0:{1}} {}", ""},  // automatic and manual positions mixed
  };
  // The rows refer to these by position: {4} is a usable width of 8, {5} is just over the limit,
  // {6} and {7} are far over it, {8} is negative, and {9} is not given. {3} is a text, which
  // cannot serve as a width.
  const TMessageArg args[] = {3, "Backup", 2.5, "x", 8, 1001, 2'000'000'000, UINT64_MAX, -5};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pattern);
    // The empty string stands for patterns that fail for a reason other than size, so they are
    // expected to throw the general format error.
    if (row.expected == nullptr) EXPECT_THROW(FormatMessage(row.pattern, args), EMessageWidthError);
    else if (*row.expected == '\0') EXPECT_THROW(FormatMessage(row.pattern, args), EMessageFormatError);
    else EXPECT_EQ(FormatMessage(row.pattern, args), row.expected);
  }
  EXPECT_EQ(FormatMessage("{0:>1000}", args).size(), 1000u);  // the limit itself
  // With automatic positions the width's argument is the one after the placeholder's own.
  const TMessageArg automatic[] = {"x", 2'000'000'000, "y"};
  // The first placeholder takes argument 0 as its value and argument 1 as its width, which is
  // 2000000000 and is refused. A check that took the wrong argument for the width would miss it.
  EXPECT_THROW(FormatMessage("{:>{}}{}", automatic), EMessageWidthError);
  // Width errors are caught here as EMessageFormatError too, so one handler serves both kinds. An
  // empty result means that nothing was thrown.
  const auto problem = [&](const char* pattern) {
    try {
      FormatMessage(pattern, args);
    } catch (const EMessageFormatError& error) {
      return error.Message();
    }
    return std::string();
  };
  // When the width comes from an argument the message names its position, since the pattern alone
  // does not show the number.
  EXPECT_EQ(problem("{0:>{6}}"), "a width of 2000000000 (argument 6) is beyond the limit of 1000");
  EXPECT_EQ(problem("{2:.2000000000f}"), "a precision of 2000000000 is beyond the limit of 1000");
}

TEST(FormatMessageTest, TellsWhichArgumentsAPatternUses) {
  // The positions come back in ascending order and without repeats, although {1} stands first and
  // twice in the pattern.
  EXPECT_EQ(MessageArguments("{1} and {0:>8} and {1}"), (std::vector<size_t>{0, 1}));
  EXPECT_EQ(MessageArguments("{{0}} none"), (std::vector<size_t>{}));
  // An argument used only as a width is not reported, so {0} is missing here. In the next pattern
  // the nested braces still use up position 1, which is why the last placeholder is 2.
  EXPECT_EQ(MessageArguments("{2:{0}}"), (std::vector<size_t>{2}));
  // The nested position counts as the formatting library counts it.
  EXPECT_EQ(MessageArguments("{:>{}} {}"), (std::vector<size_t>{0, 2}));
  EXPECT_THROW(MessageArguments("{0"), EMessageFormatError);
  // Positions are bounded even though no arguments are given to compare them with, and this holds
  // for nested ones as well.
  EXPECT_THROW(MessageArguments("{1000}"), EMessageFormatError);
  EXPECT_THROW(MessageArguments("{0:>{1000}}"), EMessageFormatError);
  // Only a width written in the pattern is known without the arguments.
  EXPECT_THROW(MessageArguments("{0:>2000000000}"), EMessageWidthError);
  EXPECT_THROW(MessageArguments("{0:.1001f}"), EMessageWidthError);
  EXPECT_EQ(MessageArguments("{0:>{1}}"), (std::vector<size_t>{0}));
}

TEST(PluralRulesTest, ChoosesTheCategoryByTheLanguagesRules) {
  struct Row {
    const char* language;
    int64_t count;
    const char* category;
  };
  const Row rows[] = {
      {"en", 1, "one"},       {"en", 0, "other"},      {"en", 2, "other"},       {"en", -1, "one"},
      {"fr", 0, "one"},       {"fr", 1, "one"},        {"fr", 2, "other"},       {"fr-CA", 0, "one"},
      {"ru", 1, "one"},       {"ru", 21, "one"},       {"ru", 3, "few"},         {"ru", 11, "many"},
      {"ru", 25, "many"},     {"de", 1, "one"},        {"ja", 1, "other"},       {"ar", 0, "zero"},
      {"ar", 2, "two"},       {"xx-unknown", 1, "other"}, {"", 1, "other"},      {"!!", 1, "other"},
      {"ru", INT64_MAX, "many"},  // ...807
      {"ru", INT64_MIN, "many"},  // ...808
      // Beyond 2^53, where a double would round the last digit away from 1.
      {"ru", 9007199254741001, "one"},
  };
  // Negative counts go by their absolute value, so -1 is "one" in English. INT64_MIN needs care
  // there, as its absolute value does not fit in int64_t. For the row beyond 2^53, doubles of that
  // size hold even numbers only: ...1001 would become ...1000 and give "many" instead of "one".
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.language) + " " + std::to_string(row.count));
    EXPECT_EQ(TPluralRules(row.language).Select(row.count), row.category);
  }
}

TEST(PluralRulesTest, KnowsWhichLanguagesItHasRulesFor) {
  EXPECT_TRUE(TPluralRules("ru").Known());
  EXPECT_TRUE(TPluralRules("fr-CA").Known());
  EXPECT_TRUE(TPluralRules("ja").Known());
  // An unknown language still works and has the single category "other", so Known is what tells it
  // apart from a language such as Japanese, which also gives "other" for 1.
  EXPECT_FALSE(TPluralRules("xx").Known());
  EXPECT_FALSE(TPluralRules("").Known());
  EXPECT_EQ(TPluralRules("ru").Categories(), (std::vector<std::string>{"one", "few", "many", "other"}));
  EXPECT_EQ(TPluralRules("xx").Categories(), (std::vector<std::string>{"other"}));
}

// Writes down every message error.
class TMessageErrors : public TObject {
 public:
  // Joins the key, the faulty pattern and the reason into one line, so that a test can compare all
  // three at once.
  void Heard(TObject*, std::string ident, std::string text, std::string problem) {
    Lines.push_back(ident + ": " + text + ": " + problem);
  }
  std::vector<std::string> Lines;
};

using MessagesTest = TranslatorTest;

TEST_F(MessagesTest, FormatsTheFilesTextOrElseTheDefault) {
  TMessageErrors errors;
  // The handler keeps the address of the local errors object, which must live as long as messages
  // are formatted with it.
  Translator->SetOnMessageError(TMessageErrorEvent::Of<&TMessageErrors::Heard>(&errors));
  Translator->SetResourceFile(LanguageFile("de.lng",
                                           "[Custom]\nCopied=Nach {1}: {0} Dateien kopiert\n"
                                           "Broken={2} Dateien\nQuoted=\"{0} ~ {1}\"\n"));
  EXPECT_EQ(Translator->FormatCustomText("Copied", "{0} files copied to {1}", 3, "Backup"),
            "Nach Backup: 3 Dateien kopiert");
  EXPECT_EQ(Translator->FormatCustomText("Quoted", "", 1, 2), "1 ~ 2");
  EXPECT_EQ(Translator->FormatCustomText("Missing", "{0} files copied to {1}", 3, "Backup"),
            "3 files copied to Backup");
  EXPECT_TRUE(errors.Lines.empty());

  // The file's text asks for {2} but only argument 0 is given. That text is reported and the
  // default is formatted with the same arguments.
  EXPECT_EQ(Translator->FormatCustomText("Broken", "{0} files", 3), "3 files");
  // Here the default itself is malformed and nothing is left to fall back to, so it is returned
  // unformatted. The caller gets a text in either case, not an exception.
  EXPECT_EQ(Translator->FormatCustomText("Missing", "{0} files {", 3), "{0} files {");
  EXPECT_EQ(errors.Lines, (std::vector<std::string>{"Broken: {2} Dateien: argument not found",
                                                     "Missing: {0} files {: invalid format string"}));
}

TEST_F(MessagesTest, AWidthBeyondTheLimitIsAMalformedMessage) {
  TMessageErrors errors;
  Translator->SetOnMessageError(TMessageErrorEvent::Of<&TMessageErrors::Heard>(&errors));
  Translator->SetResourceFile(LanguageFile("w.lng",
                                           "[Custom]\nWide={0:>2000000000}\nPrecise={0:.2000000000f}\n"
                                           "Given={0:>{1}}\nFiles[one]={0:>2000000000} Datei\n"));
  struct Row {
    std::string text;     // what the call returns
    std::string expected;
    std::string heard;    // what OnMessageError hears; "" for nothing
  };
  // The calls run while this array is being filled, in the order of the rows, so all reports are
  // already in errors.Lines before the first check.
  const Row rows[] = {
      {Translator->FormatCustomText("Wide", "default {0}", 42), "default 42",
       "Wide: {0:>2000000000}: a width of 2000000000 is beyond the limit of 1000"},
      {Translator->FormatCustomText("Precise", "default {0}", 2.5), "default 2.5",
       "Precise: {0:.2000000000f}: a precision of 2000000000 is beyond the limit of 1000"},
      {Translator->FormatCustomText("Given", "default {0}", 42, 2'000'000'000), "default 42",
       "Given: {0:>{1}}: a width of 2000000000 (argument 1) is beyond the limit of 1000"},
      {Translator->FormatCustomText("Given", "default {0}", 42, 4), "  42", ""},
      {Translator->FormatPluralText("Files", 1, "{0} file", "{0} files"), "1 file",
       "Files: {0:>2000000000} Datei: a width of 2000000000 is beyond the limit of 1000"},
      // The program's own default too: returned as it stands.
      {Translator->FormatCustomText("Missing", "{0:>2000000000}", 42), "{0:>2000000000}",
       "Missing: {0:>2000000000}: a width of 2000000000 is beyond the limit of 1000"},
  };
  // Five of the six rows are heard; the fourth, with a width of 4, formats normally. ASSERT keeps
  // the indexing below within the list.
  ASSERT_EQ(errors.Lines.size(), 5u);
  size_t heard = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(row.text, row.expected);
    if (!row.heard.empty()) {
      // The index advances only for rows that expect a report, which keeps it in step with the log
      // past the silent row.
      EXPECT_EQ(errors.Lines[heard++], row.heard);
    }
  }
}

TEST_F(MessagesTest, AMessageThatDoesNotFitInMemoryShowsTheDefault) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's allocator does not run under a limit of address space";
#endif
  TMessageErrors errors;
  Translator->SetOnMessageError(TMessageErrorEvent::Of<&TMessageErrors::Heard>(&errors));
  Translator->SetResourceFile(LanguageFile("big.lng", "[Custom]\nBig={0}{0}{0}{0}\n"));
  // One copy takes 64 MiB, so the four in the pattern need 256 MiB, more than the 160 MiB by which
  // the address space may grow.
  const std::string large(64 << 20, 'x');
  // In a child process whose address space may grow by less than the four copies take.
  const auto formatUnderALimit = [&] {
    // The first number in statm is the total size of the process in pages. Multiplied by the page
    // size it gives the bytes in use now, so the limit is relative to what the test program
    // already occupies.
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    statm >> pages;
    const rlim_t limit = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (160u << 20);
    const rlimit addressSpace{limit, limit};
    setrlimit(RLIMIT_AS, &addressSpace);
    const std::string text = Translator->FormatCustomText("Big", "default", large);
    const bool heard =
        errors.Lines.size() == 1 && errors.Lines[0] == "Big: {0}{0}{0}{0}: the formatted text does not fit in memory";
    // Leaves at once without running destructors or exit handlers under the tight limit. The exit
    // code is the only result that reaches the parent process.
    std::_Exit(text == "default" && heard ? 0 : 1);
  };
  // EXPECT_EXIT runs the lambda in a child process. The lowered limit ends with that child and
  // does not affect the tests that follow.
  EXPECT_EXIT(formatUnderALimit(), ::testing::ExitedWithCode(0), "");
}

TEST_F(MessagesTest, ReadsTheLanguageSection) {
  Translator->SetResourceFile(LanguageFile("ru.lng", "[Language]\nCode=ru\nName=Русский\n"));
  EXPECT_EQ(Translator->LanguageCode(), "ru");
  EXPECT_EQ(Translator->LanguageName(), "Русский");
  Translator->SetResourceFile(LanguageFile("none.lng", "[Custom]\nx=1\n"));
  EXPECT_EQ(Translator->LanguageCode(), "");

  // Published, and only to be read: a language file cannot change it.
  const TPropInfo* code = GetPropInfo(*Translator, "languagecode");
  // ASSERT, because the pointer is dereferenced right below. The property is found although the
  // name is given in lower case.
  ASSERT_NE(code, nullptr);
  EXPECT_FALSE(IsWritable(*code));
  EXPECT_THROW(SetStrProp(*Translator, *code, "de"), EPropertyError);
  // The file without a Language section had left the code empty, so a file that names one is set
  // again.
  Translator->SetResourceFile(LanguageFile("ru.lng", "[Language]\nCode=ru\n"));
  // A direct write of the read-only property throws, whereas an entry that names it passes without
  // an error and changes nothing.
  Translator->ApplyEntry("frmMain.VadiLanguage1.LanguageCode", "de");
  EXPECT_EQ(Translator->LanguageCode(), "ru");
}

// The lookup goes from the form for the count's category to the "other" form, then to the plain
// key, then to the program's defaults. The file's language chooses the category, but the defaults
// follow English rules: a missing key with count 0 gives "0 files" even in a Russian file.
TEST_F(MessagesTest, ChoosesPluralFormsByTheFilesLanguage) {
  const std::string russian = LanguageFile("ru.lng",
                                           "[Language]\nCode=ru\n[Custom]\nFiles[one]={0} файл\n"
                                           "Files[few]={0} файла\nFiles[many]={0} файлов\nFiles[other]={0} файла\n"
                                           "OnlyOther[other]=other {0}\nPlain=plain {0}\n");
  const std::string french = LanguageFile("fr.lng", "[Language]\nCode=fr\n[Custom]\nFiles[one]={0} fichier\n"
                                                    "Files[other]={0} fichiers\n");
  // This file does offer a "one" form, but without rules for xx the category is "other" even for a
  // count of 1, so that form is not used.
  const std::string unknown = LanguageFile("xx.lng", "[Language]\nCode=xx\n[Custom]\nFiles[one]={0} one\n"
                                                     "Files[other]={0} other\n");
  const std::string noLanguage = LanguageFile("none.lng", "[Custom]\nFiles[one]={0} one\nFiles[other]={0} other\n");
  const std::string emptyCode = LanguageFile("empty.lng", "[Language]\nCode=\n[Custom]\nFiles[one]={0} one\n"
                                                          "Files[other]={0} other\n");
  struct Row {
    std::string file;
    const char* ident;
    int64_t count;
    const char* expected;
  };
  const Row rows[] = {
      {russian, "Files", 1, "1 файл"},
      {russian, "Files", 22, "22 файла"},
      {russian, "Files", 5, "5 файлов"},
      {russian, "Files", INT64_MAX, "9223372036854775807 файлов"},
      {russian, "Files", -2, "-2 файла"},
      {russian, "OnlyOther", 1, "other 1"},       // no Files[one]: the other form
      {russian, "Plain", 1, "plain 1"},           // no plural forms at all: the plain key
      {russian, "Absent", 1, "1 file (default)"},  // nothing in the file: the defaults, by English rules
      {russian, "Absent", 0, "0 files (default)"},
      {french, "Files", 0, "0 fichier"},
      {french, "Files", 2, "2 fichiers"},
      {unknown, "Files", 1, "1 other"},           // a language without rules has "other" alone
      {noLanguage, "Files", 1, "1 one"},          // no language named: English rules
      {noLanguage, "Files", 2, "2 other"},
      {emptyCode, "Files", 1, "1 one"},            // an empty Code names none: English rules too
      {emptyCode, "Files", 2, "2 other"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.ident) + " " + std::to_string(row.count) + " in " + row.file);
    // Only the name is stored, as AutoTranslate is off; the texts are read when the message is
    // asked for.
    Translator->SetResourceFile(row.file);
    EXPECT_EQ(Translator->FormatPluralText(row.ident, row.count, "{0} file (default)", "{0} files (default)"),
              row.expected);
  }
  Translator->SetResourceFile(french);
  // Returns the chosen pattern with its placeholder unfilled. French counts 0 as "one", hence the
  // singular.
  EXPECT_EQ(Translator->ReadPluralText("Files", 0, "file", "files"), "{0} fichier");
  // The count is argument 0 and further arguments follow it, so "extra" would be {1}; leaving it
  // unused is no error.
  EXPECT_EQ(Translator->FormatPluralText("Files", 3, "", "", "extra"), "3 fichiers");
}

}  // namespace
}  // namespace VadiLanguage::test
