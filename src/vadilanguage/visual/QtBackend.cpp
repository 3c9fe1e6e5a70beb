#include "vadilanguage/visual/QtBackend.h"

#include <QApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QIcon>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/FileText.h"
#include "vadilanguage/visual/Form.h"
#include "vadilanguage/visual/VisualClasses.h"
#include "vadilanguage/visual/internal/CenteredMessageBox.h"
#include "vadilanguage/visual/internal/QtSupport.h"

namespace VadiLanguage {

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

TFileWatchActivity Activity;

// Watches the file and its folder: an editor that saves by writing a new file and renaming it over
// the old one takes the old file away from the watcher, and only the folder sees the new one. Every
// notice restarts a short timer, so that a burst of writes ends in one call, and the call comes
// only when the file's stamp differs from the one last seen: a change of another file of the
// folder calls nothing.
class TQtFileWatcher : public QObject {
 public:
  static constexpr int SettleMilliseconds = 150;

  TQtFileWatcher(const std::string& path, std::function<void()> changed)
      : FPath(path), FFile(ToQString(path)), FChanged(std::move(changed)), FStamp(StampFile(path)) {
    ++Activity.Watches;
    FTimer.setSingleShot(true);
    FTimer.setInterval(SettleMilliseconds);
    connect(&FTimer, &QTimer::timeout, this, &TQtFileWatcher::Settled);
    connect(&FWatcher, &QFileSystemWatcher::fileChanged, this, &TQtFileWatcher::Noticed);
    connect(&FWatcher, &QFileSystemWatcher::directoryChanged, this, &TQtFileWatcher::Noticed);
    const QString folder = QFileInfo(FFile).absolutePath();
    if (QFileInfo(folder).isDir()) FWatcher.addPath(folder);
    WatchTheFile();
  }
  ~TQtFileWatcher() override {
    --Activity.Watches;
    if (FTimer.isActive()) --Activity.Waiting;
  }

  // The watch goes while its call runs when the call names another file: then this object must
  // outlive the call, and goes once the event loop has it back.
  void Stop() {
    FChanged = nullptr;
    if (FTimer.isActive()) --Activity.Waiting;
    FTimer.stop();
    FWatcher.disconnect(this);
    if (FCalling) deleteLater();
    else delete this;
  }

 private:
  void WatchTheFile() {
    if (!FWatcher.files().contains(FFile) && QFileInfo::exists(FFile)) FWatcher.addPath(FFile);
  }

  void Noticed() {
    ++Activity.Notices;
    if (!FTimer.isActive()) ++Activity.Waiting;
    FTimer.start();
  }

  void Settled() {
    --Activity.Waiting;
    ++Activity.Looks;
    WatchTheFile();  // back after it went, or a new file under the old name
    const TFileStamp stamp = StampFile(FPath);
    if (stamp == FStamp || FChanged == nullptr) return;
    FStamp = stamp;
    const std::function<void()> changed = FChanged;  // Stop may clear FChanged during the call
    FCalling = true;
    changed();
    FCalling = false;
  }

  std::string FPath;
  QString FFile;
  std::function<void()> FChanged;
  TFileStamp FStamp;
  QFileSystemWatcher FWatcher;
  QTimer FTimer;
  bool FCalling = false;
};

class TQtFileWatch : public TFileWatch {
 public:
  TQtFileWatch(const std::string& path, std::function<void()> changed)
      : FWatcher(new TQtFileWatcher(path, std::move(changed))) {}
  ~TQtFileWatch() override { FWatcher->Stop(); }
  TQtFileWatch(const TQtFileWatch&) = delete;
  TQtFileWatch& operator=(const TQtFileWatch&) = delete;

 private:
  TQtFileWatcher* FWatcher;
};

class TQtBackend;
TQtBackend* RunningBackend = nullptr;

// A program that returns from main without running the event loop must still free its forms, and
// the Qt application the backend made, while Qt's own global objects exist. Exit handlers and the
// destructors of static objects run in the reverse order of their making, and Qt makes many of its
// global objects on first use, after the backend (the list of input devices, for one, when a shown
// window first meets the pointer): a handler registered with the backend would run after they are
// gone. The thread-local objects of the thread that calls exit, as returning from main does, go
// before every static object and every exit handler, so the forms go from one of them.
struct TFreeFormsAtExit {
  ~TFreeFormsAtExit();
};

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
    RunningBackend = this;
    static thread_local const TFreeFormsAtExit freeFormsAtExit;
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

  std::unique_ptr<TFileWatch> WatchFile(const std::string& path, std::function<void()> changed) override {
    return std::make_unique<TQtFileWatch>(path, std::move(changed));
  }

 private:
  std::vector<std::string> FArguments;
  std::vector<char*> FArgv;
  int FArgc = 0;
  std::unique_ptr<QApplication> FOwnedApplication;
  bool FTerminated = false;
};

TFreeFormsAtExit::~TFreeFormsAtExit() {
  if (RunningBackend != nullptr) RunningBackend->FreeForms();
}

}  // namespace

std::unique_ptr<TApplicationBackend> CreateQtBackend(int& argc, char** argv) {
  return std::make_unique<TQtBackend>(argc, argv);
}

TFileWatchActivity FileWatchActivity() { return Activity; }

void SetApplicationIcon(const char* const* xpm) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) ApplyIcon(xpm);
  else PendingIcon = xpm;
}

}  // namespace VadiLanguage
