// A translator that watches its language file applies it again shortly after it changes on disk,
// through the event loop, as a translator editing the file would want to see it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "DemoFixture.h"
#include "support/TempDir.h"
#include "vadilanguage/translator/VadiLang.h"
#include "vadilanguage/visual/Button.h"

namespace VadiLanguage::test {
namespace {

using VadiLanguage::test::TTempDir;

// Counts the files the translator applies.
class TAppliedCounter : public TObject {
 public:
  void After(TObject*) { ++Count; }
  int Count = 0;
};

class WatchFileTest : public DemoTest {
 protected:
  void SetUp() override {
    DemoTest::SetUp();
    Translator = Form->VadiLanguage1;
    Translator->SetOnAfterTranslation(TNotifyEvent::Of<&TAppliedCounter::After>(&Applied));
    Path = Files.Write("watched.lng", "[Translations]\nfrmMain.btnClick.Caption=First\n");
    Translator->SetResourceFile(Path);
    Translator->ApplyLanguageFile("");
    Translator->SetWatchFile(true);
  }

  // Runs the event loop until done holds, for at most a second; false when it never did.
  static bool Within1Second(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
      if (clock.elapsed() > 1000) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
  }
  // Makes the change, then runs the event loop until every watch that saw it has looked at its
  // file (for at most a second): what the change was to do is done then, and what it must not do
  // would have been done.
  static bool SeenByTheWatches(const std::function<void()>& change) {
    const size_t looks = FileWatchActivity().Looks;
    change();
    return Within1Second([&] {
      const TFileWatchActivity now = FileWatchActivity();
      return now.Looks > looks && now.Waiting == 0;
    });
  }
  void Rewrite(const std::string& caption) {
    Files.Write("watched.lng", "[Translations]\nfrmMain.btnClick.Caption=" + caption + "\n");
  }
  std::string Caption() const { return Form->btnClick->Caption(); }

