/*
 * Implements the root component that owns the program's forms, passes start-up, event loop and
 * file watches on to an optional backend, and reports errors through it or on standard error. It
 * also runs the batched updates: components queue themselves in FUpdated while the update count is
 * above zero, and the outermost EndUpdate calls them back. The single application object is
 * defined at the end, and its destructor frees the forms before the backend.
 */
#include "vadilanguage/core/Application.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/core/TypeInfo.h"

namespace VadiLanguage {

const TClassInfo& TApplication::StaticClass() {
  static const TClassInfo info("TApplication", &TComponent::StaticClass());
  return info;
}

// FTitle is computed from FExeName, which therefore has to stay declared before it in the class.
TApplication::TApplication(TComponent* owner)
    : TComponent(owner), FExeName(RunningProgramPath()), FTitle(TitleFromExeName(FExeName)) {}

TApplication::~TApplication() {
  // The forms go while the toolkit still runs; the backend, which ends it, goes last.
  DestroyComponents();
  FBackend.reset();
}

// For example "/opt/LNGTool.bin" is cut to "LNGTool.bin", then to "LNGTool", and becomes
// "Lngtool". Without a full stop the whole name is kept.
std::string TApplication::TitleFromExeName(std::string_view exeName) {
  const size_t slash = exeName.rfind('/');
  std::string_view name = slash == std::string_view::npos ? exeName : exeName.substr(slash + 1);
  name = name.substr(0, name.find('.'));
  std::string title(name);
  for (size_t i = 1; i < title.size(); ++i) title[i] = AsciiLower(title[i]);
  return title;
}

void TApplication::SetBackend(std::unique_ptr<TApplicationBackend> backend) { FBackend = std::move(backend); }

void TApplication::Initialize() {
  if (FBackend != nullptr) FBackend->Initialize();
}

void TApplication::Run() {
  if (FBackend != nullptr) FBackend->Run(FMainForm);
}

void TApplication::Terminate() {
  if (FBackend != nullptr) FBackend->Terminate();
}

std::unique_ptr<TFileWatch> TApplication::WatchFile(const std::string& path, std::function<void()> changed) {
  return FBackend != nullptr ? FBackend->WatchFile(path, std::move(changed)) : nullptr;
}

// Walks from the component up through its owners, putting each name in front: "tbMain" first, then
// "frmMain.tbMain". The application ends the walk and adds no name.
std::string ComponentPath(const TComponent& component) {
  std::string path;
  for (const TComponent* at = &component; at != nullptr && at != Application; at = at->Owner())
    path = path.empty() ? at->Name() : at->Name() + "." + path;
  return path;
}

std::string TApplication::WithFullStop(std::string message) {
  // '!' (33) and '.' itself (46) get nothing added, a letter does. The cast makes bytes from 128
  // up, as in UTF-8 text, count as high where char is signed.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return message;
}

void TApplication::HandleException(const std::exception& error) {
  const std::string message = WithFullStop(ExceptionMessage(error));
  if (FBackend != nullptr) FBackend->ShowError(FTitle, message);
  else std::cerr << FTitle << ": " << message << '\n';
}

namespace {

std::terminate_handler PreviousTerminate = nullptr;

[[noreturn]] void EndOnUncaughtExceptionHandler() {
  if (const std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& error) {
      // _Exit flushes no buffers, so output printed earlier through either stream would be lost
      // without these two calls.
      std::cout.flush();
      std::fflush(stdout);
      std::cerr << Application->Title() << ": " << TApplication::WithFullStop(ExceptionMessage(error)) << std::endl;
      // Not exit(): the stack was not unwound, and the destructors of static objects would free
      // forms that are still half built.
      std::_Exit(1);
    } catch (...) {
    }
  }
  // Reached when there is no exception, or one not derived from std::exception.
  if (PreviousTerminate != nullptr) PreviousTerminate();
  std::abort();
}

}  // namespace

void TApplication::EndOnUncaughtException() {
  // Asked twice, the handler must not become its own previous one.
  if (std::get_terminate() != &EndOnUncaughtExceptionHandler)
    PreviousTerminate = std::set_terminate(&EndOnUncaughtExceptionHandler);
}

void TApplication::EndUpdate() {
  // An EndUpdate without a BeginUpdate is ignored. With two updates open, the first call only
  // lowers the count to 1 and the second does the work. The count is then 0, so DeferUntilUpdated
  // returns false inside Updated() unless a new update is begun.
  if (FUpdateCount == 0 || --FUpdateCount > 0) return;
  std::exception_ptr firstError;
  // By index: an Updated() may free a component further on, which then takes itself out.
  for (size_t i = 0; i < FUpdated.size(); ++i) {
    TComponent* component = FUpdated[i];
    if (component == nullptr) continue;
    // Flag and slot are cleared before the call because Updated() may free the component itself;
    // afterwards neither is touched through the old pointer.
    component->FComponentState.Exclude(csUpdating);
    FUpdated[i] = nullptr;
    try {
      component->Updated();
    } catch (...) {
      if (firstError == nullptr) firstError = std::current_exception();
    }
  }
  FUpdated.clear();
  // TApplicationUpdate calls this from its destructor, where throwing during the unwinding of
  // another exception would end the program.
  if (firstError != nullptr && std::uncaught_exceptions() == 0) std::rethrow_exception(firstError);
}

void TApplication::CancelUpdated(TComponent* component) {
  const auto found = std::find(FUpdated.begin(), FUpdated.end(), component);
  // The slot is emptied, not erased, so the indexes of a running EndUpdate loop stay right.
  if (found != FUpdated.end()) *found = nullptr;
  component->FComponentState.Exclude(csUpdating);
}

void TApplication::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Keeps Run from handing a freed form to the backend; the next form made by CreateForm becomes
  // the main one.
  if (operation == opRemove && component == FMainForm) FMainForm = nullptr;
}

namespace {
TApplication TheApplication(nullptr);
}  // namespace

TApplication* const Application = &TheApplication;

}  // namespace VadiLanguage
