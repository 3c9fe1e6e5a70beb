/*
 * Builds a window of plain labels and, when built and again on each LanguageChange event, looks
 * every source text up in the installed catalogues; the two lists are filled together, so
 * FSources[k] belongs to FLabels[k].
 */
#include "QtSizeWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

#include "SizeTexts.h"

TQtSizeWindow::TQtSizeWindow(int count) {
  setObjectName("SizeWindow");
  resize(1000, 700);
  for (int k = 0; k < count; ++k) {
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);  // as ours: no test for rich text at every text
    const TSizeTexts::TCell cell = TSizeTexts::Cell(k, count);
    label->setGeometry(cell.Left, cell.Top, cell.Width, cell.Height);
    FSources.push_back(TSizeTexts::Stored(k));
    FLabels.push_back(label);
  }
  RetranslateUi();
}

QString TQtSizeWindow::Text(int k) const { return FLabels[static_cast<size_t>(k)]->text(); }

void TQtSizeWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QWidget::changeEvent(event);
}

// Starts from the kept sources, since after a switch the labels themselves hold translations.
void TQtSizeWindow::RetranslateUi() {
  for (size_t k = 0; k < FLabels.size(); ++k)
    FLabels[k]->setText(QCoreApplication::translate("SizeWindow", FSources[k].c_str()));
}
