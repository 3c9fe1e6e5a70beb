#pragma once

#include <string>
#include <vector>

#include <vadilanguage/translator/LanguageFiles.h>
#include <vadilanguage/visual/Form.h>

namespace rad {
class TLabel;
class TMenuItem;
class TVadiLanguage;
}  // namespace rad

// A window whose Language menu lists the language files found beside the program, by the names
// they give themselves. Choosing one applies it; a right-to-left language mirrors the window, and
// what a file is silent about shows its designed (English) text again. An edit of the chosen file
// shows at once, as the translator watches it.
class TfrmLanguages : public rad::TForm {
 public:
  explicit TfrmLanguages(rad::TComponent* owner);

  static const rad::TClassInfo& StaticClass();
  const rad::TClassInfo& ClassType() const override { return StaticClass(); }

  rad::TMenuItem* Language1 = nullptr;
  rad::TLabel* lblLanguage = nullptr;
  rad::TVadiLanguage* VadiLanguage1 = nullptr;

  void LanguageClick(rad::TObject* Sender);
  void Exit1Click(rad::TObject* Sender);
  void TranslationDone(rad::TObject* Sender);

  const std::vector<rad::TLanguageFileInfo>& Languages() const { return FLanguages; }
  // Applies the language file with that Code, as its menu item does.
  void ChooseLanguage(const std::string& code);

 private:
  std::vector<rad::TLanguageFileInfo> FLanguages;
};
