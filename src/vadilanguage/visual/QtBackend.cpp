#include "vadilanguage/visual/QtBackend.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/visual/Form.h"
#include "vadilanguage/visual/VisualClasses.h"
#include "vadilanguage/visual/qt/CenteredMessageBox.h"
#include "vadilanguage/visual/qt/QtSupport.h"

namespace rad {

namespace {

const char* const* PendingIcon = nullptr;

// The first line of XPM data: width, height, number of colours and characters per pixel.
bool HasXpmHeader(const char* const* xpm) {
  if (xpm == nullptr || xpm[0] == nullptr) return false;
  int width = 0;
  int height = 0;
  int colors = 0;
  int charsPerPixel = 0;
  return std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colors, &charsPerPixel) == 4 && width > 0 &&
         height > 0 && colors > 0 && charsPerPixel > 0;
}

void ApplyIcon(const char* const* xpm) {
  if (!HasXpmHeader(xpm)) throw EConvertError("The application icon's XPM data is not a valid image");
  const QPixmap pixmap(xpm);
  if (pixmap.isNull()) throw EConvertError("The application icon's XPM data is not a valid image");
  QApplication::setWindowIcon(QIcon(pixmap));
}

class TQtBackend;
TQtBackend* RunningBackend = nullptr;

class TQtBackend : public TApplicationBackend {
 public:
  TQtBackend(int& argc, char** argv) {
    for (int i = 0; i < argc; ++i) FArguments.emplace_back(argv[i]);
    for (std::string& argument : FArguments) FArgv.push_back(argument.data());
    FArgv.push_back(nullptr);
    FArgc = argc;
    if (QCoreApplication::instance() == nullptr) FOwnedApplication = std::make_unique<QApplication>(FArgc, FArgv.data());
    else if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
      throw Exception("The program already has a Qt application object without widgets");
    // Only the main form ends the program, not the last window to close.
    QApplication::setQuitOnLastWindowClosed(false);
    if (PendingIcon != nullptr) ApplyIcon(PendingIcon);
    // A program that returns from main without running the loop still frees its forms while Qt's
    // own objects exist: at exit, before the static application object goes.
    RunningBackend = this;
    static const bool registered = std::atexit([] {
      if (RunningBackend != nullptr) RunningBackend->FreeForms();
    }) == 0;
    (void)registered;
  }
  ~TQtBackend() override {
    if (RunningBackend == this) RunningBackend = nullptr;
  }

  // The forms go while Qt still runs, and one at a time, so that the application hears of each.
  void FreeForms() {
    while (Application->ComponentCount() > 0) delete Application->Components(Application->ComponentCount() - 1);
    FOwnedApplication.reset();
  }

  void Initialize() override { RegisterVisualClasses(); }

  void Run(TComponent* mainForm) override {
    if (auto* form = dynamic_cast<TForm*>(mainForm); form != nullptr && !FTerminated) {
      form->Show();
      if (!FTerminated) QApplication::exec();
    }
    FreeForms();
  }

  void Terminate() override {
    FTerminated = true;
    QCoreApplication::exit(0);
  }

  void ShowError(const std::string& title, const std::string& message) override {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
      std::cerr << title << ": " << message << '\n';
      return;
    }
    TCenteredMessageBox box(QMessageBox::Critical, ToQString(title), ToQString(message), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
  }

 private:
  std::vector<std::string> FArguments;
  std::vector<char*> FArgv;
  int FArgc = 0;
  std::unique_ptr<QApplication> FOwnedApplication;
  bool FTerminated = false;
};

}  // namespace

std::unique_ptr<TApplicationBackend> CreateQtBackend(int& argc, char** argv) {
  return std::make_unique<TQtBackend>(argc, argv);
}

void SetApplicationIcon(const char* const* xpm) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) ApplyIcon(xpm);
  else PendingIcon = xpm;
}

}  // namespace rad
