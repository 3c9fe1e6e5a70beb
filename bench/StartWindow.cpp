// The demonstration program as it starts, ending right after its window is first painted, so that
// start_bench can time it from exec to the first painted window and take its peak memory. It runs
// the demonstration's main block up to the event loop, and in place of the loop does what the
// Qt Linguist yardstick does after its window is shown: ten processEvents() calls, which paint the
// window, then one switch to each language with a line after each, so that the first line comes
// right after the first paint and one switch, as the yardstick's does; then it ends as the
// demonstration ends.

#include <QApplication>
#include <cstdio>

#include "demo/Main.h"
#include "demo/ProgramIcon.h"
#include "vadilanguage/core/Application.h"
#include "vadilanguage/translator/VadiLang.h"
#include "vadilanguage/visual/QtBackend.h"
#include "vadilanguage/visual/RadioButton.h"

namespace {

QtMessageHandler DefaultHandler = nullptr;
// The same message filter as the yardstick's and switch_bench's.
void MessageFilter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.contains(QLatin1String("propagateSizeHints"))) return;
  DefaultHandler(type, context, message);
}

}  // namespace

int main(int argc, char* argv[]) {
  using VadiLanguage::Application;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  DefaultHandler = qInstallMessageHandler(MessageFilter);

  Application->SetBackend(VadiLanguage::CreateQtBackend(argc, argv));
  Application->Initialize();
  SetProgramIcon();
  auto* form = Application->CreateForm<TfrmMain>();
  // What Application->Run does before its event loop.
  form->Show();
  for (int i = 0; i < 10; ++i) QApplication::processEvents();

  VadiLanguage::TRadioButton* const buttons[] = {form->rbGerman, form->rbFrench, form->rbRussian, form->rbEnglish};
  for (VadiLanguage::TRadioButton* button : buttons) {
    form->rbEnglishClick(button);
    std::printf("check %s: title \"%s\"\n", form->VadiLanguage1->ResourceFile().c_str(), form->Caption().c_str());
  }

  // As Application->Run ends: the forms go one at a time while Qt still runs, then Qt.
  while (Application->ComponentCount() > 0) delete Application->Components(Application->ComponentCount() - 1);
  Application->SetBackend(nullptr);
  return 0;
}
