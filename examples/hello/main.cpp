// Step 3: the program starts the application object on Qt and creates its window.
#include <vadilanguage/core/Application.h>
#include <vadilanguage/visual/QtBackend.h>

#include "HelloWindow.h"

int main(int argc, char* argv[]) {
  using VadiLanguage::Application;
  // An error that nothing catches, such as a window description that does not load, ends the
  // program with its message and exit status 1.
  Application->EndOnUncaughtException();
  Application->SetBackend(VadiLanguage::CreateQtBackend(argc, argv));
  Application->Initialize();
  Application->CreateForm<TfrmHello>();
  Application->Run();
  return 0;
}
