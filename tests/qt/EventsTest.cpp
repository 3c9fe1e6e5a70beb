/*
 * Checks the signals raised while a file is applied and what slots may do in them, then files that
 * start other files, layout direction, restoring and watching. A file raises beforeTranslation,
 * then translate for each value, which a slot may replace before it is converted and written, and
 * at the end afterTranslation. A value that does not convert breaks off the file with an error and
 * without the last signal; for a watched file the error arrives as translationFailed. Tests whose
 * slots destroy the window or translator call SetUp again to go on with new ones.
 */
#include <QEventLoop>
#include <QTimer>
#include <vector>

#include "QtFixture.h"
#include "vadilanguage/translator/VadiLang.h"

namespace VadiLanguage::test {
namespace {

using EventsTest = QtTranslatorTest;
using VadiLanguage::WidgetTranslator;

TEST_F(EventsTest, SignalsAroundAFileAndForEachValueWhichASlotMayChange) {
  std::vector<std::string> heard;
  QObject::connect(Translator.get(), &WidgetTranslator::beforeTranslation, [&] { heard.push_back("before"); });
  QObject::connect(Translator.get(), &WidgetTranslator::afterTranslation, [&] { heard.push_back("after"); });
  // newValue is a reference and the slot runs directly, so what it assigns is what the translator
  // goes on to write.
  QObject::connect(Translator.get(), &WidgetTranslator::translate,
                   [&](QObject* object, const QString& property, const QString& oldValue, QString& newValue) {
                     heard.push_back((object->objectName() + "." + property + ":" + oldValue + ">" + newValue).toStdString());
                     // The signal passes the property as the file spells it, "Indent" for example,
                     // so this comparison is for the exact spelling "text".
                     if (property == "text") newValue = newValue.toUpper();
                   });
  Apply("MainWindow.labelName.text=name~x\nMainWindow.labelName.Indent=4\nMainWindow.labelName.nothing=1\n"
        "MainWindow.labelNone.text=x\nMainWindow.comboColour.Items=Rot|Grün\n");
  // The "~" of the file reaches the slot as a tab already. A property the label lacks is still
  // announced, while an entry whose object does not exist, labelNone, is not. The old value of
  // Indent is empty although the label has one.
  const std::vector<std::string> expected = {
      "before", "labelName.text:Name:>name\tx", "labelName.Indent:>4", "labelName.nothing:>1",
      "comboColour.Items:Red|Green|Blue>Rot|Grün", "after"};
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(Label->text(), "NAME\tX");
  EXPECT_EQ(Label->indent(), 4);
}

TEST_F(EventsTest, AValueChangedByASlotIsConvertedAsTheFilesWouldBe) {
  QObject::connect(Translator.get(), &WidgetTranslator::translate,
                   [](QObject*, const QString&, const QString&, QString& newValue) { newValue = "many"; });
  // The 4 in the file is valid; the error speaks of the slot's "many", so conversion comes after
  // the signal.
  EXPECT_EQ(ApplyError("MainWindow.labelName.indent=4\n"), "'many' is not a valid int value");
  // -1 is QLabel's own default, so nothing was written.
  EXPECT_EQ(Label->indent(), -1);
}

TEST_F(EventsTest, AFailedFileRaisesNoAfterTranslation) {
  int after = 0;
  QObject::connect(Translator.get(), &WidgetTranslator::afterTranslation, [&] { ++after; });
  EXPECT_NE(ApplyError("MainWindow.labelName.indent=x\n"), "");
  EXPECT_EQ(after, 0);
}

TEST_F(EventsTest, ResourceFileAppliedAtOnceWithAutoTranslate) {
  const QString file = Write("de.lng", "[Translations]\nMainWindow.windowTitle=Beispiel\n");
  Translator->setResourceFile(file);
  // Without autoTranslate the setter only stores the path, so the title is still the designed one.
  EXPECT_EQ(Window->windowTitle(), "Sample");
  // Cleared so that the call after setAutoTranslate brings a path that differs from the stored
  // one.
  Translator->setResourceFile("");
  Translator->setAutoTranslate(true);
  Translator->setResourceFile(file);
  EXPECT_EQ(Window->windowTitle(), "Beispiel");
  EXPECT_EQ(Translator->property("resourceFile").toString(), file);
}

TEST_F(EventsTest, FilesThatSetResourceFileInACycleStop) {
  Translator->setPropertyPolicy(WidgetTranslator::PropertyPolicy::AnyProperty);  // resourceFile is behaviour
  Translator->setObjectName("translator");
  // As a named child of the window the translator can be reached by the path
  // MainWindow.translator, so a file can set its properties.
  Translator->setParent(Window.get());
  const QString a = Folder.filePath("a.lng");
  const QString b = Folder.filePath("b.lng");
  Write("a.lng", "[Translations]\nMainWindow.translator.resourceFile=" + b.toStdString() + "\n");
  Write("b.lng", "[Translations]\nMainWindow.translator.resourceFile=" + a.toStdString() + "\n");
  // Makes a file that sets resourceFile apply the named file at once, inside the application of
  // the first.
  Translator->setAutoTranslate(true);
  try {
    Translator->setResourceFile(a);
    ADD_FAILURE() << "no error";
  } catch (const ETranslationError& error) {
    // a and b take turns: the first a is inside none, the b after it inside one, and so on. The
    // ninth application would be inside eight others and is refused.
    EXPECT_NE(std::string(error.what()).find("would be applied inside 8 others"), std::string::npos) << error.what();
  }
  // The fixture's pointer owns the translator; left as a child, it would be deleted by the window
  // as well.
  Translator->setParent(nullptr);
}

TEST_F(EventsTest, AChainOfFilesTooDeepIsNoCycle) {
  Translator->setPropertyPolicy(WidgetTranslator::PropertyPolicy::AnyProperty);  // resourceFile is behaviour
  Translator->setObjectName("translator");
  Translator->setParent(Window.get());
  // f0 names f1 as resourceFile, f1 names f2, ... up to f9, which names none.
  for (int i = 0; i < 10; ++i)
    Write("f" + QString::number(i) + ".lng",
          "[Translations]\nMainWindow.windowTitle=f" + std::to_string(i) + "\n" +
              (i < 9 ? "MainWindow.translator.resourceFile=" + Folder.filePath("f" + QString::number(i + 1) + ".lng").toStdString() + "\n"
                     : ""));
  Translator->setAutoTranslate(true);
  // Stays empty if nothing is thrown, and the comparison below then fails.
  std::string message;
  try {
    Translator->setResourceFile(Folder.filePath("f0.lng"));
  } catch (const ETranslationError& error) {
    message = error.what();
  }
  // f0 to f7 are the eight files allowed. Each writes its title before it names the next, so the
  // title of f7 stands when f8 is refused.
  EXPECT_EQ(Window->windowTitle(), "f7");
  EXPECT_EQ(message, "Language file '" + Folder.filePath("f8.lng").toStdString() +
                         "' would be applied inside 8 others, the first of them '" +
                         Folder.filePath("f0.lng").toStdString() +
                         "': language files that set resourceFile may be applied at most 8 deep");
  Translator->setParent(nullptr);
}

TEST_F(EventsTest, ASlotMayDestroyTheWindowOrTheTranslatorMidFile) {
  // The window goes at the first value: the file goes on without it.
  QObject::connect(Translator.get(), &WidgetTranslator::translate,
                   [this](QObject*, const QString&, const QString&, QString&) { Window.reset(); });
  int after = 0;
  // The translator outlives the window here, so the file still ends with its signal, exactly once.
  QObject::connect(Translator.get(), &WidgetTranslator::afterTranslation, [&] { ++after; });
  Apply("MainWindow.labelName.text=a\nMainWindow.editName.text=b\nMainWindow.windowTitle=c\n");
  EXPECT_EQ(Window, nullptr);
  EXPECT_EQ(after, 1);

  // The translator itself, a child of the window, goes with the window: nothing more is done.
  SetUp();
  // A child of the window, so the reset in the slot deletes it in the middle of applyLanguageFile.
  // The pointer must not be used after that call.
  auto* owned = new WidgetTranslator(Window.get());
  owned->setWindows({Window.get()});
  QObject::connect(owned, &WidgetTranslator::translate,
                   [this](QObject*, const QString&, const QString&, QString&) { Window.reset(); });
  owned->applyLanguageFile(Write("b.lng", "[Translations]\nMainWindow.labelName.text=a\nMainWindow.windowTitle=c\n"));
  EXPECT_EQ(Window, nullptr);

  // From a signal the setter emits: the translator goes, the window stays as the file left it.
  SetUp();
  // textChanged is emitted from inside the setter, so the translator is deleted while it is still
  // writing the value.
  QObject::connect(Edit, &QLineEdit::textChanged, [this] { Translator.reset(); });
  Apply("MainWindow.editName.text=gone\nMainWindow.windowTitle=after\n");
  EXPECT_EQ(Translator, nullptr);
  EXPECT_EQ(Edit->text(), "gone");
  // The text was written before the translator went, but the entry after it was not applied.
  EXPECT_EQ(Window->windowTitle(), "Sample");

  // From beforeTranslation.
  SetUp();
  owned = new WidgetTranslator(Window.get());
  // Window and translator both go before the first entry is applied; the call must still return.
  QObject::connect(owned, &WidgetTranslator::beforeTranslation, [this] { Window.reset(); });
  owned->applyLanguageFile(Write("c.lng", "[Translations]\nMainWindow.windowTitle=c\n"));
  EXPECT_EQ(Window, nullptr);
}

TEST_F(EventsTest, AFileAppliedFromTheWindowsOwnSignalThatDestroysIt) {
  QObject::connect(Button, &QPushButton::clicked, [this] {
    Translator->applyLanguageFile(Write("d.lng", "[Translations]\nMainWindow.buttonOk.text=Go\nMainWindow.windowTitle=x\n"));
  });
  QObject::connect(Translator.get(), &WidgetTranslator::translate,
                   [this](QObject* object, const QString&, const QString&, QString&) {
                     // The window is handed to deleteLater because its button is still inside
                     // clicked. The test for Button also keeps the later windowTitle entry from
                     // calling release on a pointer that is already empty.
                     if (object == Button) Window.release()->deleteLater();
                   });
  // Taken before the click, as Window is empty afterwards; it turns null when the window is really
  // deleted.
  const QPointer<QMainWindow> window(Window.get());
  Button->click();
  // Deleted later, as Qt wants a window that is inside one of its signals: the file went on.
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "x");
  // No event loop runs here, so the pending deletion has to be delivered by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window, nullptr);
  Translator->applyLanguageFile(Folder.filePath("d.lng"));  // names no window there is now
}

TEST_F(EventsTest, RightToLeftFromTheLanguageSection) {
  struct Row {
    const char* file;
    Qt::LayoutDirection direction;
  };
  // The order matters, since each row starts from the direction the row before it left: "Sideways"
  // keeps right to left only because the first row set it, and the row with Code alone then goes
  // back to left to right.
  const Row rows[] = {
      {"[Language]\nDirection=RightToLeft\n", Qt::RightToLeft},
      {"[Language]\nDirection=Sideways\n", Qt::RightToLeft},  // not known: as it was
      {"[Language]\nCode=de\n", Qt::LeftToRight},              // none named after right to left
      {"[Language]\nDirection=rightToLeft\n", Qt::RightToLeft},
      {"[Language]\nDirection=LeftToRight\n", Qt::LeftToRight},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    Translator->applyLanguageFile(Write("dir.lng", row.file));
    EXPECT_EQ(Window->layoutDirection(), row.direction);
    EXPECT_EQ(Translator->layoutDirection(), row.direction);
  }
  // Serving the application's windows, the application's direction, which new windows follow.
  WidgetTranslator translator;
  translator.applyLanguageFile(Write("rtl.lng", "[Language]\nDirection=RightToLeft\n"));
  EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
  QWidget later;
  EXPECT_EQ(later.layoutDirection(), Qt::RightToLeft);
  // The direction is application-wide, so this also returns it to left to right for whatever runs
  // next.
  translator.applyLanguageFile(Write("ltr.lng", "[Language]\n"));
  EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
}

TEST_F(EventsTest, RestoreDesignedWritesBackWhatALaterFileDoesNotName) {
  // Turned on before the first file, while the widgets still hold their designed values.
  Translator->setRestoreDesigned(true);
  Apply("MainWindow.labelName.text=Name (de)\nMainWindow.comboColour.Items=Rot|Grün|Blau\n"
        "MainWindow.labelName.alignment=AlignRight\nMainWindow.tabs.TabText1=Mehr\n");
  std::vector<std::string> heard;
  // Connected after the first file, so that only what the second one causes is heard.
  QObject::connect(Translator.get(), &WidgetTranslator::translate,
                   [&](QObject* object, const QString& property, const QString& oldValue, QString& newValue) {
                     heard.push_back((object->objectName() + "." + property + ":" + oldValue + ">" + newValue).toStdString());
                   });
  Apply("MainWindow.labelName.text=Name (fr)\n");
  EXPECT_EQ(Label->text(), "Name (fr)");
  EXPECT_EQ(Combo->itemText(0), "Red");
  EXPECT_EQ(Combo->itemText(2), "Blue");
  // Qt gives AlignLeading the same value as AlignLeft, so this agrees with the
  // "AlignLeading|AlignVCenter" expected below.
  EXPECT_EQ(Label->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
  EXPECT_EQ(Tabs->tabText(1), "More");
  // What the new file does not name is written back first, in the order of the first file, and
  // raises translate too. The label's text is named again, so it goes straight from the German to
  // the French value.
  const std::vector<std::string> expected = {"comboColour.Items:Rot|Grün|Blau>Red|Green|Blue",
                                             "labelName.alignment:>AlignLeading|AlignVCenter", "tabs.TabText1:Mehr>More",
                                             "labelName.text:Name (de)>Name (fr)"};
  EXPECT_EQ(heard, expected);
  // An object destroyed meanwhile is forgotten.
  delete Combo;
  Apply("MainWindow.comboColour.Items=x\n");
  Apply("MainWindow.windowTitle=x\n");
  // Neither of the last two files names the label's text, so "Name (fr)" has given way to the
  // designed text.
  EXPECT_EQ(Label->text(), "Name:");
}

TEST_F(EventsTest, AWatchedFileIsAppliedAgainWhenItChanges) {
  const QString file = Write("watched.lng", "[Translations]\nMainWindow.windowTitle=one\n");
  Translator->setResourceFile(file);
  Translator->setWatchFile(true);
  Translator->applyLanguageFile();
  EXPECT_EQ(Window->windowTitle(), "one");
  QEventLoop loop;
  QObject::connect(Translator.get(), &WidgetTranslator::afterTranslation, &loop, &QEventLoop::quit);
  QObject::connect(Translator.get(), &WidgetTranslator::translationFailed, &loop, &QEventLoop::quit);
  // One timer covers both waits below, counted from here.
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  QString failure;
  // Connected after the slot that quits the loop, yet it still runs: quit only asks the loop to
  // end, and the slots of one signal all run before exec returns.
  QObject::connect(Translator.get(), &WidgetTranslator::translationFailed, [&](const QString& message) { failure = message; });
  Write("watched.lng", "[Translations]\nMainWindow.windowTitle=two and longer\n");
  loop.exec();
  EXPECT_EQ(Window->windowTitle(), "two and longer");

  // The file is applied from the event loop, where no caller could catch an error, so the failure
  // has to come as a signal.
  Write("watched.lng", "[Translations]\nMainWindow.labelName.indent=wide and longer\n");
  loop.exec();
  EXPECT_EQ(failure, "'wide and longer' is not a valid int value");
}

}  // namespace
}  // namespace VadiLanguage::test
