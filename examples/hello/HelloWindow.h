#pragma once

#include <string>

#include <vadilanguage/visual/Form.h>

namespace VadiLanguage {
class TEdit;
class TLabel;
class TRadioButton;
class TVadiLanguage;
}  // namespace VadiLanguage

// A window that greets by name, in English or German: its controls come from HelloWindow.dfm, its
// texts from english.lng or german.lng beside the program.
class TfrmHello : public VadiLanguage::TForm {
 public:
  explicit TfrmHello(VadiLanguage::TComponent* owner);

  static const VadiLanguage::TClassInfo& StaticClass();
  const VadiLanguage::TClassInfo& ClassType() const override { return StaticClass(); }

  // Published fields, set when the stored description is loaded: the controls the code uses. The
  // others (the label before the name, the button, the translator) need none.
  VadiLanguage::TEdit* edtName = nullptr;
  VadiLanguage::TLabel* lblGreeting = nullptr;
  VadiLanguage::TRadioButton* rbEnglish = nullptr;
  VadiLanguage::TRadioButton* rbGerman = nullptr;

  // Published methods, bound to the events by the stored description.
  void btnGreetClick(VadiLanguage::TObject* Sender);
  // Applies the language file of the radio button that became checked.
  void LanguageClick(VadiLanguage::TObject* Sender);

 private:
  void ApplyLanguage(const std::string& fileName);

  VadiLanguage::TVadiLanguage* FTranslator = nullptr;
};
