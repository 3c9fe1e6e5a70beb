/*
 * Runs the language-switching window: the backend and initialization come before the form, and the
 * event loop comes last.
 */
#include <vadilanguage/core/Application.h>
#include <vadilanguage/visual/QtBackend.h>

#include "LanguagesWindow.h"

int main(int argc, char* argv[]) {
  using VadiLanguage::Application;
  Application->EndOnUncaughtException();
  Application->SetBackend(VadiLanguage::CreateQtBackend(argc, argv));
  Application->Initialize();
  Application->CreateForm<TfrmLanguages>();
  Application->Run();
  return 0;
}
