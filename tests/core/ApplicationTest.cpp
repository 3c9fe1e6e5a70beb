#include "vadilanguage/core/Application.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "vadilanguage/core/Exceptions.h"

namespace VadiLanguage {
namespace {

using namespace std::string_literals;

// Keeps what the application would show in a message box.
class TRecordingBackend : public TApplicationBackend {
 public:
  explicit TRecordingBackend(std::vector<std::string>& shown) : FShown(shown) {}
  void Initialize() override {}
  void Run(TComponent*) override {}
  void Terminate() override {}
  void ShowError(const std::string& title, const std::string& message) override {
    FShown.push_back(title + ": " + message);
  }

 private:
  std::vector<std::string>& FShown;
};

class ApplicationErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FTitle = Application->Title();
    Application->SetTitle("Vadidemo");
    Application->SetBackend(std::make_unique<TRecordingBackend>(Shown));
  }
  void TearDown() override {
    Application->SetBackend(nullptr);
    Application->SetTitle(FTitle);
  }

  std::vector<std::string> Shown;

 private:
  std::string FTitle;
};

TEST_F(ApplicationErrorTest, ShowsTheWholeMessageWithAFullStop) {
  Application->HandleException(EConvertError("'1\0' is not a valid integer value"s));
  Application->HandleException(std::runtime_error("disk full"));
  Application->HandleException(Exception("Done."));
  EXPECT_EQ(Shown, (std::vector<std::string>{"Vadidemo: '1\0' is not a valid integer value."s, "Vadidemo: disk full.",
                                             "Vadidemo: Done."}));
}

// The program chooses how an exception that nothing catches ends it; each row ends a child process.
TEST(ApplicationTerminateTest, EndsWithTheMessageOnlyWhenTheProgramAsks) {
  const auto throwUncaught = [] {
    try {
      throw EConvertError("'x' is not a valid integer value");
    } catch (...) {
      std::terminate();  // as the runtime does for an exception that leaves main
    }
  };
  const auto askTwice = [] {
    Application->SetTitle("Vadidemo");
    Application->EndOnUncaughtException();
    Application->EndOnUncaughtException();
  };
  // Not asked: the library leaves the program's ending as C++ has it.
  EXPECT_EXIT(throwUncaught(), ::testing::KilledBySignal(SIGABRT), "");
  EXPECT_EXIT((askTwice(), throwUncaught()), ::testing::ExitedWithCode(1),
              "^Vadidemo: 'x' is not a valid integer value\\.\n$");
  // A terminate without an exception goes to the handler that was there before, once.
  EXPECT_EXIT((std::set_terminate([] { std::_Exit(7); }), askTwice(), std::terminate()), ::testing::ExitedWithCode(7), "");
}

// Puts its work off while the application's update lasts, and notes when it is done.
class TDeferring : public TComponent {
 public:
  TDeferring(TComponent* owner, std::vector<std::string>& done, std::string name)
      : TComponent(owner), FDone(done), FLabel(std::move(name)) {}

  // As a tool bar after a new caption: arranges now, or once at the end of the update.
  bool Change() {
    if (DeferUntilUpdated()) return false;
    FDone.push_back(FLabel);
    return true;
  }
  bool Throws = false;

 protected:
  void Updated() override {
    FDone.push_back(FLabel);
    if (Throws) throw std::runtime_error(FLabel + " failed");
  }

 private:
  std::vector<std::string>& FDone;
  std::string FLabel;
};

// Frees what it owns after the test, also when the test fails.
struct TUpdateFixture {
  TComponent Owner{nullptr};
  std::vector<std::string> Done;
  TDeferring* First = new TDeferring(&Owner, Done, "first");
  TDeferring* Second = new TDeferring(&Owner, Done, "second");
  ~TUpdateFixture() {
    while (Application->Updating()) Application->EndUpdate();
  }
};

TEST(ApplicationUpdateTest, WorkPutOffIsDoneOnceWhenTheOutermostUpdateEnds) {
  TUpdateFixture fixture;
  EXPECT_TRUE(fixture.First->Change());  // no update: done at once
  fixture.Done.clear();

  Application->BeginUpdate();
  Application->BeginUpdate();  // a file applied inside a file
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(fixture.Second->Change());
    EXPECT_FALSE(fixture.First->Change());
  }
  Application->EndUpdate();
  EXPECT_TRUE(fixture.Done.empty());
  EXPECT_TRUE(Application->Updating());
  Application->EndUpdate();
  EXPECT_EQ(fixture.Done, (std::vector<std::string>{"second", "first"}));  // in the order they asked
  EXPECT_FALSE(Application->Updating());

  Application->EndUpdate();  // one too many changes nothing
  EXPECT_TRUE(fixture.First->Change());
  EXPECT_EQ(fixture.Done.size(), 3u);
}

TEST(ApplicationUpdateTest, AComponentFreedBeforeTheEndIsNotCalled) {
  TUpdateFixture fixture;
  Application->BeginUpdate();
  fixture.First->Change();
  fixture.Second->Change();
  delete fixture.First;
  Application->EndUpdate();
  EXPECT_EQ(fixture.Done, std::vector<std::string>{"second"});
}

TEST(ApplicationUpdateTest, AFailingUpdatedLetsTheOthersRunAndPassesOn) {
  TUpdateFixture fixture;
  fixture.First->Throws = true;
  Application->BeginUpdate();
  fixture.First->Change();
  fixture.Second->Change();
  EXPECT_THROW(Application->EndUpdate(), std::runtime_error);
  EXPECT_EQ(fixture.Done, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(Application->Updating());
}

// Ends the application's update as a translator does when an entry fails.
struct TEndsUpdate {
  ~TEndsUpdate() noexcept(false) { Application->EndUpdate(); }
};

TEST(ApplicationUpdateTest, AnErrorAlreadyOnItsWayStaysTheOneThatPasses) {
  TUpdateFixture fixture;
  fixture.First->Throws = true;
  try {
    Application->BeginUpdate();
    const TEndsUpdate end;
    fixture.First->Change();
    fixture.Second->Change();
    throw std::logic_error("the entry's error");
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "the entry's error");
  }
  EXPECT_EQ(fixture.Done, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace VadiLanguage
