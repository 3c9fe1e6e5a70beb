// The window through its four languages on Qt's offscreen platform: the menu that lists them, a
// right-to-left language mirroring the window, and the designed texts coming back. No test
// framework: each failed check prints what it saw, and the exit status counts them.

#include <filesystem>
#include <iostream>
#include <string>

#include <QWidget>

#include <vadilanguage/core/Application.h>
#include <vadilanguage/core/SysUtils.h>
#include <vadilanguage/translator/VadiLang.h>
#include <vadilanguage/visual/Button.h>
#include <vadilanguage/visual/Label.h>
#include <vadilanguage/visual/MenuItem.h>
#include <vadilanguage/visual/QtBackend.h>

#include "LanguagesWindow.h"

namespace {

int failures = 0;

template <class T>
void Expect(const std::string& what, const T& seen, const T& expected) {
  if (seen == expected) return;
  std::cerr << what << ": '" << seen << "', not '" << expected << "'\n";
  ++failures;
}

const VadiLanguage::TControl& Control(const TfrmLanguages& form, const char* name) {
  return dynamic_cast<const VadiLanguage::TControl&>(*form.FindComponent(name));
}

}  // namespace

int main(int argc, char* argv[]) {
  using VadiLanguage::Application;
  Application->SetBackend(VadiLanguage::CreateQtBackend(argc, argv));
  Application->Initialize();
  TfrmLanguages* form = Application->CreateForm<TfrmLanguages>();

  std::string menu;
  for (int i = 0; i < form->Language1->Count(); ++i) menu += form->Language1->Items(i)->Caption() + "|";
  // The pseudo-languages are there when the build wrote them, which a package with lngtool does.
  const bool pseudo = std::filesystem::exists(VadiLanguage::ExtractFilePath(Application->ExeName()) + "pseudo.lng");
  Expect<std::string>("the Language menu", menu,
                      pseudo ? "Deutsch|English|Pseudo (en-XA)|Pseudo, right to left (ar-XB)|עברית|العربية|"
                             : "Deutsch|English|עברית|العربية|");

  const VadiLanguage::TControl& ok = Control(*form, "btnOk");
  form->ChooseLanguage("he");
  Expect<std::string>("the Hebrew button", ok.Caption(), "אישור");
  Expect<std::string>("the Hebrew language line", form->lblLanguage->Caption(), "שפה: עברית");
  Expect<int>("the form's direction", form->BiDiMode(), VadiLanguage::bdRightToLeft);
  Expect<int>("the OK button, mirrored", ok.Widget()->x(), form->ClientWidth() - ok.Left() - ok.Width());

  form->ChooseLanguage("de");  // left to right again; German keeps "OK", its designed text
  Expect<int>("the form's direction", form->BiDiMode(), VadiLanguage::bdLeftToRight);
  Expect<std::string>("the German button", ok.Caption(), "OK");
  Expect<int>("the OK button", ok.Widget()->x(), ok.Left());

  form->ChooseLanguage("en");
  Expect<std::string>("the English title", form->Caption(), "Example: switching languages");
  Expect<std::string>("the English cancel button", Control(*form, "btnCancel").Caption(), "Cancel");

  if (pseudo) {
    form->ChooseLanguage("en-XA");
    Expect<std::string>("the pseudo-language's cancel button", Control(*form, "btnCancel").Caption(), "[Ƈȧƞƈḗŀ on]");
    form->ChooseLanguage("ar-XB");
    Expect<int>("the right-to-left pseudo-language's direction", form->BiDiMode(), VadiLanguage::bdRightToLeft);
  }
  return failures == 0 ? 0 : 1;
}
