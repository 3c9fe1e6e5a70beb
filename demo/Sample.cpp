#include "demo/Main.h"
#include "demo/ProgramIcon.h"
#include "vadilanguage/core/Application.h"
#include "vadilanguage/visual/QtBackend.h"

int main(int argc, char* argv[]) {
  using VadiLanguage::Application;
  Application->EndOnUncaughtException();
  Application->SetBackend(VadiLanguage::CreateQtBackend(argc, argv));
  Application->Initialize();
  SetProgramIcon();
  Application->CreateForm<TfrmMain>();
  Application->Run();
  return 0;
}
