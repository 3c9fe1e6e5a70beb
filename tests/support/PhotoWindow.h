#pragma once

// The window of a photo catalogue drawn in Qt Designer for the tests (PhotoWindow.ui: a movable tab
// widget, a sorted list, tree and table, a combo box, a label of two lines, a button box), built by
// uic's setupUi as a plain Qt program builds it.

#include <QMainWindow>

#include "ui_PhotoWindow.h"

namespace VadiLanguage::test {

class TPhotoWindow : public QMainWindow {
 public:
  TPhotoWindow();
  Ui::PhotoWindow Ui;
};

}  // namespace VadiLanguage::test
