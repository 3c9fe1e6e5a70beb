#pragma once

#include "vadilanguage/core/Namespace.h"

// The visual classes, for headers that only name them.

namespace VadiLanguage {

class TButton;
class TCheckBox;
class TComboBox;
class TControl;
class TEdit;
class TFont;
class TForm;
class TImageList;
class TLabel;
class TMainMenu;
class TMemo;
class TMenuItem;
class TRadioButton;
class TToolBar;
class TToolButton;
class TWinControl;

}  // namespace VadiLanguage
