#include "demo/Main.h"
#include "demo/ProgramIcon.h"
#include <cstdio>
#include <string>

#include "vadilanguage/core/Application.h"
#include "vadilanguage/visual/QtBackend.h"

int main(int argc, char* argv[]) {
  using VadiLanguage::Application;
  Application->EndOnUncaughtException();
  Application->SetBackend(VadiLanguage::CreateQtBackend(argc, argv));
  Application->Initialize();
  SetProgramIcon();
  auto* form = Application->CreateForm<TfrmMain>();
  // sample [LANGUAGE]: starts in that language (english, german, french or russian). With
  // VADILANGUAGE_TRANSLATE=1 it starts in the translation mode too.
  if (argc > 1 && !form->ChooseLanguage(argv[1])) {
    std::fprintf(stderr, "usage: sample [english|german|french|russian]\n");
    return 2;
  }
  Application->Run();
  return 0;
}
