#pragma once

#include <cstdint>
#include <string>

#include "vadilanguage/visual/Form.h"

namespace VadiLanguage {
class TButton;
class TImageList;
class TLabel;
class TMainMenu;
class TMenuItem;
class TRadioButton;
class TToolBar;
class TToolButton;
class TVadiLanguage;
}  // namespace VadiLanguage

// The demonstration window: a tool bar, a menu, four radio buttons that switch the whole window
// between English, German, French and Russian through the translator VadiLanguage1, a button that
// shows a message in the chosen language, and a label that opens the maker's web address. Its
// components are created from its stored description, Main.dfm.
class TfrmMain : public VadiLanguage::TForm {
 public:
  explicit TfrmMain(VadiLanguage::TComponent* owner);

  static const VadiLanguage::TClassInfo& StaticClass();
  const VadiLanguage::TClassInfo& ClassType() const override { return StaticClass(); }

  // Published fields, set when the stored description is loaded.
  VadiLanguage::TToolBar* tbMain = nullptr;
  VadiLanguage::TImageList* ImageList1 = nullptr;
  VadiLanguage::TToolButton* ToolButton1 = nullptr;
  VadiLanguage::TToolButton* ToolButton2 = nullptr;
  VadiLanguage::TToolButton* ToolButton3 = nullptr;
  VadiLanguage::TToolButton* ToolButton4 = nullptr;
  VadiLanguage::TToolButton* ToolButton5 = nullptr;
  VadiLanguage::TToolButton* ToolButton6 = nullptr;
  VadiLanguage::TToolButton* ToolButton7 = nullptr;
  VadiLanguage::TMainMenu* MainMenu1 = nullptr;
  VadiLanguage::TMenuItem* File1 = nullptr;
  VadiLanguage::TMenuItem* Edit1 = nullptr;
  VadiLanguage::TMenuItem* Help1 = nullptr;
  VadiLanguage::TMenuItem* New1 = nullptr;
  VadiLanguage::TMenuItem* Open1 = nullptr;
  VadiLanguage::TMenuItem* Save1 = nullptr;
  VadiLanguage::TMenuItem* N1 = nullptr;
  VadiLanguage::TMenuItem* Exit1 = nullptr;
  VadiLanguage::TMenuItem* Copy1 = nullptr;
  VadiLanguage::TMenuItem* Cut1 = nullptr;
  VadiLanguage::TMenuItem* Paste1 = nullptr;
  VadiLanguage::TMenuItem* About1 = nullptr;
  VadiLanguage::TButton* btnClick = nullptr;
  VadiLanguage::TVadiLanguage* VadiLanguage1 = nullptr;
  VadiLanguage::TRadioButton* rbEnglish = nullptr;
  VadiLanguage::TRadioButton* rbGerman = nullptr;
  VadiLanguage::TRadioButton* rbFrench = nullptr;
  VadiLanguage::TRadioButton* rbRussian = nullptr;
  VadiLanguage::TLabel* lblURL = nullptr;

  // Published methods, bound to the events by the stored description.
  // Applies the language file of the radio button that became checked, from the executable's
  // directory, and reads the message of that language.
  void rbEnglishClick(VadiLanguage::TObject* Sender);
  void btnClickClick(VadiLanguage::TObject* Sender);
  void Exit1Click(VadiLanguage::TObject* Sender);
  void lblURLClick(VadiLanguage::TObject* Sender);

  // What choosing a language does, for the file of that name beside the program (an absolute path
  // as it is): the translator applies it, and the message of that language is read. The program's
  // command line names a file this way, such as a pseudo-language the build writes beside it.
  void ChooseLanguageFile(const std::string& fileName);

  const std::string& ClickMessage() const { return FClickMessage; }

 private:
  std::string FClickMessage;
  int64_t FClicks = 0;
};
