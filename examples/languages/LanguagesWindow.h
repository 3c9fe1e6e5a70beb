#pragma once

#include <string>
#include <vector>

#include <vadilanguage/translator/LanguageFiles.h>
#include <vadilanguage/visual/Form.h>

namespace VadiLanguage {
class TLabel;
class TMenuItem;
class TVadiLanguage;
}  // namespace VadiLanguage

// A window whose Language menu lists the language files found beside the program, by the names
// they give themselves. Choosing one applies it; a right-to-left language mirrors the window, and
// what a file is silent about shows its designed (English) text again. An edit of the chosen file
// shows at once, as the translator watches it.
class TfrmLanguages : public VadiLanguage::TForm {
 public:
  explicit TfrmLanguages(VadiLanguage::TComponent* owner);

  static const VadiLanguage::TClassInfo& StaticClass();
  const VadiLanguage::TClassInfo& ClassType() const override { return StaticClass(); }

  VadiLanguage::TMenuItem* Language1 = nullptr;
  VadiLanguage::TLabel* lblLanguage = nullptr;
  VadiLanguage::TVadiLanguage* VadiLanguage1 = nullptr;

  void LanguageClick(VadiLanguage::TObject* Sender);
  void Exit1Click(VadiLanguage::TObject* Sender);
  void TranslationDone(VadiLanguage::TObject* Sender);

  const std::vector<VadiLanguage::TLanguageFileInfo>& Languages() const { return FLanguages; }
  // Applies the language file with that Code, as its menu item does.
  void ChooseLanguage(const std::string& code);

 private:
  std::vector<VadiLanguage::TLanguageFileInfo> FLanguages;
};
