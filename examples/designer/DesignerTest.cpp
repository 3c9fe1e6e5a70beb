// The Designer form through its four languages on Qt's offscreen platform, and the hostile language
// files of the translator's own tests applied to it. No test framework: each failed check prints
// what it saw, and the exit status counts them.

#include <QApplication>
#include <QFile>
#include <QFormLayout>
#include <QStatusBar>
#include <QTemporaryDir>
#include <exception>
#include <iostream>
#include <string>
#include <sys/stat.h>

#include "OrderWindow.h"

namespace {

int failures = 0;

// A mismatch is printed and counted but does not stop the run, so one run reports every failed
// check.
void Expect(const std::string& what, const QString& seen, const QString& expected) {
  if (seen == expected) return;
  std::cerr << what << ": '" << seen.toStdString() << "', not '" << expected.toStdString() << "'\n";
  ++failures;
}

// The texts a switch changes, in one line.
QString Texts(const OrderWindow& window) {
  // The status bar's message comes last, as field 10 counted from 0, so that section('|', 0, 9)
  // can compare the other ten texts without it.
  const Ui::OrderWindow& ui = window.ui;
  return QStringList{window.windowTitle(), ui.menuFile->title(), ui.actionNew->text(), ui.actionQuit->shortcut().toString(),
                     ui.tabWidget->tabText(0), ui.labelName->text(), ui.editName->placeholderText(),
                     ui.comboDelivery->itemText(2), ui.tableOrder->horizontalHeaderItem(1)->text(),
                     ui.buttonOrder->text(), window.statusBar()->currentMessage()}
      .join("|");
}

// Gives back the full path of the file. The QFile closes as it leaves the function, so the bytes
// are written out before the caller hands the path to the translator.
QString Write(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes) {
  QFile file(folder.filePath(name));
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  return file.fileName();
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // The language files are looked for beside the test program, so they must be there before it
  // runs.
  OrderWindow window(QCoreApplication::applicationDirPath());
  window.show();
  // Taken before any language is chosen: these are the texts as drawn, which the English check and
  // the checks after the hostile files compare with.
  const QString designed = Texts(window);

  QStringList menu;
  for (const QAction* action : window.ui.menuLanguage->actions()) menu << action->text();
  // The pseudo-languages are there when the build wrote them, which a package with lngtool does.
  const bool pseudo = QFile::exists(QCoreApplication::applicationDirPath() + "/pseudo.lng");
  Expect("the Language menu", menu.join("|"),
         pseudo ? "Deutsch|English|Pseudo (en-XA)|Pseudo, right to left (ar-XB)|Русский|العربية"
                : "Deutsch|English|Русский|العربية");
  if (pseudo) {
    window.chooseLanguage("en-XA");
    Expect("the pseudo-language's button", window.ui.buttonOrder->text(), "[Ƥŀȧƈḗ &ořḓḗř one ]");
    // What Qt parses is left as designed.
    Expect("the pseudo-language's shortcut", window.ui.actionQuit->shortcut().toString(), "Ctrl+Q");
    // Back to English, so that the checks below start from the same language whether or not the
    // pseudo-languages were built.
    window.chooseLanguage("en");
  }

  window.chooseLanguage("de");
  // The fields follow the order in Texts. The file changes the shortcut too, to Ctrl+B, and the
  // status line counts the table's three rows.
  Expect("German", Texts(window),
         "Beispiel: ein Designer-Formular in vier Sprachen|&Datei|&Neue Bestellung|Ctrl+B|Kunde|&Name:|Vor- und "
         "Nachname|Abholung im Geschäft|Menge|&Bestellen|3 Artikel in der Bestellung");
  // Alignments and directions are compared as decimal numbers because Expect takes only texts.
  Expect("German label alignment", QString::number(window.ui.formLayout->labelAlignment()),
         QString::number(Qt::AlignRight | Qt::AlignVCenter));
  window.ui.editName->setText("Anna");
  // click() runs placeOrder before it returns, so the message can be read on the next line without
  // an event loop.
  window.ui.buttonOrder->click();
  Expect("German message", window.statusBar()->currentMessage(), "Danke, Anna: Ihre Bestellung ist aufgegeben.");

  window.chooseLanguage("ru");
  // The shortcut must be Ctrl+Q again after German's Ctrl+B. The status line shows the plural form
  // Russian uses for 2 to 4, "3 товара", where 5 would need "товаров".
  Expect("Russian", Texts(window),
         "Пример: форма из Designer на четырёх языках|&Файл|&Новый заказ|Ctrl+Q|Покупатель|&Имя:|Имя и "
         "фамилия|Самовывоз из магазина|Количество|&Оформить заказ|3 товара в заказе");
  // Not named by the Russian file: as drawn again.
  Expect("Russian label alignment", QString::number(window.ui.formLayout->labelAlignment()),
         QString::number(QFormLayout().labelAlignment()));

  window.chooseLanguage("ar");
  Expect("Arabic direction", QString::number(window.layoutDirection()), QString::number(Qt::RightToLeft));
  // Arabic has its own plural form for 3 to 10, which the three rows of the table call for.
  Expect("Arabic status", window.statusBar()->currentMessage(), "3 أصناف في الطلب");
  Expect("Arabic items", window.ui.comboDelivery->itemText(0), "عادي");

  window.chooseLanguage("en");
  Expect("English direction", QString::number(window.layoutDirection()), QString::number(Qt::LeftToRight));
  // Every text must equal the snapshot, so anything left over from German, Russian or Arabic shows
  // up here.
  Expect("English", Texts(window), designed);

  // Hostile files: each is read, applied or refused with a message, and the window stays whole.
  const QTemporaryDir folder;
  std::string random(1 << 16, '\0');
  uint32_t seed = 13;
  // A linear congruential generator with a fixed seed, so each run tests the same 65,536 bytes.
  // The unsigned product wraps at 32 bits, and the shift drops the low bits, which repeat quickly
  // in such a generator. From seed 13 the first state is 1460808642, shifted 22290, whose low byte
  // is 0x12.
  for (char& byte : random) byte = static_cast<char>((seed = seed * 1103515245 + 12345) >> 16);
  const std::string longValue(1 << 20, 'x');
  const std::string dots(100000, '.');
  std::string manyKeys = "[Translations]\n";
  // A million well-formed keys for labels the form does not have; the one key with a real target
  // follows them all.
  for (int i = 0; i < 1000000; ++i) manyKeys += "OrderWindow.labelNone" + std::to_string(i) + ".text=x\n";
  manyKeys += "OrderWindow.windowTitle=Example: a Designer form in four languages\n";
  ::mkfifo(folder.filePath("fifo.lng").toLocal8Bit().constData(), 0600);
  struct Row {
    const char* what;
    QString file;
    // Compared with the whole message of the exception, so a change in the wording fails the check
    // as well.
    QString error;  // what applying it raises; empty for nothing
  };
  // The files are written while this array is built, before the first one is applied. The UTF-16
  // row passes its length, 8, because the bytes contain NULs and a plain C string would end after
  // the third. Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends,
  // so those two rows also check that the call returns at all.
  const Row rows[] = {
      {"empty file", Write(folder, "empty.lng", ""), ""},
      {"NUL bytes", Write(folder, "nul.lng", QByteArray(4096, '\0')), ""},
      {"random binary", Write(folder, "random.lng", QByteArray::fromStdString(random)), ""},
      {"a value of 1 MB", Write(folder, "long.lng", QByteArray::fromStdString("[Translations]\nOrderWindow.windowTitle=" + longValue)), ""},
      {"a key of 100 000 dots", Write(folder, "dots.lng", QByteArray::fromStdString("[Translations]\nOrderWindow" + dots + "text=x\n")), ""},
      {"1 000 000 keys, the last one real", Write(folder, "many.lng", QByteArray::fromStdString(manyKeys)), ""},
      {"UTF-16 LE", Write(folder, "utf16.lng", QByteArray("\xFF\xFE[\0T\0r\0", 8)), ""},
      {"a directory", folder.path(), ""},
      {"a FIFO with no writer", folder.filePath("fifo.lng"), ""},
      {"/dev/zero", "/dev/zero", ""},
      {"a missing file", folder.filePath("missing.lng"), ""},
      {"an integer property given a word", Write(folder, "int.lng", "[Translations]\nOrderWindow.labelName.indent=many\n"),
       "'many' is not a valid int value"},
      {"an alignment that is none", Write(folder, "align.lng", "[Translations]\nOrderWindow.formLayout.labelAlignment=Qt::AlignMiddle\n"),
       "'Qt::AlignMiddle' is not a valid Qt::Alignment value"},
      {"a shortcut that is none", Write(folder, "keys.lng", "[Translations]\nOrderWindow.actionQuit.shortcut=Ctrl+Banana\n"),
       "'Ctrl+Banana' is not a valid QKeySequence value"},
      {"a font from a text", Write(folder, "font.lng", "[Translations]\nOrderWindow.labelName.font=Sans\n"),
       "'Sans' is not a valid QFont value"},
      {"a window's object name with a dot", Write(folder, "dotted.lng", "[Translations]\nOrder.Window.windowTitle=x\n"), ""},
  };
  for (const Row& row : rows) {
    QString error;
    try {
      // Called on the translator itself instead of through the menu, whose handler would catch the
      // exception and leave nothing here to compare.
      window.translator().applyLanguageFile(row.file);
    } catch (const std::exception& caught) {
      error = QString::fromUtf8(caught.what());
    }
    Expect(row.what, error, row.error);
    // Only the rows that raise nothing get English applied again. After a row that raises, the
    // window must already show the English texts, which proves that the failed file left none of
    // them changed.
    if (row.error.isEmpty()) window.translator().applyLanguageFile(QCoreApplication::applicationDirPath() + "/english.lng");
    // Fields 0 to 9 only: the status message is left out of this comparison.
    Expect(std::string(row.what) + ", then English", Texts(window).section('|', 0, 9), designed.section('|', 0, 9));
  }

  // A pack that would change what the form does: under the translator's default policy each such
  // entry is skipped and reported, and the texts around them are written.
  QStringList refused;
  // The handler keeps a reference to the list and records the property of each refused entry, in
  // the order in which they are reported.
  const auto connection = QObject::connect(&window.translator(), &VadiLanguage::WidgetTranslator::entryRefused,
                                           [&](QObject*, const QString& property, const QString&) { refused << property; });
  // Five entries that must be refused, one of them a label text carrying a link, and then a plain
  // text that must still be written.
  window.translator().applyLanguageFile(Write(folder, "pack.lng",
                                              "[Translations]\n"
                                              "OrderWindow.checkNews.checked=true\n"
                                              "OrderWindow.buttonOrder.enabled=false\n"
                                              "OrderWindow.editEmail.echoMode=Password\n"
                                              "OrderWindow.labelName.styleSheet=background-image: url(/etc/passwd)\n"
                                              "OrderWindow.labelName.text=<a href=\"file:///etc/passwd\">&Name:</a>\n"
                                              "OrderWindow.labelEmail.text=E-&Mail:\n"));
  // The list is destroyed before the window and its translator, so the handler must not stay
  // connected to it.
  QObject::disconnect(connection);
  Expect("the refused entries", refused.join("|"), "checked|enabled|echoMode|styleSheet|text");
  // Expected are an unchecked box, an enabled button, echo mode 0 (Normal), an empty style sheet
  // and the old name label; only the e-mail label has its new text.
  Expect("their properties", QStringList{QString::number(window.ui.checkNews->isChecked()), QString::number(window.ui.buttonOrder->isEnabled()),
                                         QString::number(window.ui.editEmail->echoMode()), window.ui.labelName->styleSheet(),
                                         window.ui.labelName->text(), window.ui.labelEmail->text()}.join("|"),
         "0|1|0||&Name:|E-&Mail:");
  if (failures == 0) std::cout << "all checks passed\n";
  // Any number of failures gives exit status 1.
  return failures == 0 ? 0 : 1;
}
