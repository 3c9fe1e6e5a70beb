#pragma once

// What the benchmarks of lngtool's commands start with: the class library on Qt's offscreen
// platform, as lngtool's main starts it, with Qt's critical and fatal messages alone shown.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <iostream>

#include "vadilanguage/core/Application.h"
#include "vadilanguage/visual/ImageList.h"
#include "vadilanguage/visual/QtBackend.h"
#include "vadilanguage/visual/VisualClasses.h"

namespace bench {

inline void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << '\n';
}

inline void StartToolPlatform(int& argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  qInstallMessageHandler(QuietQtMessages);
  VadiLanguage::Application->SetBackend(VadiLanguage::CreateQtBackend(argc, argv));
  VadiLanguage::Application->Initialize();
  VadiLanguage::RegisterVisualClasses();
  // The forms name images among their program's own resources, which the tool has not.
  VadiLanguage::TImageList::SetNotLoadedReport(nullptr);
}

}  // namespace bench
