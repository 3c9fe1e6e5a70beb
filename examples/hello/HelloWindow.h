#pragma once

#include <string>

#include <vadilanguage/visual/Form.h>

namespace rad {
class TEdit;
class TLabel;
class TRadioButton;
class TVadiLanguage;
}  // namespace rad

// A window that greets by name, in English or German: its controls come from HelloWindow.dfm, its
// texts from english.lng or german.lng beside the program.
class TfrmHello : public rad::TForm {
 public:
  explicit TfrmHello(rad::TComponent* owner);

  static const rad::TClassInfo& StaticClass();
  const rad::TClassInfo& ClassType() const override { return StaticClass(); }

  // Published fields, set when the stored description is loaded: the controls the code uses. The
  // others (the label before the name, the button, the translator) need none.
  rad::TEdit* edtName = nullptr;
  rad::TLabel* lblGreeting = nullptr;
  rad::TRadioButton* rbEnglish = nullptr;
  rad::TRadioButton* rbGerman = nullptr;

  // Published methods, bound to the events by the stored description.
  void btnGreetClick(rad::TObject* Sender);
  // Applies the language file of the radio button that became checked.
  void LanguageClick(rad::TObject* Sender);

 private:
  void ApplyLanguage(const std::string& fileName);

  rad::TVadiLanguage* FTranslator = nullptr;
};
