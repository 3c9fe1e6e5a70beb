#pragma once

#include <QWidget>

namespace VadiLanguage {

class TEditedTranslator;

// Draws an outline around each control of its host (a window or an open menu) whose texts a
// language file names, over the host and letting every click through to it.
class TOutline : public QWidget {
 public:
  TOutline(QWidget& host, TEditedTranslator& translator);

  // The rectangles outlined, in the host's coordinates.
  QList<QRect> Outlined() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget& FHost;
  TEditedTranslator& FTranslator;
};

}  // namespace VadiLanguage
