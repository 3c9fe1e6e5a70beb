#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "vadilanguage/core/Component.h"

namespace rad {

// What the visual layer provides to the application object: the toolkit's start-up, its event loop
// and its message box. The core has none of these; without a backend, Run returns at once and an
// exception's message goes to standard error.
class TApplicationBackend {
 public:
  virtual ~TApplicationBackend() = default;
  virtual void Initialize() = 0;
  // Runs the event loop until the main form closes or Terminate is called.
  virtual void Run(TComponent* mainForm) = 0;
  virtual void Terminate() = 0;
  // Shows an error in the system message box: a stop icon, one OK button, title as caption.
  virtual void ShowError(const std::string& title, const std::string& message) = 0;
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
  TApplicationBackend* Backend() const { return FBackend.get(); }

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

  // The default handling of an exception that leaves an event handler: its message, with a full stop
  // added where it lacks one, in a message box under the title. The program goes on.
  void HandleException(const std::exception& error);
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

}  // namespace rad
