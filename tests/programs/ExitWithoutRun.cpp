// A program that creates its main form and returns from main without running the event loop: it
// must still end cleanly, its forms freed while Qt's own objects exist.

#include "demo/Main.h"
#include "vadilanguage/core/Application.h"
#include "vadilanguage/visual/QtBackend.h"

int main(int argc, char* argv[]) {
  VadiLanguage::Application->SetBackend(VadiLanguage::CreateQtBackend(argc, argv));
  VadiLanguage::Application->Initialize();
  VadiLanguage::Application->CreateForm<TfrmMain>();
  return 0;
}
