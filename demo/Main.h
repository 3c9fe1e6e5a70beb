#pragma once

#include <cstdint>
#include <string>

#include "vadilanguage/visual/Form.h"

namespace rad {
class TButton;
class TImageList;
class TLabel;
class TMainMenu;
class TMenuItem;
class TRadioButton;
class TToolBar;
class TToolButton;
class TVadiLanguage;
}  // namespace rad

// The demonstration window: a tool bar, a menu, four radio buttons that switch the whole window
// between English, German, French and Russian through the translator VadiLanguage1, a button that
// shows a message in the chosen language, and a label that opens the maker's web address. Its
// components are created from its stored description, Main.dfm.
class TfrmMain : public rad::TForm {
 public:
  explicit TfrmMain(rad::TComponent* owner);

  static const rad::TClassInfo& StaticClass();
  const rad::TClassInfo& ClassType() const override { return StaticClass(); }

  // Published fields, set when the stored description is loaded.
  rad::TToolBar* tbMain = nullptr;
  rad::TImageList* ImageList1 = nullptr;
  rad::TToolButton* ToolButton1 = nullptr;
  rad::TToolButton* ToolButton2 = nullptr;
  rad::TToolButton* ToolButton3 = nullptr;
  rad::TToolButton* ToolButton4 = nullptr;
  rad::TToolButton* ToolButton5 = nullptr;
  rad::TToolButton* ToolButton6 = nullptr;
  rad::TToolButton* ToolButton7 = nullptr;
  rad::TMainMenu* MainMenu1 = nullptr;
  rad::TMenuItem* File1 = nullptr;
  rad::TMenuItem* Edit1 = nullptr;
  rad::TMenuItem* Help1 = nullptr;
  rad::TMenuItem* New1 = nullptr;
  rad::TMenuItem* Open1 = nullptr;
  rad::TMenuItem* Save1 = nullptr;
  rad::TMenuItem* N1 = nullptr;
  rad::TMenuItem* Exit1 = nullptr;
  rad::TMenuItem* Copy1 = nullptr;
  rad::TMenuItem* Cut1 = nullptr;
  rad::TMenuItem* Paste1 = nullptr;
  rad::TMenuItem* About1 = nullptr;
  rad::TButton* btnClick = nullptr;
  rad::TVadiLanguage* VadiLanguage1 = nullptr;
  rad::TRadioButton* rbEnglish = nullptr;
  rad::TRadioButton* rbGerman = nullptr;
  rad::TRadioButton* rbFrench = nullptr;
  rad::TRadioButton* rbRussian = nullptr;
  rad::TLabel* lblURL = nullptr;

  // Published methods, bound to the events by the stored description.
  // Applies the language file of the radio button that became checked, from the executable's
  // directory, and reads the message of that language.
  void rbEnglishClick(rad::TObject* Sender);
  void btnClickClick(rad::TObject* Sender);
  void Exit1Click(rad::TObject* Sender);
  void lblURLClick(rad::TObject* Sender);

  const std::string& ClickMessage() const { return FClickMessage; }

 private:
  std::string FClickMessage;
  int64_t FClicks = 0;
};
