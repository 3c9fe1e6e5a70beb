// The bytes of an input as a language file, applied to a live form owned by the application object,
// then read for custom texts. EConvertError, EComponentError and ETranslationError are expected
// outcomes. Afterwards the form must be whole; it is freed and built again for every input, so that
// whatever leaks or dangles shows.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "FuzzCheck.h"
#include "vadilanguage/tooling/TemporaryFolder.h"
#include "FuzzClasses.h"
#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/IniFile.h"
#include "vadilanguage/core/Strings.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/translator/VadiLang.h"

namespace {

using namespace VadiLanguage;
using namespace VadiLanguage::fuzz;

// Language files at fixed names that an input can write as ResourceFile: ping and pong apply each
// other with AutoTranslate on, once applies a few entries and stops.
constexpr std::string_view SharedDirectory = "/tmp/rad-translator-fuzz";
constexpr std::string_view SharedFiles[][2] = {
    {"ping.lng",
     "[Translations]\nfrmMain.VadiLanguage1.AutoTranslate=True\n"
     "frmMain.VadiLanguage1.ResourceFile=/tmp/rad-translator-fuzz/pong.lng\nfrmMain.btnClick.Caption=ping\n"},
    {"pong.lng",
     "[Translations]\nfrmMain.VadiLanguage1.AutoTranslate=True\n"
     "frmMain.VadiLanguage1.ResourceFile=/tmp/rad-translator-fuzz/ping.lng\nfrmMain.btnClick.Caption=pong\n"},
    {"once.lng",
     "[Translations]\nfrmMain.Caption=once\nfrmMain.Panel.Inner.Width=$7FFFFFFF\nfrmMain.btnClick.Buddy=Panel\n"
     "[Custom]\nMessageText=\"once\"\n"},
};

// Written next to each other and renamed into place, since every running target writes them.
void WriteSharedFiles() {
  const std::string directory(SharedDirectory);
  if (mkdir(directory.c_str(), 0777) != 0 && errno != EEXIST) Fail("cannot create " + directory);
  for (const auto& [name, text] : SharedFiles) {
    const std::string path = directory + "/" + std::string(name);
    const std::string draft = path + "." + std::to_string(getpid());
    FILE* file = std::fopen(draft.c_str(), "wb");
    if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fclose(file) != 0 ||
        std::rename(draft.c_str(), path.c_str()) != 0)
      Fail("cannot write " + path);
  }
}

// Counts the translator's events and checks what they are handed.
class TEventWatch : public TObject {
 public:
  explicit TEventWatch(TVadiLanguage& translator) : FTranslator(translator) {}

  void Before(TObject* sender) {
    Require(sender == &FTranslator, "OnBeforeTranslation from another sender");
    ++Befores;
  }
  void After(TObject* sender) {
    Require(sender == &FTranslator, "OnAfterTranslation from another sender");
    ++Afters;
  }
  void Translate(TObject* sender, TComponent* component, std::string propertyName, std::string oldValue,
                 std::string& newValue) {
    (void)oldValue;
    Require(sender == &FTranslator, "OnTranslate from another sender");
    Require(component != nullptr, "OnTranslate for no component");
    if (newValue.empty()) Fail("OnTranslate with an empty value for " + Quoted(propertyName));
    if (propertyName.find('.') != std::string::npos) Fail("OnTranslate for the path " + Quoted(propertyName));
  }

  int Befores = 0;
  int Afters = 0;

 private:
  TVadiLanguage& FTranslator;
};

// frmMain owns btnClick, Panel (which owns Inner), lblInfo, tmrTick and VadiLanguage1.
struct TLiveForm {
  TFuzzForm* Form;
  TVadiLanguage* Translator;
  TFuzzControl* Inner;
  std::vector<TComponent*> Owned;
  std::vector<TFuzzControl*> Controls;
};

