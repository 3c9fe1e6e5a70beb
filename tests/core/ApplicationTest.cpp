#include "vadilanguage/core/Application.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "vadilanguage/core/Exceptions.h"

namespace rad {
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

}  // namespace
}  // namespace rad
