#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vadilanguage/core/Component.h"

namespace VadiLanguage {

// A watch on a file, kept by a backend for as long as the object lives.
class TFileWatch {
 public:
  virtual ~TFileWatch() = default;
};

// What the visual layer provides to the application object: the toolkit's start-up, its event loop,
// its message box and its file watches. The core has none of these; without a backend, Run returns
// at once, an exception's message goes to standard error, and no file is watched.
class TApplicationBackend {
 public:
  virtual ~TApplicationBackend() = default;
  virtual void Initialize() = 0;
  // Runs the event loop until the main form closes or Terminate is called.
  virtual void Run(TComponent* mainForm) = 0;
  virtual void Terminate() = 0;
  // Shows an error in the system message box: a stop icon, one OK button, title as caption.
  virtual void ShowError(const std::string& title, const std::string& message) = 0;
  // Calls changed from the event loop shortly after the file at path changes, appears, goes or is
  // replaced (editors save by writing a new file and renaming it over the old one); a burst of
  // changes calls it once. Null when the backend watches no files.
  virtual std::unique_ptr<TFileWatch> WatchFile(const std::string& path, std::function<void()> changed) {
    (void)path;
    (void)changed;
    return nullptr;
  }
};

// The application object: the root component that owns every form created through it.
class TApplication : public TComponent {
 public:
  explicit TApplication(TComponent* owner);
  ~TApplication() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // The running executable's full path.
  const std::string& ExeName() const { return FExeName; }
  // By default the program file's name without its directory and without everything from its
  // first full stop on, every letter after the first in lower case.
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& title) { FTitle = title; }

  void SetBackend(std::unique_ptr<TApplicationBackend> backend);

  void Initialize();
  // Creates a form owned by the application; the first one becomes the main form.
  template <class TForm>
  TForm* CreateForm() {
    auto* form = new TForm(this);
    if (FMainForm == nullptr) FMainForm = form;
    return form;
  }
  TComponent* MainForm() const { return FMainForm; }
  void Run();
  void Terminate();
  // A watch on the file through the backend; null without one.
  std::unique_ptr<TFileWatch> WatchFile(const std::string& path, std::function<void()> changed);

  // The default handling of an exception that leaves an event handler: its message, with a full stop
  // added where it lacks one, in a message box under the title. The program goes on.
  void HandleException(const std::exception& error);
  // From the call on, an exception that nothing catches (the error of a stored form description
  // that fails to load while main creates a form, say) ends the program with "<Title>: <message>"
  // on standard error and exit status 1 rather than with an abort; a terminate without an exception
  // goes to the handler that was there before. A program asks for it, first thing in main: a
  // library must not choose for every program that links it how the program ends.
  void EndOnUncaughtException();
  // A message that is not empty and whose last character has a code above that of '.' gets a '.'.
  static std::string WithFullStop(std::string message);

  static std::string TitleFromExeName(std::string_view exeName);

  // Tells the components that many of their properties are about to change together, as when a
  // language file is applied: until the matching EndUpdate, a component may put work that each
  // change would redo off until the end (TComponent::DeferUntilUpdated). Updates nest; the
  // outermost EndUpdate calls Updated() once on each component that asked, in the order they
  // asked. If one of them throws, the others are still called and the first error passes on,
  // unless another exception is already on its way, which then stays the one that passes.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  bool Updating() const { return FUpdateCount > 0; }

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  std::string FExeName;
  std::string FTitle;
  TComponent* FMainForm = nullptr;
  std::unique_ptr<TApplicationBackend> FBackend;
  int FUpdateCount = 0;
  // The components waiting for Updated(), in the order they asked.
  std::vector<TComponent*> FUpdated;

  friend class TComponent;
  // A component that goes before the update ends is not called.
  void CancelUpdated(TComponent* component);
};

// The one application object of the program.
extern TApplication* const Application;

// The path of a component by ownership below the application, as a language file names it:
// frmMain.tbMain for a tool bar owned by the form frmMain.
std::string ComponentPath(const TComponent& component);

// The application's update for the length of a scope: Application->BeginUpdate() now, EndUpdate()
// at its end, also when an exception passes. An error of EndUpdate passes on, unless another one
// is already on its way.
class TApplicationUpdate {
 public:
  TApplicationUpdate() { Application->BeginUpdate(); }
  ~TApplicationUpdate() noexcept(false) { Application->EndUpdate(); }
  TApplicationUpdate(const TApplicationUpdate&) = delete;
  TApplicationUpdate& operator=(const TApplicationUpdate&) = delete;
};

}  // namespace VadiLanguage
