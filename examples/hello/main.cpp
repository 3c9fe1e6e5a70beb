// Step 2: the program starts the application object on Qt and creates its window.
#include <vadilanguage/core/Application.h>
#include <vadilanguage/visual/QtBackend.h>

#include "HelloWindow.h"

int main(int argc, char* argv[]) {
  using rad::Application;
  Application->SetBackend(rad::CreateQtBackend(argc, argv));
  Application->Initialize();
  Application->CreateForm<TfrmHello>();
  Application->Run();
  return 0;
}
