/*
 * Hands the class infos of the concrete visual classes to the class registry in one call.
 */
#include "vadilanguage/visual/VisualClasses.h"

#include "vadilanguage/core/ClassRegistry.h"
#include "vadilanguage/visual/Button.h"
#include "vadilanguage/visual/CheckBox.h"
#include "vadilanguage/visual/ComboBox.h"
#include "vadilanguage/visual/Edit.h"
#include "vadilanguage/visual/Form.h"
#include "vadilanguage/visual/ImageList.h"
#include "vadilanguage/visual/Label.h"
#include "vadilanguage/visual/MainMenu.h"
#include "vadilanguage/visual/Memo.h"
#include "vadilanguage/visual/MenuItem.h"
#include "vadilanguage/visual/RadioButton.h"
#include "vadilanguage/visual/ToolBar.h"
#include "vadilanguage/visual/ToolButton.h"

namespace VadiLanguage {

// A new class that stored forms may name has to be added to this list. TControl and TWinControl
// are not in it: they serve as bases, and the info of TWinControl carries no creation function,
// unlike that of TToolButton.
void RegisterVisualClasses() {
  RegisterClasses({&TForm::StaticClass(), &TLabel::StaticClass(), &TButton::StaticClass(),
                   &TRadioButton::StaticClass(), &TCheckBox::StaticClass(), &TEdit::StaticClass(),
                   &TMemo::StaticClass(), &TComboBox::StaticClass(), &TToolBar::StaticClass(),
                   &TToolButton::StaticClass(), &TImageList::StaticClass(), &TMainMenu::StaticClass(),
                   &TMenuItem::StaticClass()});
}

}  // namespace VadiLanguage
