// Step 3: the program starts the application object on Qt and creates its window.
#include <vadilanguage/core/Application.h>
#include <vadilanguage/visual/QtBackend.h>

#include "HelloWindow.h"

int main(int argc, char* argv[]) {
  using VadiLanguage::Application;
  Application->SetBackend(VadiLanguage::CreateQtBackend(argc, argv));
  Application->Initialize();
  Application->CreateForm<TfrmHello>();
  Application->Run();
  return 0;
}
