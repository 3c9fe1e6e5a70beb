/*
 * Checks how the value of an entry turns into text and back, and how a translator does this for a
 * file that opts in to escapes. Two tables drive DecodeValue and EncodeValue directly, by section
 * and escape mode; the last two tests go through files with Escapes=Backslash in their [Language]
 * section. In both modes a bare ~ is a tab in Translations and a plain tilde in Custom, while
 * Backslash adds escapes for line breaks, tabs, tildes and the backslash itself.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TranslatorFixture.h"
#include "vadilanguage/translator/ValueEscapes.h"

namespace VadiLanguage::test {
namespace {

using VadiLanguage::TValueEscapes;
using VadiLanguage::TValueSection;
constexpr TValueSection Translations = TValueSection::Translations;
constexpr TValueSection Custom = TValueSection::Custom;

TEST(ValueEscapes, DecodeAsTheTranslatorsReadValues) {
  struct Row {
    TValueSection section;
    TValueEscapes escapes;
    const char* value;
    const char* text;
  };
  // Without escapes a backslash has no effect on what follows, so \~ in the first row becomes a
  // backslash and a tab. With them, pairs are taken from left to right: \\n\\\n is a backslash, an
  // n, a backslash and a line break.
  const Row rows[] = {
      {Translations, TValueEscapes::None, R"(a~b\n\~\\)", "a\tb\\n\\\t\\\\"},
      {Custom, TValueEscapes::None, R"(a~b\n)", R"(a~b\n)"},
      {Translations, TValueEscapes::Backslash, R"(two\nlines)", "two\nlines"},
      {Translations, TValueEscapes::Backslash, R"(\~/Pictures ~ \t)", "~/Pictures \t \t"},
      {Translations, TValueEscapes::Backslash, R"(C:\\new\\)", R"(C:\new\)"},
      // A backslash before anything else, or last, is itself; \\n is a backslash and an n.
      {Translations, TValueEscapes::Backslash, R"(\q\ \)", R"(\q\ \)"},
      {Translations, TValueEscapes::Backslash, R"(\\n\\\n)", "\\n\\\n"},
      {Custom, TValueEscapes::Backslash, R"({0}\n~\~)", "{0}\n~~"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    // DecodeValue rewrites its argument in place, so it gets a copy of the row's value.
    std::string value = row.value;
    VadiLanguage::DecodeValue(value, row.section, row.escapes);
    EXPECT_EQ(value, row.text);
  }
}

TEST(ValueEscapes, EncodeGivesWhatDecodeReadsBackOrNothing) {
  struct Row {
    TValueSection section;
    TValueEscapes escapes;
    const char* text;
    std::optional<std::string> value;
  };
  // nullopt means that the section and mode have no way to write the text. Without escapes a tilde
  // in Translations would be read back as a tab, and a line break does not fit in an entry of one
  // line. With Backslash a tab is written as ~ in Translations but as \t in Custom, where ~ is no
  // tab.
  const Row rows[] = {
      {Translations, TValueEscapes::None, "a\tb\\n", "a~b\\n"},
      {Translations, TValueEscapes::None, "~/Pictures", std::nullopt},
      {Translations, TValueEscapes::None, "two\nlines", std::nullopt},
      {Custom, TValueEscapes::None, "a~b\\n", "a~b\\n"},
      {Custom, TValueEscapes::None, "two\r\nlines", std::nullopt},
      {Translations, TValueEscapes::Backslash, "~/Pictures\ttwo\nlines C:\\new", "\\~/Pictures~two\\nlines C:\\\\new"},
      {Custom, TValueEscapes::Backslash, "~\t\r\n\r", "~\\t\\n\\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const std::optional<std::string> value = VadiLanguage::EncodeValue(row.text, row.section, row.escapes);
    EXPECT_EQ(value, row.value);
    if (!value) continue;
    std::string back = *value;
    VadiLanguage::DecodeValue(back, row.section, row.escapes);
    // The expected text gets the same line ends: CR LF is replaced as two characters and a lone CR
    // as one, so the last row's CR LF CR becomes two LF. The size test covers a CR that is the
    // last character.
    std::string text = row.text;
    // Every line end is read back as LF.
    for (size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at))
      text.replace(at, at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1, "\n");
    EXPECT_EQ(back, text);
  }
}

using EscapesTest = TranslatorTest;

TEST_F(EscapesTest, AFileThatOptsInWritesLineBreaksAndTildesEachFileByItsOwnWord) {
  TEventLog log;
  log.Listen(*Translator);
  // Makes the ResourceFile entry below apply plain.lng at once, while de.lng is still being
  // applied.
  Translator->SetAutoTranslate(true);
  // This file has no [Language] section, so its backslash and n stay two characters, while ~ is a
  // tab in it as in de.lng.
  const std::string plain = LanguageFile("plain.lng", "[Translations]\nfrmMain.Panel.Caption=eins\\nzwei ~\n");
  Translator->ApplyLanguageFile(LanguageFile("de.lng", "[Language]\nEscapes=Backslash\n[Translations]\n"
                                                       "frmMain.Caption=Zwei\\nZeilen\nfrmMain.btnClick.Caption=\\~/Bilder ~\n"
                                                       "frmMain.VadiLanguage1.ResourceFile=" + plain + "\n"));
  EXPECT_EQ(Form->Caption(), "Zwei\nZeilen");
  EXPECT_EQ(Button->Caption(), "~/Bilder \t");
  // Applied from inside the other: read by its own [Language].
  EXPECT_EQ(Panel->Caption(), "eins\\nzwei \t");
  // The event hears the text the property gets.
  EXPECT_NE(std::find(log.Lines.begin(), log.Lines.end(), "VadiLanguage1 translate frmMain.Caption 'Sample' -> 'Zwei\nZeilen'"),
            log.Lines.end());
}

TEST_F(EscapesTest, FreeTextsOfAFileThatOptsIn) {
  Translator->SetResourceFile(LanguageFile("de.lng", "[Language]\nEscapes=Backslash\n[Custom]\nMessageText=Zeile\\nzwei ~\n"
                                                     "Count={0}\\n{1}\nFiles[other]={0}\\tDateien\n"));
  EXPECT_EQ(Translator->ReadCustomText("MessageText", ""), "Zeile\nzwei ~");
  EXPECT_EQ(Translator->FormatCustomText("Count", "", 1, 2), "1\n2");
  // The count 3 picks Files[other]; {0} becomes 3 and the escape a tab.
  EXPECT_EQ(Translator->FormatPluralText("Files", 3, "", ""), "3\tDateien");
  // The mode goes with the file: after the change the same value keeps its backslash. The tilde is
  // plain in [Custom] either way.
  Translator->SetResourceFile(LanguageFile("plain.lng", "[Custom]\nMessageText=Zeile\\nzwei ~\n"));
  EXPECT_EQ(Translator->ReadCustomText("MessageText", ""), "Zeile\\nzwei ~");
}

}  // namespace
}  // namespace VadiLanguage::test
