/*
 * Starts the demonstration window: backend first, then initialization, icon and form, and last the
 * event loop until the program ends.
 */
#include "demo/Main.h"
#include "vadilanguage/core/Application.h"
#include "vadilanguage/visual/QtBackend.h"

#include "demo/images/icon.xpm"

int main(int argc, char* argv[]) {
  using rad::Application;
  Application->SetBackend(rad::CreateQtBackend(argc, argv));
  Application->Initialize();
  rad::SetApplicationIcon(icon_xpm);
  Application->CreateForm<TfrmMain>();
  Application->Run();
  return 0;
}
