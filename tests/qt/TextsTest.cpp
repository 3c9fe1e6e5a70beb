/*
 * Checks the free texts of a language file's Custom section: fetched plain, with arguments filled
 * in, or by the plural form the file's language wants for a count. Each test writes a file, makes
 * it current with setResourceFile or applyLanguageFile and then asks for texts, with a default to
 * fall back on. Problems with a text come through the messageError signal and not as an exception,
 * so a slot collects them for comparison.
 */
#include "QtFixture.h"

namespace VadiLanguage::test {
namespace {

using TextsTest = QtTranslatorTest;
using VadiLanguage::WidgetTranslator;

TEST_F(TextsTest, FreeTextsPlainFormattedAndByPluralForm) {
  Translator->setResourceFile(Write("ru.lng",
                                    "[Language]\nCode=ru\nName=Русский\n[Custom]\nHello=Привет\n"
                                    "Copied={0} файлов скопировано в {1}\nFiles[one]={0} файл\nFiles[few]={0} файла\n"
                                    "Files[many]={0} файлов\nBroken=Сломано {0\n"));
  EXPECT_EQ(Translator->languageCode(), "ru");
  EXPECT_EQ(Translator->languageName(), "Русский");
  EXPECT_EQ(Translator->customText("Hello", "Hello"), "Привет");
  EXPECT_EQ(Translator->customText("Missing", "Default"), "Default");
  EXPECT_EQ(Translator->formatCustomText("Copied", "{0} files copied to {1}", {3, QString("/tmp")}),
            "3 файлов скопировано в /tmp");
  struct Row {
    qint64 count;
    const char* text;
  };
  // Russian picks the form by the last digits: 1 and 21 take one, 3 takes few, 5 takes many.
  for (const Row& row : {Row{1, "1 файл"}, Row{3, "3 файла"}, Row{5, "5 файлов"}, Row{21, "21 файл"}}) {
    SCOPED_TRACE(row.count);
    EXPECT_EQ(Translator->formatPluralText("Files", row.count, "{0} file", "{0} files").toStdString(), row.text);
  }
  // pluralText only picks the form, here few for 2, and leaves {0} unfilled.
  EXPECT_EQ(Translator->pluralText("Files", 2, "one", "other"), "{0} файла");

  QStringList problems;
  QObject::connect(Translator.get(), &WidgetTranslator::messageError,
                   [&](const QString& ident, const QString& text, const QString&) { problems << ident + ":" + text; });
  // The brace in the file's text is not closed, so the default is formatted instead, and the
  // signal carries the file's own text.
  EXPECT_EQ(Translator->formatCustomText("Broken", "Broken {0}", {1.5}), "Broken 1.5");
  EXPECT_EQ(problems, QStringList{"Broken:Сломано {0"});
}

TEST_F(TextsTest, AWidthBeyondTheLimitShowsTheDefaultAndIsHeardOf) {
  // The width stands in the first text itself and comes from argument 1 in the second, and the
  // third has a precision instead. In each case the default is shown, and the problem names the
  // value and the limit of 1000.
  Translator->setResourceFile(Write("w.lng", "[Custom]\nWide={0:>2000000000}\nGiven={0:>{1}}\n"
                                             "Files[other]={0:.2000000000f} files\n"));
  QStringList problems;
  QObject::connect(Translator.get(), &WidgetTranslator::messageError,
                   [&](const QString& ident, const QString&, const QString& problem) { problems << ident + ": " + problem; });
  EXPECT_EQ(Translator->formatCustomText("Wide", "default {0}", {42}), "default 42");
  EXPECT_EQ(Translator->formatCustomText("Given", "default {0}", {42, 2'000'000'000}), "default 42");
  EXPECT_EQ(Translator->formatPluralText("Files", 2, "{0} file", "{0} files"), "2 files");
  EXPECT_EQ(problems, (QStringList{"Wide: a width of 2000000000 is beyond the limit of 1000",
                                   "Given: a width of 2000000000 (argument 1) is beyond the limit of 1000",
                                   "Files: a precision of 2000000000 is beyond the limit of 1000"}));
}

TEST_F(TextsTest, AFileWithoutLanguageSectionNamesNone) {
  Translator->setResourceFile(Write("plain.lng", "[Custom]\nA=B\n"));
  EXPECT_EQ(Translator->languageCode(), "");
  EXPECT_EQ(Translator->languageName(), "");
  // The file has neither a language code nor a Files entry, so the count of 1 picks the singular
  // default.
  EXPECT_EQ(Translator->formatPluralText("Files", 1, "{0} file", "{0} files"), "1 file");
}

TEST_F(TextsTest, AFileAppliedByNameIsTheCurrentLanguageForTextsAndDirectionAlike) {
  const QString english = Write("en.lng", "[Language]\nCode=en\n[Custom]\nFiles[one]={0} file\nFiles[other]={0} files\n");
  const QString arabic = Write("ar.lng", "[Language]\nCode=ar\nDirection=RightToLeft\n[Translations]\n"
                                         "MainWindow.windowTitle=عينة\n[Custom]\nFiles[few]={0} ملفات\n"
                                         "Files[other]={0} ملف\n");
  // Set before the slots are connected, so the changes and runs counted below do not include it.
  Translator->setResourceFile(english);
  // With this on, a change of file is applied by itself, so the explicit call below could apply it
  // twice.
  Translator->setAutoTranslate(true);
  QStringList changed;
  int applied = 0;
  QObject::connect(Translator.get(), &WidgetTranslator::resourceFileChanged, [&](const QString& file) { changed << file; });
  QObject::connect(Translator.get(), &WidgetTranslator::beforeTranslation, [&] { ++applied; });

  Translator->applyLanguageFile(arabic);
  EXPECT_EQ(Translator->resourceFile(), arabic);
  EXPECT_EQ(changed, QStringList{arabic});
  EXPECT_EQ(applied, 1);  // once, although autoTranslate is on
  EXPECT_EQ(Window->windowTitle(), "عينة");
  EXPECT_EQ(Translator->languageCode(), "ar");
  EXPECT_EQ(Translator->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(Translator->formatPluralText("Files", 3, "{0} file", "{0} files"), "3 ملفات");  // Arabic's few

  Translator->applyLanguageFile(arabic);  // the current file again: applied, nothing changed
  EXPECT_EQ(changed, QStringList{arabic});
  EXPECT_EQ(applied, 2);
  Translator->applyLanguageFile(english);
  // The English file gives no direction, so the Arabic one must not linger.
  EXPECT_EQ(Translator->layoutDirection(), Qt::LeftToRight);
  // The empty defaults make sure the text comes from the file, where 3 takes the form other.
  EXPECT_EQ(Translator->formatPluralText("Files", 3, "", ""), "3 files");
}

}  // namespace
}  // namespace VadiLanguage::test
