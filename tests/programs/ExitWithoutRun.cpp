// A program that creates its main form and returns from main without running the event loop: it
// must still end cleanly, its forms freed while Qt's own objects exist.

#include "core/Application.h"
#include "demo/Main.h"
#include "visual/QtBackend.h"

int main(int argc, char* argv[]) {
  rad::Application->SetBackend(rad::CreateQtBackend(argc, argv));
  rad::Application->Initialize();
  rad::Application->CreateForm<TfrmMain>();
  return 0;
}
