/*
 * Tests what applying a language file does to a form: the before event, the entries in turn, then
 * the after event. Each test writes small files through LanguageFile, starts an application, and
 * reads the result from the fixture's components and often from an event log. An application
 * starts either by a direct ApplyLanguageFile call or by writing ResourceFile, which applies the
 * file only when AutoTranslate is on, the name changes and nothing is being loaded. An entry may
 * itself write ResourceFile, so one application can run inside another, up to a fixed depth.
 */
#include <gtest/gtest.h>

#include "TranslatorFixture.h"
#include "vadilanguage/core/Exceptions.h"

namespace VadiLanguage::test {
namespace {

using ApplyLanguageFileTest = TranslatorTest;

TEST_F(ApplyLanguageFileTest, AppliesEveryEntryBetweenTheEvents) {
  TEventLog log;
  // The log has to listen before the file is applied, or the "before" line would be missing from
  // the exact comparison below.
  log.Listen(*Translator);
  const std::string file = LanguageFile("german.lng",
                                        "[Translations]\n"
                                        "frmMain.Caption=Beispiel\n"
                                        "frmMain.btnClick.Caption=Klicken\n"
                                        "FRMMAIN.CAPTION=Zweimal\n"  // one name, applied once
                                        "frmMain.Child.Caption=\n"  // empty: not applied
                                        "[Custom]\nMessageText=Hallo\n");
  Translator->ApplyLanguageFile(file);
  // Comparing the whole list also proves what is absent: the repeated caption and the empty Child
  // entry raise no translate event. The repeated name keeps the place and value of its first
  // entry, so the caption becomes "Beispiel" and not "Zweimal".
  const std::vector<std::string> expected = {
      "VadiLanguage1 before",
      "VadiLanguage1 translate frmMain.CAPTION 'Sample' -> 'Beispiel'",  // spelled as last listed
      "VadiLanguage1 translate btnClick.Caption 'Click button' -> 'Klicken'",
      "VadiLanguage1 after",
  };
  EXPECT_EQ(log.Lines, expected);
  EXPECT_EQ(Form->Caption(), "Beispiel");
  EXPECT_EQ(Button->Caption(), "Klicken");
  EXPECT_EQ(Child->Caption(), "Child");
  EXPECT_EQ(Translator->ResourceFile(), "");  // the call names its file; the property stays
}

TEST_F(ApplyLanguageFileTest, AnEntryAfterARenameFindsTheComponentsAsTheyAreThen) {
  // Entries in a row share their leading segments, which are looked up once while no component is
  // renamed, moved or freed: each rename here must be seen by the entries after it.
  const std::string file = LanguageFile("renames.lng",
                                        "[Translations]\n"
                                        "frmMain.btnClick.Name=btnOld\n"
                                        "frmMain.btnClick.Caption=Lost\n"  // no btnClick any more
                                        "frmMain.btnOld.Caption=Old\n"
                                        "frmMain.Panel.Name=btnClick\n"
                                        "frmMain.btnClick .Caption=New\n");  // the panel now
  // Traced: the button becomes btnOld, so the "Lost" entry finds nothing and is passed over
  // without an error. "Old" then reaches the button under its new name. Once the panel has taken
  // the name btnClick, the last entry finds the panel, although a space stands before its dot.
  Translator->ApplyLanguageFile(file);
  EXPECT_EQ(Button->Name(), "btnOld");
  EXPECT_EQ(Button->Caption(), "Old");
  EXPECT_EQ(Panel->Name(), "btnClick");
  EXPECT_EQ(Panel->Caption(), "New");
}

TEST_F(ApplyLanguageFileTest, FilesWithoutTranslationsRaiseBothEventsAndChangeNothing) {
  const std::string files[] = {
      LanguageFile("custom.lng", "[Custom]\nMessageText=x\n"),
      Files.Path("missing.lng"),
      Files.Path(""),  // a directory
  };
  // A file that lacks the section, one that does not exist and a directory behave alike: no error,
  // both events, no entry. The fresh log in each round keeps the two expected lines free of those
  // from the round before.
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    TEventLog log;
    log.Listen(*Translator);
    Translator->ApplyLanguageFile(file);
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"VadiLanguage1 before", "VadiLanguage1 after"}));
    EXPECT_EQ(Form->Caption(), "Sample");
  }
}