TFuzzControl* AddControl(TLiveForm& live, TFuzzControl* control, TComponent& owner, const std::string& name) {
  control->SetName(name);
  control->SetCaption(name);
  control->SetParentComponent(&owner);
  control->Lines()->SetText("first\nsecond\n");
  live.Controls.push_back(control);
  if (&owner == live.Form) live.Owned.push_back(control);
  return control;
}

TLiveForm BuildForm() {
  TLiveForm live{};
  live.Form = new TFuzzForm(Application);
  live.Form->SetName("frmMain");
  live.Form->SetCaption("Sample");
  TFuzzForm& form = *live.Form;
  form.btnClick = AddControl(live, new TFuzzControl(&form), form, "btnClick");
  form.Panel = AddControl(live, new TFuzzControl(&form), form, "Panel");
  live.Inner = AddControl(live, new TFuzzControl(form.Panel), *form.Panel, "Inner");
  form.lblInfo = static_cast<TFuzzLabel*>(AddControl(live, new TFuzzLabel(&form), form, "lblInfo"));
  form.tmrTick = new TFuzzTimer(&form);
  form.tmrTick->SetName("tmrTick");
  live.Owned.push_back(form.tmrTick);
  live.Translator = new TVadiLanguage(&form);
  live.Translator->SetName("VadiLanguage1");
  live.Owned.push_back(live.Translator);
  form.btnClick->SetBuddy(live.Inner);
  return live;
}

// Names of one owner are valid, distinct in any letter case, and found.
void CheckOwned(const TComponent& owner, const std::vector<TComponent*>& expected) {
  if (owner.ComponentList() != expected) Fail(Quoted(owner.Name()) + " no longer owns the components it did");
  for (size_t i = 0; i < expected.size(); ++i) {
    const TComponent& component = *expected[i];
    if (component.Owner() != &owner) Fail(Quoted(component.Name()) + " has another owner");
    if (!IsValidIdent(component.Name())) Fail("a component is named " + Quoted(component.Name()));
    if (owner.FindComponent(component.Name()) != &component)
      Fail(Quoted(owner.Name()) + " does not find " + Quoted(component.Name()));
    for (size_t j = 0; j < i; ++j)
      if (SameText(expected[j]->Name(), component.Name())) Fail("two components are named " + Quoted(component.Name()));
  }
}

void CheckIntact(const TLiveForm& live) {
  const TFuzzForm& form = *live.Form;
  if (form.Owner() != Application || Application->ComponentList().empty() ||
      Application->ComponentList().back() != live.Form)
    Fail("the application no longer owns the form");
  if (!IsValidIdent(form.Name()) || Application->FindComponent(form.Name()) != live.Form)
    Fail("the application does not find the form by its name " + Quoted(form.Name()));
  CheckOwned(form, live.Owned);
  CheckOwned(*form.Panel, {live.Inner});
  for (const TFuzzControl* control : live.Controls) {
    const std::string name = Quoted(control->Name());
    if (control->Buddy() != nullptr && control->Buddy() != live.Inner && control->Buddy()->Owner() != live.Form)
      Fail("the Buddy of " + name + " is no component of the form");
    if (control->Alignment() > taCenter) Fail("Alignment of " + name + " out of range");
    if ((control->Style().Bits() & ~FuzzFontStyleBits) != 0 || (control->Font()->Style().Bits() & ~FuzzFontStyleBits) != 0)
      Fail("Style of " + name + " holds no style's bit");
    if (!std::isfinite(control->Ratio())) Fail("Ratio of " + name + " is not finite");
    if (control->OnClick().Assigned()) Fail("a language file bound the OnClick of " + name);
  }
}

