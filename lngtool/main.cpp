#include <iostream>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "lngtool/tool/Tool.h"
#include "vadilanguage/core/Application.h"
#include "vadilanguage/visual/ImageList.h"
#include "vadilanguage/visual/QtBackend.h"

namespace {

// Qt's own notes (no runtime folder, no size hints offscreen) are not the tool's findings, which
// go to standard error too: only Qt's critical and fatal messages are shown.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << "lngtool: Qt: " << message.toStdString() << '\n';
}

// The Qt backend of the visual classes, for the commands that load forms. The tool creates the
// controls of the forms it reads but shows none: it needs no display.
void StartForms(int& argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  qInstallMessageHandler(QuietQtMessages);
  VadiLanguage::Application->SetBackend(VadiLanguage::CreateQtBackend(argc, argv));
  VadiLanguage::Application->Initialize();
  // The forms it loads name images among the program's own resources, which the tool has not.
  VadiLanguage::TImageList::SetNotLoadedReport(nullptr);
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  VadiLanguage::lngtool::TToolOutput output{std::cout, std::cerr};
  return VadiLanguage::lngtool::RunTool(arguments, output, [&] { StartForms(argc, argv); });
}