// An application is not undone when an entry fails. The entries before it stay applied, those
// after it are not reached, and the after event is not raised, so a handler cannot count on
// getting one "after" for each "before".
TEST_F(ApplyLanguageFileTest, AFailingEntryStopsTheFile) {
  TEventLog log;
  log.Listen(*Translator);
  const std::string file = LanguageFile("bad.lng",
                                        "[Translations]\n"
                                        "frmMain.Caption=Before\n"
                                        "frmMain.btnClick.Width=clRed\n"
                                        "frmMain.Child.Caption=After\n");
  try {
    Translator->ApplyLanguageFile(file);
    // FAIL returns from the test, so the checks below run only when the expected error was caught.
    FAIL() << "no error raised";
  } catch (const EConvertError& error) {
    EXPECT_STREQ(error.what(), "'clRed' is not a valid integer value");
  }
  EXPECT_EQ(Form->Caption(), "Before");
  EXPECT_EQ(Child->Caption(), "Child");
  // The three lines are "before", the caption and the width. The width is logged although its
  // conversion fails, because the translate event comes before the value is written. ASSERT stops
  // here on a wrong size, so back() is not called on an empty list.
  ASSERT_EQ(log.Lines.size(), 3u);
  EXPECT_EQ(log.Lines.back(), "VadiLanguage1 translate btnClick.Width '' -> 'clRed'");  // no "after"
}

// An empty name is resolved after the before event, so a handler can still choose the file by
// setting ResourceFile. A name that is passed in is fixed before the event runs.
TEST_F(ApplyLanguageFileTest, AnEmptyNameMeansResourceFileAsTheFirstEventLeavesIt) {
  const std::string first = LanguageFile("first.lng", "[Translations]\nfrmMain.Caption=First\n");
  const std::string second = LanguageFile("second.lng", "[Translations]\nfrmMain.Caption=Second\n");
  Translator->SetResourceFile(first);
  Translator->ApplyLanguageFile("");
  EXPECT_EQ(Form->Caption(), "First");

  // Changes ResourceFile from the first event.
  struct TSwitcher : TObject {
    std::string Next;
    // Not owned; it must be set before the event is raised, since Before uses it unchecked.
    TVadiLanguage* Translator = nullptr;
    void Before(TObject*) { Translator->SetResourceFile(Next); }
  } switcher;
  switcher.Next = second;
  switcher.Translator = Translator;
  // The handler is bound to the address of the local switcher, which therefore has to outlive each
  // application that can raise the event. AutoTranslate is off here, so Before only stores the
  // name and starts no second application.
  Translator->SetOnBeforeTranslation(TNotifyEvent::Of<&TSwitcher::Before>(&switcher));
  Translator->ApplyLanguageFile("");
  EXPECT_EQ(Form->Caption(), "Second");

  // A name given is the file applied, even when it is ResourceFile itself and the event changes it.
  switcher.Next = first;
  // ResourceFile is "second" when the argument is read, and the event then sets it to "first". The
  // caption stays "Second" while the property ends as "first", which shows that the two are
  // independent.
  Translator->ApplyLanguageFile(Translator->ResourceFile());
  EXPECT_EQ(Form->Caption(), "Second");
  EXPECT_EQ(Translator->ResourceFile(), first);
}

TEST_F(ApplyLanguageFileTest, AutoTranslateAppliesEachNewName) {
  int applied = 0;
  struct TCounter : TObject {
    int* Count;
    void After(TObject*) { ++*Count; }
  } counter;
  counter.Count = &applied;
  // The after event comes once per completed application, so counting it counts applications,
  // including those of files that do not exist.
  Translator->SetOnAfterTranslation(TNotifyEvent::Of<&TCounter::After>(&counter));
  const std::string file = LanguageFile("auto.lng", "[Translations]\nfrmMain.Caption=Auto\n");

  Translator->SetResourceFile(file);  // AutoTranslate off: only stores the name
  EXPECT_EQ(applied, 0);
  EXPECT_EQ(Form->Caption(), "Sample");

  // Clearing the name makes the next write of the same file a change. Without this the write below
  // would be skipped as a repeat.
  Translator->SetResourceFile("");
  Translator->SetAutoTranslate(true);  // writing the flag alone never translates
  EXPECT_EQ(applied, 0);
  Translator->SetResourceFile(file);
  Translator->SetResourceFile(file);  // the same name again: not applied again
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(Form->Caption(), "Auto");

  // Names are compared with regard to letter case, so AUTO.LNG counts as new and is applied. The
  // missing file still raises the after event, which brings the count to 2.
  const std::string sameInOtherCase = Files.Path("AUTO.LNG");
  Translator->SetResourceFile(sameInOtherCase);  // another name (and here no such file)
  EXPECT_EQ(applied, 2);
}

