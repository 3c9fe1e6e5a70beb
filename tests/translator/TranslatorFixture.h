/*
 * Gives the translator tests a small live form with a translator on it, and a listener that writes
 * the translator's events down as text. A test writes a language file into its own directory,
 * applies it through the translator, and compares the controls or the logged lines. The form is
 * built anew for each test and deleted after it.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FixtureClasses.h"
#include "support/TempDir.h"
#include "vadilanguage/core/Application.h"
#include "vadilanguage/translator/VadiLang.h"

namespace VadiLanguage::test {

// A live form owned by the application object: frmMain with btnClick, Panel and Child (owned by
// the form, shown inside Panel), and the translator VadiLanguage1.
class TranslatorTest : public ::testing::Test {
 protected:
  TranslatorTest() {
    // The form comes first because it owns the others, and Panel before Child, which is shown
    // inside it.
    Form = new TTestForm(Application);
    Form->SetName("frmMain");
    Form->SetCaption("Sample");
    Button = Control("btnClick", "Click button");
    Panel = Control("Panel", "Panel");
    Child = Control("Child", "Child");
    Child->SetParentComponent(Panel);
    Translator = new TVadiLanguage(Form);
    Translator->SetName("VadiLanguage1");
  }
  ~TranslatorTest() override {
    // The form takes the components it owns with it, so the other pointers are not deleted here.
    // The application object outlives the test, hence its tag is put back by hand.
    delete Form;
    Application->SetTag(0);
  }

  TTestControl* Control(const std::string& name, const std::string& caption) {
    auto* control = new TTestControl(Form);
    control->SetName(name);
    control->SetCaption(caption);
    return control;
  }

  // Writes a language file into the test's directory and returns its path.
  std::string LanguageFile(const std::string& name, const std::string& text) { return Files.Write(name, text); }

  TTempDir Files;
  TTestForm* Form;
  TTestControl* Button;
  TTestControl* Panel;
  TTestControl* Child;
  TVadiLanguage* Translator;
};

// Writes down every event it hears, in order.
class TEventLog : public TObject {
 public:
  void Before(TObject* sender) { Lines.push_back(Describe(sender) + " before"); }
  void After(TObject* sender) { Lines.push_back(Describe(sender) + " after"); }
  // Only newValue is a reference; the other two strings are copies, and overwriting them below
  // must not affect the translation. The line is added before Replacement is used, so it shows the
  // value the translator offered.
  void Translate(TObject* sender, TComponent* component, std::string propertyName, std::string oldValue,
                 std::string& newValue) {
    Lines.push_back(Describe(sender) + " translate " + component->Name() + "." + propertyName + " '" + oldValue +
                    "' -> '" + newValue + "'");
    // An empty Replacement leaves the offered value as it is.
    if (!Replacement.empty()) newValue = Replacement;
    propertyName = "ignored";
    oldValue = "ignored";
  }

  void Listen(TVadiLanguage& translator) {
    translator.SetOnBeforeTranslation(TNotifyEvent::Of<&TEventLog::Before>(this));
    translator.SetOnAfterTranslation(TNotifyEvent::Of<&TEventLog::After>(this));
    translator.SetOnTranslate(TLanguageEvent::Of<&TEventLog::Translate>(this));
  }

  std::vector<std::string> Lines;
  std::string Replacement;

 private:
  // A null sender, or one that is no component, is written as a question mark, since dynamic_cast
  // gives null for both.
  static std::string Describe(TObject* sender) {
    auto* component = dynamic_cast<TComponent*>(sender);
    return component != nullptr ? component->Name() : "?";
  }
};

}  // namespace VadiLanguage::test
