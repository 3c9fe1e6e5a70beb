#pragma once

#include <QWidget>
#include <string>
#include <vector>

class QLabel;

// The mainstream Qt way on a window of count labels: every text set through tr() in
// retranslateUi(), which runs on each QEvent::LanguageChange, as uic writes it for a form.
class TQtSizeWindow : public QWidget {
 public:
  explicit TQtSizeWindow(int count);

  QString Text(int k) const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void RetranslateUi();

  std::vector<std::string> FSources;  // the source texts, as the literals of uic's code
  std::vector<QLabel*> FLabels;
};
