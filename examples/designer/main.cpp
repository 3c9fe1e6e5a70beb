#include <QApplication>
#include <QLocale>

#include "OrderWindow.h"

// designer [CODE]: starts in the language of that code (en, de, ru, ar), else in the system's when
// there is a file for it, else as drawn.
int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  OrderWindow window(QCoreApplication::applicationDirPath());
  const QString code = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QLocale::system().name().left(2);
  window.chooseLanguage(code);
  window.show();
  return application.exec();
}
