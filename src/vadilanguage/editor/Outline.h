#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

namespace VadiLanguage {

// One control outlined: where, in its host's coordinates, and in the colour of its state.
struct TOutlined {
  QRect Place;
  QColor Colour;
};

// Draws the outlines its provider gives over its host (a window or an open menu), letting every
// click through to the host; asked again at each paint, so that a text saved or a control moved
// shows at once.
class TOutline : public QWidget {
 public:
  using TProvider = std::function<std::vector<TOutlined>(QWidget& host)>;
  TOutline(QWidget& host, TProvider provider);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget& FHost;
  TProvider FProvider;
};

}  // namespace VadiLanguage
