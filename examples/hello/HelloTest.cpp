// Step 10: the window in both languages, on Qt's offscreen platform. It needs no test framework:
// each failed check prints what it saw, and the exit status counts them.

#include <iostream>
#include <string>

#include <vadilanguage/core/Application.h>
#include <vadilanguage/visual/Button.h>
#include <vadilanguage/visual/Control.h>
#include <vadilanguage/visual/Edit.h>
#include <vadilanguage/visual/Label.h>
#include <vadilanguage/visual/QtBackend.h>
#include <vadilanguage/visual/RadioButton.h>

#include "HelloWindow.h"

namespace {

int failures = 0;

void Expect(const std::string& what, const std::string& seen, const std::string& expected) {
  // A failed check is counted and the run goes on to the next.
  if (seen == expected) return;
  std::cerr << what << ": '" << seen << "', not '" << expected << "'\n";
  ++failures;
}

std::string CaptionOf(const TfrmHello& form, const char* name) {
  // A missing component and one that is not a control both end as a null pointer here. The text
  // returned then fails the caller's check and names the control.
  const auto* control = dynamic_cast<const VadiLanguage::TControl*>(form.FindComponent(name));
  return control != nullptr ? control->Caption() : "(no control " + std::string(name) + ")";
}

}  // namespace

int main(int argc, char* argv[]) {
  using VadiLanguage::Application;
  // The backend has to be in place before the application initializes and creates the form.
  Application->SetBackend(VadiLanguage::CreateQtBackend(argc, argv));
  Application->Initialize();
  TfrmHello* form = Application->CreateForm<TfrmHello>();

  form->edtName->SetText("Ada");
  // The button has no field in the form, so it is looked up by name. The reference cast throws if
  // the component found is not a button.
  dynamic_cast<VadiLanguage::TButton&>(*form->FindComponent("btnGreet")).Click();
  Expect("the English greeting", form->lblGreeting->Caption(), "Hello, Ada!");

  // Checking the radio button in code must switch the language as a user's click does, and the
  // greeting already shown must follow, keeping the name.
  form->rbGerman->SetChecked(true);
  Expect("the German title", form->Caption(), "Hallo");
  Expect("the German button", CaptionOf(*form, "btnGreet"), "Grüßen");
  Expect("the German greeting", form->lblGreeting->Caption(), "Guten Tag, Ada!");

  form->rbEnglish->SetChecked(true);
  Expect("the English label", CaptionOf(*form, "lblName"), "Your name:");
  Expect("the English greeting again", form->lblGreeting->Caption(), "Hello, Ada!");
  return failures == 0 ? 0 : 1;
}
