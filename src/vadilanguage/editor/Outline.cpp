/*
 * Lays a child widget that ignores the mouse over its whole host and paints one frame for each
 * rectangle the provider returns, using an event filter on the host to keep its size and stay on
 * top.
 */
#include "vadilanguage/editor/Outline.h"

#include <QEvent>
#include <QPainter>

namespace VadiLanguage {

TOutline::TOutline(QWidget& host, TProvider provider) : QWidget(&host), FHost(host), FProvider(std::move(provider)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setGeometry(host.rect());
  host.installEventFilter(this);
  raise();
  show();
}

bool TOutline::eventFilter(QObject* watched, QEvent* event) {
  // A child added later stacks above its siblings, so the outline has to raise itself again.
  if (watched == &FHost && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
    setGeometry(FHost.rect());
    raise();
  }
  return QWidget::eventFilter(watched, event);
}

void TOutline::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (const TOutlined& outlined : FProvider(FHost)) {
    painter.setPen(QPen(outlined.Colour, 2));
    // A pen two wide reaches one pixel to either side of its path; shrinking the rectangle by one
    // keeps the frame inside Place.
    painter.drawRect(outlined.Place.adjusted(1, 1, -1, -1));
  }
}

}  // namespace VadiLanguage
