/*
 * Runs setupUi in the constructor, so the widgets exist once construction ends.
 */
#include "support/PhotoWindow.h"

namespace VadiLanguage::test {

TPhotoWindow::TPhotoWindow() { Ui.setupUi(this); }

}  // namespace VadiLanguage::test
