#pragma once

#include <string>

#include "vadilanguage/core/Component.h"
#include "vadilanguage/core/Event.h"
#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/IniFileCache.h"
#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/translator/EntryPath.h"

namespace rad {

// Raised by the translator itself; the errors of a failing entry pass through unchanged.
class ETranslationError : public Exception {
 public:
  using Exception::Exception;
};

// Raised for every entry whose path reaches a component and whose value is not empty, before the
// value is written: Sender, AComponent, PropertyName, OldValue, NewValue. The handler may replace
// NewValue; what it leaves there is written.
using TLanguageEvent = TEvent<TObject* /*Sender*/, TComponent* /*AComponent*/, std::string /*PropertyName*/,
                              std::string /*OldValue*/, std::string& /*NewValue*/>;
inline constexpr TTypeInfo TypeInfoLanguageEvent{.Kind = TTypeKind::Method, .Name = "TLanguageEvent"};

// A non-visual component that writes the "Translations" of a language file (an INI file) into the
// published properties of the application's forms and of the components they own, each named by a
// dotted path that starts at a form: frmMain.btnClick.Caption. It also hands out the free texts of
// the file's "Custom" section.
class TVadiLanguage : public TComponent {
 public:
  using TComponent::TComponent;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // How many language files may be applied inside one another (through ResourceFile entries with
  // AutoTranslate on) before the translator refuses to go deeper.
  static constexpr int MaxNesting = 8;

  bool AutoTranslate() const { return FAutoTranslate; }
  void SetAutoTranslate(bool value) { FAutoTranslate = value; }
  // The language file, with or without a directory, handed unchanged to the INI reader. Writing a
  // new name applies the file at once when AutoTranslate is on and the translator is not loading.
  const std::string& ResourceFile() const { return FResourceFile; }
  void SetResourceFile(const std::string& value);
  // Where values for list-of-lines properties are cut; a blank value stores CR LF.
  const std::string& StringsSeparator() const { return FStringsSeparator; }
  void SetStringsSeparator(const std::string& value);

  const TNotifyEvent& OnBeforeTranslation() const { return FOnBeforeTranslation; }
  void SetOnBeforeTranslation(const TNotifyEvent& handler) { FOnBeforeTranslation = handler; }
  const TNotifyEvent& OnAfterTranslation() const { return FOnAfterTranslation; }
  void SetOnAfterTranslation(const TNotifyEvent& handler) { FOnAfterTranslation = handler; }
  const TLanguageEvent& OnTranslate() const { return FOnTranslate; }
  void SetOnTranslate(const TLanguageEvent& handler) { FOnTranslate = handler; }

  // Applies the "Translations" section of the file; an empty name means ResourceFile. A failing
  // entry stops the whole file: the entries before it stay applied, and OnAfterTranslation is not
  // raised. FileName is a copy: a caller may pass ResourceFile itself, which OnBeforeTranslation
  // may change.
  void ApplyLanguageFile(std::string FileName);
  // The value of Ident in the "Custom" section of ResourceFile, exactly as read; Default when the
  // key is missing. The file is read again only when it changed since it was last read.
  std::string ReadCustomText(const std::string& Ident, const std::string& Default);

  // Applies one entry: resolves the path from the application object down by owned-component names,
  // raises OnTranslate, and writes the value by the property's kind. An entry that reaches no
  // component or has an empty value changes nothing.
  void ApplyEntry(std::string Path, std::string Value);

  // Cuts the text before the first dot off Path into Segment; both end up trimmed.
  static void TakeFirstSegment(std::string& Path, std::string& Segment);
  static bool IsLastSegment(const std::string& Path);
  // The current value of a text property; empty for any other property, and when there is none.
  static std::string ReadPropertyText(const TComponent* Component, const std::string& PropertyName);
  void WritePropertyValue(TComponent* Component, const std::string& PropertyName, const std::string& Value);
  void WriteListProperty(TComponent* Component, const TPropInfo& Property, const std::string& Value);

 private:
  // The property the last entry named, by its class and its name spelt as in the file: entries in
  // a row mostly name the same property of components of one class. The views point into the
  // file, which outlives the memo.
  class TPropertyMemo {
   public:
    const TPropInfo* Find(const TComponent& component, std::string_view name);

   private:
    const TClassInfo* FClass = nullptr;
    std::string_view FName;
    const TPropInfo* FProperty = nullptr;
  };

  // Writes value, the entry's text, into what the path reached: '~' becomes a tab, OnTranslate may
  // change it, and the property's kind decides how it is written.
  void Apply(const TEntryTarget& target, std::string& value, TPropertyMemo& memo);
  void WriteProperty(TComponent* Component, const TPropInfo& Property, const std::string& Value);

  bool FAutoTranslate = false;
  std::string FResourceFile;
  std::string FStringsSeparator;
  TNotifyEvent FOnBeforeTranslation;
  TNotifyEvent FOnAfterTranslation;
  TLanguageEvent FOnTranslate;
  int FNesting = 0;
  // The language file last read, by ApplyLanguageFile or ReadCustomText: read again only when it
  // changed or another file is named.
  TIniFileCache FLanguageFile;
};

}  // namespace rad
