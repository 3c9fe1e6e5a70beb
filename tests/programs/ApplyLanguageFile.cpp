// Applies the language file it is given to a small form, then prints every text the form shows and
// a free text: what the translator made of the file, for the sweeps that make its reads fail. The
// free text is of the translator's ResourceFile, the second file named when there is one (the same
// as the first, for a second read of one file), and otherwise its default.

#include <iostream>

#include "support/FixtureClasses.h"
#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/translator/VadiLang.h"

int main(int argc, char* argv[]) {
  using namespace VadiLanguage;
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: apply_language_file FILE.lng [RESOURCE.lng]\n";
    return 2;
  }
  auto* form = new test::TTestForm(Application);
  form->SetName("frmMain");
  form->SetCaption("Main");
  auto* button = new test::TTestControl(form);
  button->SetName("btnOpen");
  button->SetCaption("Open");
  auto* translator = new TVadiLanguage(form);
  translator->SetName("VadiLanguage1");
  if (argc == 3) translator->SetResourceFile(argv[2]);
  int status = 0;
  try {
    translator->ApplyLanguageFile(argv[1]);
  } catch (const std::exception& error) {
    std::cout << "error: " << ExceptionMessage(error) << '\n';
    status = 1;
  }
  std::cout << form->Caption() << '\n' << button->Caption() << '\n' << translator->ReadCustomText("Greeting", "Hello") << '\n';
  delete form;
  return status;
}
