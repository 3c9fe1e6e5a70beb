#include "vadilanguage/editor/Outline.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

#include "vadilanguage/editor/EditedTranslator.h"

namespace VadiLanguage {

namespace {

// The actions of a menu or menu bar with texts, and where each is drawn in the bar's coordinates.
template <class TBar>
void AddActions(const TBar& bar, const TEditedTranslator& translator, const QWidget& host, QList<QRect>& rects) {
  for (QAction* action : bar.actions())
    if (action->isVisible() && !action->isSeparator() && !translator.TextsOf(*action).empty())
      rects.append(QRect(bar.mapTo(&host, bar.actionGeometry(action).topLeft()), bar.actionGeometry(action).size()));
}

}  // namespace

TOutline::TOutline(QWidget& host, TEditedTranslator& translator) : QWidget(&host), FHost(host), FTranslator(translator) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setGeometry(host.rect());
  host.installEventFilter(this);
  raise();
  show();
}

QList<QRect> TOutline::Outlined() const {
  QList<QRect> rects;
  if (const auto* menu = qobject_cast<const QMenu*>(&FHost)) {
    AddActions(*menu, FTranslator, FHost, rects);
    return rects;
  }
  for (QWidget* widget : FHost.findChildren<QWidget*>()) {
    if (widget == this || !widget->isVisible()) continue;
    if (const auto* bar = qobject_cast<const QMenuBar*>(widget)) {
      AddActions(*bar, FTranslator, FHost, rects);
      continue;
    }
    if (!FTranslator.TextsOf(*widget).empty()) rects.append(QRect(widget->mapTo(&FHost, QPoint(0, 0)), widget->size()));
  }
  // The window's own texts (its caption) are picked by a click on its free area.
  return rects;
}

bool TOutline::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &FHost && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
    setGeometry(FHost.rect());
    raise();
  }
  return QWidget::eventFilter(watched, event);
}

void TOutline::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(QColor(0x1e, 0x64, 0xc8), 2));
  for (const QRect& rect : Outlined()) painter.drawRect(rect.adjusted(1, 1, -1, -1));
}

}  // namespace VadiLanguage
