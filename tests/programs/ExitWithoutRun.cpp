// A program that creates its main form and returns from main without running the event loop: it
// must still end cleanly, its forms freed while Qt's own objects exist. The argument says how far
// it goes first: "created" only creates the form; "shown" also shows it and lets Qt handle the
// events that follow, which makes the objects Qt creates on first use (the input devices, among
// others); "freed" then frees the form itself before it returns.

#include <QCoreApplication>
#include <cstdio>
#include <string_view>

#include "demo/Main.h"
#include "vadilanguage/core/Application.h"
#include "vadilanguage/visual/QtBackend.h"

int main(int argc, char* argv[]) {
  const std::string_view how = argc > 1 ? argv[1] : "";
  if (how != "created" && how != "shown" && how != "freed") {
    std::fprintf(stderr, "usage: %s created|shown|freed\n", argv[0]);
    return 2;
  }
  VadiLanguage::Application->SetBackend(VadiLanguage::CreateQtBackend(argc, argv));
  VadiLanguage::Application->Initialize();
  auto* form = VadiLanguage::Application->CreateForm<TfrmMain>();
  if (how == "created") return 0;
  // Under the pointer, which the offscreen platform keeps near the screen's top left corner: showing and
  // hiding it then sends the enter and leave events that need Qt's pointing device.
  form->SetPosition(VadiLanguage::poDesigned);
  form->SetLeft(0);
  form->SetTop(0);
  form->Show();
  QCoreApplication::processEvents();
  if (how == "freed") delete form;
  return 0;
}
