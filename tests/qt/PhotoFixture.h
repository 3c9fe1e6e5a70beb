/*
 * Gives each test a new photo window and translator, and turns short lists of entries into
 * language files for them. Apply builds the text, Write stores it in a temporary folder, and the
 * translator applies that file; Ui and Button read the result.
 */
#pragma once

// The photo window drawn in Designer for the tests (support/PhotoWindow.h), and the bridge's
// translator serving the application's windows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "support/PhotoWindow.h"
#include "vadilanguage/qt/WidgetTranslator.h"

namespace VadiLanguage::test {

class PhotoWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The direction belongs to the application, so a file applied in an earlier test may have
    // changed it.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    Window = std::make_unique<TPhotoWindow>();
    Translator = std::make_unique<VadiLanguage::WidgetTranslator>();
  }

  const Ui::PhotoWindow& Ui() const { return Window->Ui; }
  QString Write(const QString& name, const std::string& text) {
    const QString path = Folder.filePath(name);
    std::ofstream(path.toStdString(), std::ios::binary) << text;
    return path;
  }
  // Applies a file of "Translations" entries, each below PhotoWindow.
  void Apply(const std::string& entries, const std::string& language = {}) {
    std::string text = language.empty() ? std::string() : "[Language]\n" + language + "\n";
    text += "[Translations]\n";
    // The last entry needs no newline: find then gives npos, which min turns into the size. Empty
    // lines are skipped, so "a=1\n\nb=2" gives two entries.
    for (size_t at = 0; at < entries.size();) {
      const size_t end = std::min(entries.find('\n', at), entries.size());
      if (end > at) text += "PhotoWindow." + entries.substr(at, end - at) + "\n";
      at = end + 1;
    }
    Translator->applyLanguageFile(Write("photo.lng", text));
  }
  // The box must have this button, as button() returns null for one it lacks.
  QString Button(QDialogButtonBox::StandardButton role) const { return Ui().buttonBox->button(role)->text(); }

  QTemporaryDir Folder;
  std::unique_ptr<TPhotoWindow> Window;
  // Declared last, so it is destroyed before the window and the folder.
  std::unique_ptr<VadiLanguage::WidgetTranslator> Translator;
};

}  // namespace VadiLanguage::test