TEST_F(ApplyLanguageFileTest, NothingTranslatesWhileOrAfterLoading) {
  const std::string file = LanguageFile("stored.lng", "[Translations]\nfrmMain.Caption=Stored\n");
  // Between BeginLoading and EndLoading the properties are only stored, even with AutoTranslate
  // already on. Finishing the load does not catch up on the translation either.
  Translator->BeginLoading();
  Translator->SetAutoTranslate(true);
  Translator->SetResourceFile(file);
  Translator->Loaded();
  Translator->EndLoading();
  EXPECT_EQ(Form->Caption(), "Sample");

  Translator->SetResourceFile(file);  // the same name: still nothing
  EXPECT_EQ(Form->Caption(), "Sample");
  // A direct call depends neither on AutoTranslate nor on a change of name, so it applies the
  // stored file that the writes above left alone.
  Translator->ApplyLanguageFile("");
  EXPECT_EQ(Form->Caption(), "Stored");
}

TEST_F(ApplyLanguageFileTest, AutoTranslateFailureReachesTheWriterAndKeepsTheName) {
  const std::string file = LanguageFile("fails.lng", "[Translations]\nfrmMain.btnClick.Width=wide\n");
  Translator->SetAutoTranslate(true);
  // The new name is stored before the file is applied, so it survives the error. Writing it again
  // is then no change and does not run into the bad entry a second time.
  EXPECT_THROW(Translator->SetResourceFile(file), EConvertError);
  EXPECT_EQ(Translator->ResourceFile(), file);
  EXPECT_NO_THROW(Translator->SetResourceFile(file));  // no retry
}

TEST_F(ApplyLanguageFileTest, FilesThatNameEachOtherAreRefused) {
  // Both paths are needed before either file is written, because each file contains the path of
  // the other.
  const std::string a = Files.Path("a.lng");
  const std::string b = Files.Path("b.lng");
  LanguageFile("a.lng", "[Translations]\nfrmMain.Caption=A\nfrmMain.VadiLanguage1.ResourceFile=" + b + "\n");
  LanguageFile("b.lng", "[Translations]\nfrmMain.btnClick.Caption=B\nfrmMain.VadiLanguage1.ResourceFile=" + a + "\n");
  // AutoTranslate is what turns a ResourceFile entry into a nested application; with it off the
  // entry would only store the name.
  Translator->SetAutoTranslate(true);
  try {
    Translator->SetResourceFile(a);
    FAIL() << "no error raised";
  } catch (const ETranslationError& error) {
    EXPECT_NE(std::string(error.what()).find("must not set ResourceFile in a cycle"), std::string::npos)
        << error.what();
  }
  // Both captions are set because each file lists its caption before the entry that leads to the
  // other file. The refusal comes deeper down and undoes neither.
  EXPECT_EQ(Form->Caption(), "A");
  EXPECT_EQ(Button->Caption(), "B");

  // The depth is counted back down after the failure.
  Translator->SetAutoTranslate(false);
  // If the failed run had left its depth behind, this single application would be refused as too
  // deep.
  const std::string plain = LanguageFile("plain.lng", "[Translations]\nfrmMain.Caption=Plain\n");
  Translator->ApplyLanguageFile(plain);
  EXPECT_EQ(Form->Caption(), "Plain");
}

