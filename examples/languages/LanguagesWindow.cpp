/*
 * Loads the window from its stored description and adds one menu item for each language file
 * found. An item's tag is the index of its file in FLanguages, which leads a click back to the
 * file to apply. When the translator has finished a file, its event updates the line that names
 * the language.
 */
#include "LanguagesWindow.h"

#include <vadilanguage/core/Application.h>
#include <vadilanguage/core/SysUtils.h>
#include <vadilanguage/core/form/FormLoader.h>
#include <vadilanguage/translator/VadiLang.h>
#include <vadilanguage/visual/Label.h>
#include <vadilanguage/visual/MenuItem.h>

#include "LanguagesWindowDescription.h"

using namespace VadiLanguage;

const TClassInfo& TfrmLanguages::StaticClass() {
  // Built once, on the first call. The loader finds methods and fields by these strings, so they
  // must match the names in the stored description.
  static const TClassInfo info(
      "TfrmLanguages", &TForm::StaticClass(), nullptr, nullptr,
      []() -> std::span<const TMethodInfo> {
        static const TMethodInfo methods[] = {
            PublishedMethod<&TfrmLanguages::Exit1Click>("Exit1Click", TypeInfoNotifyEvent),
        };
        return methods;
      },
      []() -> std::span<const TFieldInfo> {
        static const TFieldInfo fields[] = {
            PublishedField<&TfrmLanguages::Language1>("Language1"),
            PublishedField<&TfrmLanguages::lblLanguage>("lblLanguage"),
            PublishedField<&TfrmLanguages::VadiLanguage1>("VadiLanguage1"),
        };
        return fields;
      });
  return info;
}

TfrmLanguages::TfrmLanguages(TComponent* owner) : TForm(owner) {
  // Sets the published fields; Language1 and VadiLanguage1 are null until it has run.
  LoadComponent(*this, LanguagesWindowDescription, LanguagesWindowDescriptionFile);
  VadiLanguage1->SetOnAfterTranslation(TNotifyEvent::Of<&TfrmLanguages::TranslationDone>(this));
  // One item per language file beside the program, in the order of their names.
  FLanguages = ListLanguageFiles(ExtractFilePath(Application->ExeName()));
  for (size_t i = 0; i < FLanguages.size(); ++i) {
    auto* item = new TMenuItem(this);
    item->SetCaption(FLanguages[i].Name);
    // FLanguages must keep its order from here on, as the tags are positions in it.
    item->SetTag(static_cast<int32_t>(i));
    // The window opens with its designed English texts, so English starts out checked.
    item->SetChecked(FLanguages[i].Code == "en");
    item->SetOnClick(TNotifyEvent::Of<&TfrmLanguages::LanguageClick>(this));
    Language1->Add(item);
  }
}

void TfrmLanguages::LanguageClick(TObject* Sender) {
  auto* chosen = dynamic_cast<TMenuItem*>(Sender);
  if (chosen == nullptr) return;
  // Unchecks all the others, so exactly one item stays checked.
  for (int i = 0; i < Language1->Count(); ++i) Language1->Items(i)->SetChecked(Language1->Items(i) == chosen);
  // Through ResourceFile, which the translator watches: an edit of the file shows at once.
  VadiLanguage1->SetResourceFile(FLanguages.at(static_cast<size_t>(chosen->Tag())).FileName);
  VadiLanguage1->ApplyLanguageFile("");
}

void TfrmLanguages::ChooseLanguage(const std::string& code) {
  // Click() runs LanguageClick, so the check marks follow too. A code that no file has changes
  // nothing.
  for (int i = 0; i < Language1->Count(); ++i)
    if (FLanguages.at(static_cast<size_t>(Language1->Items(i)->Tag())).Code == code) Language1->Items(i)->Click();
}

// After every file, also one applied again because it changed: the language's name in its own words.
void TfrmLanguages::TranslationDone(TObject*) {
  // {0} is replaced by the language's name, as in "Language: English".
  lblLanguage->SetCaption(VadiLanguage1->FormatCustomText("Current", "Language: {0}", VadiLanguage1->LanguageName()));
}

void TfrmLanguages::Exit1Click(TObject*) { Close(); }