// The keys the Custom section lists are found by ReadCustomText; fixed names must not fail either.
// Each call reads the file again, so a few keys are enough.
void ReadCustomTexts(TVadiLanguage& translator) {
  TStringList keys;
  TIniFile(translator.ResourceFile()).ReadSection("Custom", keys);
  const std::string missingA = "\x01" "A";
  const std::string missingB = "\x01" "B";
  for (int i = 0; i < keys.Count() && i < 8; ++i) {
    const std::string& key = keys.Strings(i);
    if (translator.ReadCustomText(key, missingA) == missingA && translator.ReadCustomText(key, missingB) == missingB)
      Fail("ReadCustomText does not find the listed key " + Quoted(key));
  }
  for (const char* key : {"MessageText", "", "\x01 no such key"}) translator.ReadCustomText(key, missingA);
}

// How to apply the file, chosen by the input's hash.
enum TMode : uint32_t {
  mdAutoTranslate = 1,     // AutoTranslate on
  mdByResourceFile = 2,    // ResourceFile names the file and ApplyLanguageFile("") or AutoTranslate applies it
  mdListenTranslate = 4,   // an OnTranslate handler
  mdSeparator = 8,         // StringsSeparator "|"
};

void Apply(TVadiLanguage& translator, const std::string& path, uint32_t mode) {
  const bool automatic = (mode & mdAutoTranslate) != 0;
  if ((mode & mdByResourceFile) != 0) {
    translator.SetAutoTranslate(automatic);
    translator.SetResourceFile(path);
    if (!automatic) translator.ApplyLanguageFile("");
  } else {
    translator.SetResourceFile(path);
    translator.SetAutoTranslate(automatic);
    translator.ApplyLanguageFile(path);
  }
}

int ApplicationBaseline = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  (void)argc;
  (void)argv;
  WriteSharedFiles();
  ApplicationBaseline = Application->ComponentCount();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const VadiLanguage::TTemporaryFolder scratch("vadilanguage-translator-fuzz");
  const std::string path = scratch.Write("input.lng", std::string_view(reinterpret_cast<const char*>(data), size));
  const uint32_t mode = InputHash(data, size);

  TLiveForm live = BuildForm();
  TVadiLanguage& translator = *live.Translator;
  TEventWatch watch(translator);
  translator.SetOnBeforeTranslation(TNotifyEvent::Of<&TEventWatch::Before>(&watch));
  translator.SetOnAfterTranslation(TNotifyEvent::Of<&TEventWatch::After>(&watch));
  if ((mode & mdListenTranslate) != 0) translator.SetOnTranslate(TLanguageEvent::Of<&TEventWatch::Translate>(&watch));
  if ((mode & mdSeparator) != 0) translator.SetStringsSeparator("|");

  bool applied = false;
  try {
    Apply(translator, path, mode);
    applied = true;
  } catch (const EConvertError&) {
  } catch (const EComponentError&) {
  } catch (const ETranslationError&) {
  } catch (const std::exception& error) {
    Fail(std::string("unexpected ") + typeid(error).name() + ": " + error.what());
  }
  // Each file applied raises both events, one that fails only the first.
  if (applied ? watch.Befores != watch.Afters : watch.Befores <= watch.Afters)
    Fail("after " + std::string(applied ? "success" : "failure") + ", " + std::to_string(watch.Befores) +
         " OnBeforeTranslation and " + std::to_string(watch.Afters) + " OnAfterTranslation");

  try {
    ReadCustomTexts(translator);
  } catch (const std::exception& error) {
    Fail(std::string("ReadCustomText raised ") + typeid(error).name() + ": " + error.what());
  }
  CheckIntact(live);

  // However the file ended, the translator applies the next one.
  try {
    translator.ApplyLanguageFile(scratch.Path("missing.lng"));
  } catch (const std::exception& error) {
    Fail(std::string("a missing file after this input raised ") + typeid(error).name() + ": " + error.what());
  }

  delete live.Form;
  if (Application->ComponentCount() != ApplicationBaseline) Fail("freeing the form left components in the application");
  // A file may name the application object itself: "Name=x", "Tag=1".
  Application->SetName("");
  Application->SetTag(0);
  return 0;
}