TEST_F(ApplyLanguageFileTest, AChainTooDeepIsToldFromACycle) {
  // Files f0, f1, ... that each set the caption and then name the next one as ResourceFile.
  struct Row {
    const char* what;
    size_t files;
    bool cycle;  // the last names the first again
  };
  const Row rows[] = {{"a chain of 20 files", 20, false}, {"three files in a cycle", 3, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<std::string> paths;
    for (size_t i = 0; i < row.files; ++i) paths.push_back(Files.Path("f" + std::to_string(i) + ".lng"));
    for (size_t i = 0; i < row.files; ++i) {
      const bool last = i + 1 == row.files;
      // The last file of a chain gets an empty name and hence no ResourceFile entry, while the
      // last file of a cycle points back to f0.
      const std::string next = !last ? paths[i + 1] : row.cycle ? paths[0] : std::string();
      LanguageFile("f" + std::to_string(i) + ".lng",
                   "[Translations]\nfrmMain.Caption=f" + std::to_string(i) + "\n" +
                       (next.empty() ? "" : "frmMain.VadiLanguage1.ResourceFile=" + next + "\n"));
    }
    // Switched off first so that clearing the name applies nothing. The cleared name then makes
    // the write of paths[0] a change, whatever name the row before left behind.
    Translator->SetAutoTranslate(false);
    Translator->SetResourceFile("");
    Translator->SetAutoTranslate(true);
    // Stays empty if nothing is thrown, which then fails the comparison with the expected message.
    std::string message;
    try {
      Translator->SetResourceFile(paths[0]);
    } catch (const ETranslationError& error) {
      message = error.what();
    }
    // Eight files applied, the ninth refused.
    EXPECT_EQ(Form->Caption(), "f" + std::to_string(7 % row.files));
    // Counting from 0, the last file applied has index 7 and the refused one index 8, both wrapped
    // by the number of files. The chain of 20 gives f7 and f8. The cycle of 3 runs f0, f1, f2, f0,
    // f1, f2, f0, f1 and is refused at f2, which is already among the eight.
    const std::string refused = "Language file '" + paths[8 % row.files] + "' would be applied inside 8 others";
    if (row.cycle)
      EXPECT_EQ(message, refused + ", itself among them: language files must not set ResourceFile in a cycle");
    else
      EXPECT_EQ(message, refused + ", the first of them '" + paths[0] +
                             "': language files that set ResourceFile may be applied at most 8 deep");
  }
}

TEST_F(ApplyLanguageFileTest, ReadCustomTextReturnsTheValueAsRead) {
  Translator->SetResourceFile(LanguageFile("custom.lng",
                                           "[Custom]\nMessageText=  You~clicked \"x\"  \nQuoted=\"a b\"\n"
                                           "[Translations]\nMessageText=wrong section\n"));
  // Blanks around the value are dropped, while the tilde and the quotes inside it stay as written.
  // Only a pair that encloses the whole value is removed, as for Quoted. The key is found in any
  // letter case, and only in the Custom section.
  EXPECT_EQ(Translator->ReadCustomText("MessageText", "default"), "You~clicked \"x\"");
  EXPECT_EQ(Translator->ReadCustomText("messagetext", "default"), "You~clicked \"x\"");
  EXPECT_EQ(Translator->ReadCustomText("Quoted", "default"), "a b");
  EXPECT_EQ(Translator->ReadCustomText("Missing", "You clicked on button"), "You clicked on button");
  Translator->SetResourceFile(Files.Path("missing.lng"));
  EXPECT_EQ(Translator->ReadCustomText("MessageText", "You clicked on button"), "You clicked on button");
}

TEST_F(ApplyLanguageFileTest, EachCallSeesTheFileAsItIsNow) {
  // The translator keeps the file it read last; each change on disk must still show at once.
  const std::string path = LanguageFile("live.lng", "[Translations]\nfrmMain.Caption=One\n[Custom]\nMessageText=aaaa\n");
  Translator->SetResourceFile(path);
  Translator->ApplyLanguageFile("");
  EXPECT_EQ(Translator->ReadCustomText("MessageText", ""), "aaaa");
  // The new content has exactly the length of the old one, so a change of file size alone cannot
  // give it away.
  LanguageFile("live.lng", "[Translations]\nfrmMain.Caption=Two\n[Custom]\nMessageText=bbbb\n");
  EXPECT_EQ(Translator->ReadCustomText("MessageText", ""), "bbbb");
  Translator->ApplyLanguageFile("");
  EXPECT_EQ(Form->Caption(), "Two");

  // A file that applies another one while it is being applied.
  const std::string inner = LanguageFile("inner.lng", "[Translations]\nfrmMain.btnClick.Caption=Inner\n");
  LanguageFile("live.lng", "[Translations]\nfrmMain.VadiLanguage1.ResourceFile=" + inner +
                               "\nfrmMain.Caption=Outer\n");
  Translator->SetResourceFile(path);
  Translator->SetAutoTranslate(true);
  // The first entry makes the translator read inner.lng while live.lng is still being applied. The
  // remaining entries of live.lng must survive that, so "Outer" is still set afterwards.
  Translator->ApplyLanguageFile(path);
  EXPECT_EQ(Button->Caption(), "Inner");
  EXPECT_EQ(Form->Caption(), "Outer");
  EXPECT_EQ(Translator->ResourceFile(), inner);
}

TEST_F(ApplyLanguageFileTest, LargeFilesApplyWhole) {
  constexpr int count = 100000;
  std::vector<TTestControl*> controls;
  std::string file = "[Translations]\n";
  for (int i = 0; i < count; ++i) {
    const std::string name = "Label" + std::to_string(i);
    // Starts with an empty caption, so the texts checked below can only come from the file.
    controls.push_back(Control(name, ""));
    file += "frmMain." + name + ".Caption=Text " + std::to_string(i) + "\n";
  }
  // A value of 5000 characters must come through uncut in both sections, also behind 100000 other
  // entries.
  const std::string longText(5000, 'w');
  file += "frmMain.btnClick.Caption=" + longText + "\n[Custom]\nMessageText=" + longText + "\n";
  Translator->SetResourceFile(LanguageFile("large.lng", file));

  Translator->ApplyLanguageFile("");
  EXPECT_EQ(controls.front()->Caption(), "Text 0");
  EXPECT_EQ(controls.back()->Caption(), "Text 99999");
  EXPECT_EQ(Button->Caption(), longText);
  EXPECT_EQ(Translator->ReadCustomText("MessageText", ""), longText);
}

}  // namespace
}  // namespace VadiLanguage::test