  TTempDir Files;
  TVadiLanguage* Translator = nullptr;
  TAppliedCounter Applied;
  std::string Path;
};

TEST_F(WatchFileTest, AnEditShowsWithinASecondAndABurstOfWritesAppliesOnce) {
  const int before = Applied.Count;
  EXPECT_TRUE(SeenByTheWatches([&] {
    // Each write noticed before the next, as an editor's writes come, well within the watch's wait.
    for (const char* caption : {"One", "Two", "Three"}) {
      const size_t notices = FileWatchActivity().Notices;
      Rewrite(caption);
      EXPECT_TRUE(Within1Second([&] { return FileWatchActivity().Notices > notices; }));
    }
  }));
  EXPECT_EQ(Caption(), "Three");
  EXPECT_EQ(Applied.Count, before + 1);
}

TEST_F(WatchFileTest, AFileSavedByRenamingOrGoneAndBackIsAppliedWhenItIsThere) {
  const std::string saved = Files.Write("watched.lng.new", "[Translations]\nfrmMain.btnClick.Caption=Renamed\n");
  ASSERT_EQ(std::rename(saved.c_str(), Path.c_str()), 0);
  EXPECT_TRUE(Within1Second([&] { return Caption() == "Renamed"; }));

  int before = Applied.Count;
  EXPECT_TRUE(SeenByTheWatches([&] { std::remove(Path.c_str()); }));
  EXPECT_EQ(Applied.Count, before + 1);  // applied while gone: an empty file, which changes nothing
  EXPECT_EQ(Caption(), "Renamed");
  Rewrite("Back");
  EXPECT_TRUE(Within1Second([&] { return Caption() == "Back"; }));

  // Another file of the folder changing applies nothing.
  before = Applied.Count;
  EXPECT_TRUE(SeenByTheWatches([&] { Files.Write("other.lng", "[Translations]\nfrmMain.btnClick.Caption=Other\n"); }));
  EXPECT_EQ(Applied.Count, before);
}

TEST_F(WatchFileTest, ADirectoryOrAFifoInItsPlaceChangesNothingAndBlocksNothing) {
  EXPECT_TRUE(SeenByTheWatches([&] {
    std::remove(Path.c_str());
    std::filesystem::create_directory(Path);
  }));
  EXPECT_TRUE(SeenByTheWatches([&] {
    std::filesystem::remove(Path);
    ASSERT_EQ(mkfifo(Path.c_str(), 0600), 0);
  }));
  EXPECT_EQ(Caption(), "First");
  std::remove(Path.c_str());
  Rewrite("Again");
  EXPECT_TRUE(Within1Second([&] { return Caption() == "Again"; }));
}

TEST_F(WatchFileTest, AnErrorWhileReloadingGoesToTheApplicationsErrorBox) {
  TSeenDialog error;
  {
    TModalAnswer answer([&error](QWidget& dialog) { error = SeeAndClose(dialog); });
    Files.Write("watched.lng", "[Translations]\nfrmMain.btnClick.Caption=Before\nfrmMain.Color=clRed\n");
    EXPECT_TRUE(Within1Second([&] { return error.Shown; }));
  }
  EXPECT_EQ(error.Text, QStringLiteral("'clRed' is not a valid integer value."));
  EXPECT_EQ(error.Icon, QMessageBox::Critical);
  EXPECT_EQ(Caption(), "Before");
}

TEST_F(WatchFileTest, TurnedOffOrOnAnotherFileTheOldFileIsNoLongerWatched) {
  const std::string other = Files.Write("other.lng", "[Translations]\nfrmMain.btnClick.Caption=Other\n");
  Translator->SetResourceFile(other);
  EXPECT_EQ(FileWatchActivity().Watches, 1u);
  // A watch of the old file would see its change first, and apply it before the new file's.
  const int before = Applied.Count;
  Rewrite("Old file");
  Files.Write("other.lng", "[Translations]\nfrmMain.btnClick.Caption=Other, edited\n");
  EXPECT_TRUE(Within1Second([&] { return Caption() == "Other, edited"; }));
  EXPECT_EQ(Applied.Count, before + 1);

  Translator->SetWatchFile(false);
  EXPECT_EQ(FileWatchActivity().Watches, 0u);  // nothing left to apply a change
  EXPECT_EQ(FileWatchActivity().Waiting, 0u);
}

TEST_F(WatchFileTest, AReloadMayNameAnotherFileToWatch) {
  // The reload that sets ResourceFile replaces the watch whose notice started it.
  const std::string next = Files.Write("next.lng", "[Translations]\nfrmMain.btnClick.Caption=Next\n");
  Translator->SetAutoTranslate(true);
  Files.Write("watched.lng", "[Translations]\nfrmMain.VadiLanguage1.ResourceFile=" + next + "\n");
  EXPECT_TRUE(Within1Second([&] { return Caption() == "Next"; }));
  Files.Write("next.lng", "[Translations]\nfrmMain.btnClick.Caption=Next, edited\n");
  EXPECT_TRUE(Within1Second([&] { return Caption() == "Next, edited"; }));
}

// Reports the properties of the entries the translator refuses.
class TRefusals : public TObject {
 public:
  void Refused(TObject*, TComponent*, std::string propertyName, std::string) { Properties.push_back(propertyName); }
  std::vector<std::string> Properties;
};

TEST_F(WatchFileTest, AReloadGoesThroughThePropertyPolicy) {
  TRefusals refusals;
  Translator->SetOnEntryRefused(TEntryRefusedEvent::Of<&TRefusals::Refused>(&refusals));
  Translator->SetPropertyPolicy(ppTextsAndPresentation);
  Files.Write("watched.lng", "[Translations]\nfrmMain.btnClick.Enabled=False\nfrmMain.btnClick.Caption=Edited\n");
  EXPECT_TRUE(Within1Second([&] { return Caption() == "Edited"; }));
  EXPECT_TRUE(Form->btnClick->Enabled());
  EXPECT_EQ(refusals.Properties, std::vector<std::string>{"Enabled"});
}

}  // namespace
}  // namespace VadiLanguage::test
