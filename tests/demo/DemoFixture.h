#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <fstream>
#include <sstream>
#include <string>

#include "demo/Main.h"
#include "demo/ProgramIcon.h"
#include "support/VisualTestSupport.h"
#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/visual/QtBackend.h"
#include "vadilanguage/visual/RadioButton.h"

namespace VadiLanguage::test {

// Where the window looks for a language file: beside the running program.
inline std::string LanguageFilePath(const std::string& name) { return ExtractFilePath(Application->ExeName()) + name; }

// The demonstration window, created as the program creates it, on the Qt backend.
class DemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application->SetBackend(CreateQtBackend(FArgc, FArgv));
    Application->Initialize();
    SetProgramIcon();
    Form = Application->CreateForm<TfrmMain>();
  }
  void TearDown() override {
    while (Application->ComponentCount() > 0) delete Application->Components(Application->ComponentCount() - 1);
    Application->SetBackend(nullptr);
  }

  // Clicks a radio button as the user does, through its widget.
  static void Choose(TRadioButton* button) { static_cast<QAbstractButton*>(button->Widget())->click(); }

  TfrmMain* Form = nullptr;

 private:
  int FArgc = 1;
  char FName[11] = "demo_tests";
  char* FArgv[2] = {FName, nullptr};
};

// What a modal dialog showed before the test closed it.
struct TSeenDialog {
  bool Shown = false;
  QString Title;
  QString Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QStringList Buttons;
};

// Reads a message box or the message dialog, and presses its only button.
inline TSeenDialog SeeAndClose(QWidget& dialog) {
  TSeenDialog seen;
  seen.Shown = true;
  seen.Title = dialog.windowTitle();
  if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
    seen.Text = box->text();
    seen.Icon = box->icon();
  } else if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("MessageText"))) {
    seen.Text = label->text();
  }
  const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
  for (QPushButton* button : buttons) seen.Buttons.append(button->text());
  if (buttons.size() == 1) buttons.first()->click();
  else dialog.close();
  return seen;
}

// Replaces a language file beside the running program for the length of a test.
class TLanguageFileSwap {
 public:
  TLanguageFileSwap(const std::string& path, const std::string& content) : FPath(path) {
    std::ifstream original(path, std::ios::binary);
    std::ostringstream saved;
    saved << original.rdbuf();
    FOriginal = saved.str();
    std::ofstream(path, std::ios::binary) << content;
  }
  ~TLanguageFileSwap() { std::ofstream(FPath, std::ios::binary) << FOriginal; }
  TLanguageFileSwap(const TLanguageFileSwap&) = delete;
  TLanguageFileSwap& operator=(const TLanguageFileSwap&) = delete;

 private:
  std::string FPath;
  std::string FOriginal;
};

}  // namespace VadiLanguage::test
