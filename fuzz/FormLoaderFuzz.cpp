// The bytes of an input as a stored form description, loaded into a fresh root of the fuzz classes.
// EReadError is the expected outcome. Afterwards the root and what it owns must be consistent: no
// loading mark left, Loaded() run once for each component, root first, after success and never after
// a failure, references, fields and parents pointing at the root's own components, bound events
// callable; then the root is freed.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzClasses.h"
#include "vadilanguage/core/ClassRegistry.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/core/form/FormLoader.h"

namespace {

using namespace VadiLanguage;
using namespace VadiLanguage::fuzz;

// Handed to LoadComponent as the name of the source, and expected back at the start of each
// EReadError message.
constexpr std::string_view FileName = "fuzz.dfm";

void CheckMessage(const EReadError& error, std::string_view text) {
  const std::string prefix = std::string(FileName) + ":" + std::to_string(error.Line()) + ": ";
  if (!std::string_view(error.what()).starts_with(prefix)) Fail("EReadError without its place: " + Quoted(error.what()));
  // A line ends at LF, CR or CR LF.
  int lines = 1;
  // A CR counts only when no LF follows it, so CR LF adds one line, not two. The size test comes
  // first so that a CR at the end does not read past the text.
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++lines;
  if (error.Line() < 1 || error.Line() > lines)
    Fail("EReadError at line " + std::to_string(error.Line()) + " of " + std::to_string(lines) + ": " + error.what());
}

// Compares addresses and does not follow component, so a pointer to something already destroyed
// can be asked about too.
bool IsOwned(const TFuzzForm& root, const TComponent* component) {
  const std::vector<TComponent*>& owned = root.ComponentList();
  return std::find(owned.begin(), owned.end(), component) != owned.end();
}

void CheckComponents(TFuzzForm& root, bool loaded) {
  if (root.ComponentState().Contains(csLoading)) Fail("the root is still marked as loading");
  const std::vector<TComponent*>& owned = root.ComponentList();
  for (size_t i = 0; i < owned.size(); ++i) {
    TComponent& component = *owned[i];
    const std::string name = Quoted(component.Name());
    if (component.Owner() != &root) Fail(name + " has another owner");
    if (component.ComponentState().Contains(csLoading)) Fail(name + " is still marked as loading");
    if (component.ComponentCount() != 0) Fail(name + " owns components; the root should own them all");
    // A component whose name was refused stays, unnamed; a description may also write Name = ''.
    if (component.Name().empty()) continue;
    if (!IsValidIdent(component.Name()) || root.FindComponent(component.Name()) != &component)
      Fail("the root does not find " + name);
    // Comparing with the earlier components covers each pair once. Letter case is ignored, so
    // "Panel" and "PANEL" count as the same name.
    for (size_t j = 0; j < i; ++j)
      if (SameText(owned[j]->Name(), component.Name())) Fail("two components are named " + name);
  }

  // After a failure the expected log stays empty, so a single Loaded() call fails the comparison.
  // After success the order of the owned list counts, not just its contents.
  std::vector<TComponent*> expectedLog;
  if (loaded) {
    expectedLog.push_back(&root);
    expectedLog.insert(expectedLog.end(), owned.begin(), owned.end());
  }
  if (LoadedLog() != expectedLog)
    Fail("Loaded() ran for " + std::to_string(LoadedLog().size()) + " components, not " +
         std::to_string(expectedLog.size()) + ", or out of order");

  // Null is allowed, since a description need not fill each field or set Default.
  const TComponent* fields[] = {root.btnClick, root.Panel, root.lblInfo, root.tmrTick, root.Default()};
  for (const TComponent* field : fields)
    if (field != nullptr && !IsOwned(root, field)) Fail("a field or reference of the root points elsewhere");
}

void CheckControls(TFuzzForm& root) {
  for (TComponent* component : root.ComponentList()) {
    // The cast also lets TFuzzLabel through, as it derives from TFuzzControl; timers are skipped.
    auto* control = dynamic_cast<TFuzzControl*>(component);
    if (control == nullptr) continue;
    const std::string name = Quoted(control->Name());
    if (control->Buddy() != nullptr && !IsOwned(root, control->Buddy())) Fail("the Buddy of " + name + " points elsewhere");
    const TComponent* parent = control->GetParentComponent();
    // Ownership is settled before the next line's dynamic_cast, which has to read the parent
    // object.
    if (parent != nullptr && parent != &root && !IsOwned(root, parent)) Fail(name + " is placed outside the root");
    if (dynamic_cast<const TFuzzTimer*>(parent) != nullptr) Fail(name + " is placed inside a timer");
    // The enumeration is stored in a uint8_t, so a writer could leave a number above taCenter,
    // which is 2, in it.
    if (control->Alignment() > taCenter) Fail("Alignment of " + name + " out of range");
    // The four styles give the mask 15, so a bit from position 4 up fails, both in the control's
    // own set and in its font's.
    if ((control->Style().Bits() & ~FuzzFontStyleBits) != 0 || (control->Font()->Style().Bits() & ~FuzzFontStyleBits) != 0)
      Fail("Style of " + name + " holds no style's bit");
    if (!std::isfinite(control->Ratio())) Fail("Ratio of " + name + " is not finite");
    if (control->OnClick().Assigned()) {
      // The target object is checked before the event is raised, because the call runs a method on
      // it.
      if (control->OnClick().Method().Data != &root) Fail("OnClick of " + name + " is bound to another object");
      // Clearing first leaves just this call's record: Clicked must then hold exactly one entry,
      // the control passed as sender.
      root.Clicked.clear();
      control->OnClick()(control);
      if (root.Clicked != std::vector<TObject*>{control}) Fail("OnClick of " + name + " did not reach ClickHandler");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  (void)argc;
  (void)argv;
  // libFuzzer calls this once before the first input, so the classes are registered a single time
  // and not for each input.
  RegisterClasses({&TFuzzControl::StaticClass(), &TFuzzTimer::StaticClass(), &TFuzzForm::StaticClass()});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The log outlives an input and still holds pointers to the components of the last one, which
  // are gone by now.
  LoadedLog().clear();
  // The root has no owner and lives on the stack, so it is destroyed on return, after the checks
  // have looked at it.
  TFuzzForm root(nullptr);
  bool loaded = false;
  try {
    LoadComponent(root, text, FileName);
    loaded = true;
  } catch (const EReadError& error) {
    CheckMessage(error, text);
  } catch (const std::exception& error) {
    Fail(std::string("unexpected ") + typeid(error).name() + ": " + error.what());
  }
  // Both checks run after a failed load too: a partly filled root must be just as consistent as a
  // complete one.
  CheckComponents(root, loaded);
  CheckControls(root);
  return 0;
}
