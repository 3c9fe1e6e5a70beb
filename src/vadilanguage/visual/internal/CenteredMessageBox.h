#pragma once

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

// A message box that shows itself in the middle of the screen, once it knows its own size.
class TCenteredMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    const QSize size = frameGeometry().size();
    move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
  }
};

}  // namespace VadiLanguage
