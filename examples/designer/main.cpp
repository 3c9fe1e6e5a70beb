#include <QApplication>
#include <QLocale>

#include <vadilanguage/core/Application.h>

#include "OrderWindow.h"

// designer [CODE]: starts in the language of that code (en, de, ru, ar), else in the system's when
// there is a file for it, else as drawn. With VADILANGUAGE_TRANSLATE=1 it starts in the translation
// mode: Ctrl+Shift+T, then a click on a text opens the editor on it.
int main(int argc, char* argv[]) {
  // An error that nothing catches ends the program with its message and exit status 1.
  VadiLanguage::Application->EndOnUncaughtException();
  QApplication application(argc, argv);
  OrderWindow window(QCoreApplication::applicationDirPath());
  const QString code = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QLocale::system().name().left(2);
  window.chooseLanguage(code);
  window.show();
  return application.exec();
}
