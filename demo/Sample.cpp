#include <exception>

#include "demo/Main.h"
#include "demo/ProgramIcon.h"
#include "vadilanguage/core/Application.h"
#include "vadilanguage/visual/QtBackend.h"

// sample [FILE.lng]: the window starts in the language of that file beside the program (such as
// pseudo.lng, which the build writes), as if it had been chosen; the four radio buttons choose
// theirs as always.
int main(int argc, char* argv[]) {
  using VadiLanguage::Application;
  Application->EndOnUncaughtException();
  Application->SetBackend(VadiLanguage::CreateQtBackend(argc, argv));
  Application->Initialize();
  SetProgramIcon();
  auto* form = Application->CreateForm<TfrmMain>();
  if (argc > 1) {
    try {
      form->ChooseLanguageFile(argv[1]);
    } catch (const std::exception& error) {
      Application->HandleException(error);
    }
  }
  Application->Run();
  return 0;
}
