/*
 * Hands the class descriptors of the visual component types, from forms and menus to edit
 * controls, to the class registry in one call.
 */
#include "visual/VisualClasses.h"

#include "core/ClassRegistry.h"
#include "visual/Button.h"
#include "visual/CheckBox.h"
#include "visual/ComboBox.h"
#include "visual/Edit.h"
#include "visual/Form.h"
#include "visual/ImageList.h"
#include "visual/Label.h"
#include "visual/MainMenu.h"
#include "visual/Memo.h"
#include "visual/MenuItem.h"
#include "visual/RadioButton.h"
#include "visual/ToolBar.h"
#include "visual/ToolButton.h"

namespace rad {

void RegisterVisualClasses() {
  // The & needs StaticClass() to return a reference, since the address of a temporary would not
  // compile. A new visual class needs both its header above and an entry here to be registered by
  // this call.
  RegisterClasses({&TForm::StaticClass(), &TLabel::StaticClass(), &TButton::StaticClass(),
                   &TRadioButton::StaticClass(), &TCheckBox::StaticClass(), &TEdit::StaticClass(),
                   &TMemo::StaticClass(), &TComboBox::StaticClass(), &TToolBar::StaticClass(),
                   &TToolButton::StaticClass(), &TImageList::StaticClass(), &TMainMenu::StaticClass(),
                   &TMenuItem::StaticClass()});
}

}  // namespace rad
