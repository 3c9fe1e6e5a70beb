/*
 * Runs a form on which the user picks a language and clicks a button whose message follows that
 * choice. The constructor loads the form from its description, and the tables of StaticClass give
 * handlers and fields by name. A radio button's click leads to ChooseLanguageFile, which applies
 * the file and keeps its click message for btnClickClick to show with the count. VadiLanguage1
 * holds the path of the chosen file, and an empty path stands for no choice yet.
 */
#include "demo/Main.h"

#include "MainDescription.h"
#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/core/form/FormLoader.h"
#include "vadilanguage/translator/VadiLang.h"
#include "vadilanguage/visual/Button.h"
#include "vadilanguage/visual/Dialogs.h"
#include "vadilanguage/visual/ImageList.h"
#include "vadilanguage/visual/Label.h"
#include "vadilanguage/visual/MainMenu.h"
#include "vadilanguage/visual/MenuItem.h"
#include "vadilanguage/visual/RadioButton.h"
#include "vadilanguage/visual/Shell.h"
#include "vadilanguage/visual/ToolBar.h"
#include "vadilanguage/visual/ToolButton.h"

using namespace VadiLanguage;

// Pairs published handlers and fields with their names as text. The compiler does not compare the
// two, so renaming a member leaves its string unchanged.
const TClassInfo& TfrmMain::StaticClass() {
  static const TClassInfo info(
      "TfrmMain", &TForm::StaticClass(), nullptr, nullptr,
      []() -> std::span<const TMethodInfo> {
        // Static, since the returned span only points at the array and would dangle after the
        // return.
        static const TMethodInfo methods[] = {
            PublishedMethod<&TfrmMain::rbEnglishClick>("rbEnglishClick", TypeInfoNotifyEvent),
            PublishedMethod<&TfrmMain::btnClickClick>("btnClickClick", TypeInfoNotifyEvent),
            PublishedMethod<&TfrmMain::Exit1Click>("Exit1Click", TypeInfoNotifyEvent),
            PublishedMethod<&TfrmMain::lblURLClick>("lblURLClick", TypeInfoNotifyEvent),
        };
        return methods;
      },
      []() -> std::span<const TFieldInfo> {
        using F = TfrmMain;
        static const TFieldInfo fields[] = {
            PublishedField<&F::tbMain>("tbMain"),           PublishedField<&F::ImageList1>("ImageList1"),
            PublishedField<&F::ToolButton1>("ToolButton1"), PublishedField<&F::ToolButton2>("ToolButton2"),
            PublishedField<&F::ToolButton3>("ToolButton3"), PublishedField<&F::ToolButton4>("ToolButton4"),
            PublishedField<&F::ToolButton5>("ToolButton5"), PublishedField<&F::ToolButton6>("ToolButton6"),
            PublishedField<&F::ToolButton7>("ToolButton7"), PublishedField<&F::MainMenu1>("MainMenu1"),
            PublishedField<&F::File1>("File1"),             PublishedField<&F::Edit1>("Edit1"),
            PublishedField<&F::Help1>("Help1"),             PublishedField<&F::New1>("New1"),
            PublishedField<&F::Open1>("Open1"),             PublishedField<&F::Save1>("Save1"),
            PublishedField<&F::N1>("N1"),                   PublishedField<&F::Exit1>("Exit1"),
            PublishedField<&F::Copy1>("Copy1"),             PublishedField<&F::Cut1>("Cut1"),
            PublishedField<&F::Paste1>("Paste1"),           PublishedField<&F::About1>("About1"),
            PublishedField<&F::btnClick>("btnClick"),       PublishedField<&F::VadiLanguage1>("VadiLanguage1"),
            PublishedField<&F::rbEnglish>("rbEnglish"),     PublishedField<&F::rbGerman>("rbGerman"),
            PublishedField<&F::rbFrench>("rbFrench"),       PublishedField<&F::rbRussian>("rbRussian"),
            PublishedField<&F::lblURL>("lblURL"),
        };
        return fields;
      });
  return info;
}

// The handlers use VadiLanguage1 without a null test and nothing here assigns it, so they rely on
// this load to fill the published fields.
TfrmMain::TfrmMain(TComponent* owner) : TForm(owner) { LoadComponent(*this, MainDescription, MainDescriptionFile); }

// One handler can serve all the radio buttons, as Sender tells which language file is meant.
void TfrmMain::rbEnglishClick(TObject* Sender) {
  const char* fileName = Sender == rbEnglish   ? "english.lng"
                         : Sender == rbGerman  ? "german.lng"
                         : Sender == rbFrench  ? "french.lng"
                         : Sender == rbRussian ? "russian.lng"
                                               : nullptr;
  // Any other sender leaves the language as it is.
  if (fileName == nullptr) return;
  ChooseLanguageFile(fileName);
}

void TfrmMain::ChooseLanguageFile(const std::string& fileName) {
  VadiLanguage1->SetResourceFile(fileName);
  if (!fileName.starts_with('/'))
    VadiLanguage1->SetResourceFile(ExtractFilePath(Application->ExeName()) + VadiLanguage1->ResourceFile());
  VadiLanguage1->ApplyLanguageFile(VadiLanguage1->ResourceFile());
  // Read anew at each choice, since the text belongs to the language, and kept so that a click
  // need not read it.
  FClickMessage = VadiLanguage1->ReadCustomText("MessageText", "You clicked on button");
}

// The message of the chosen language, with the number of clicks so far in the plural form that
// number takes in that language. A file without ClickCount shows its message as it stands.
void TfrmMain::btnClickClick(TObject*) {
  // Counted before the test, so clicks without a language count too: after two of them, the first
  // click in German passes 3.
  ++FClicks;
  if (VadiLanguage1->ResourceFile().empty()) {
    ShowMessage(FClickMessage);  // no language chosen yet
    return;
  }
  ShowMessage(VadiLanguage1->FormatPluralText("ClickCount", FClicks, FClickMessage, FClickMessage));
}

void TfrmMain::Exit1Click(TObject*) { Close(); }

// Only an absolute http or https address is opened, and never through a shell: the caption comes
// from a language file.
void TfrmMain::lblURLClick(TObject*) { OpenWebAddress(lblURL->Caption()); }
