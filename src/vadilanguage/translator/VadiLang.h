#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "vadilanguage/core/Component.h"
#include "vadilanguage/core/Event.h"
#include "vadilanguage/core/IniFileCache.h"
#include "vadilanguage/core/PropertyText.h"
#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/translator/ApplyState.h"
#include "vadilanguage/translator/DesignedValues.h"
#include "vadilanguage/translator/EntryPath.h"
#include "vadilanguage/translator/EntryPolicy.h"
#include "vadilanguage/translator/FreeTextListener.h"
#include "vadilanguage/translator/LanguageFileWords.h"
#include "vadilanguage/translator/LanguageTexts.h"
#include "vadilanguage/translator/MessageFormat.h"

namespace VadiLanguage {

// Raised for every entry whose path reaches a component and whose value is not empty, before the
// value is written: Sender, AComponent, PropertyName, OldValue, NewValue. The handler may replace
// NewValue; what it leaves there is written.
using TLanguageEvent = TEvent<TObject* /*Sender*/, TComponent* /*AComponent*/, std::string /*PropertyName*/,
                              std::string /*OldValue*/, std::string& /*NewValue*/>;
inline constexpr TTypeInfo TypeInfoLanguageEvent{.Kind = TTypeKind::Method, .Name = "TLanguageEvent"};

// Raised when a free text of the file cannot be formatted with the arguments the program gives:
// Sender, Ident, the text, and what is wrong with it. The default text is formatted in its place.
using TMessageErrorEvent = TEvent<TObject* /*Sender*/, std::string /*Ident*/, std::string /*Text*/,
                                  std::string /*Problem*/>;
inline constexpr TTypeInfo TypeInfoMessageErrorEvent{.Kind = TTypeKind::Method, .Name = "TMessageErrorEvent"};

// Raised for every entry that the translator's PropertyPolicy refuses, which is then skipped:
// Sender, AComponent, PropertyName (as the class spells it), and a message that names the file, the
// line, the entry and the policy.
using TEntryRefusedEvent = TEvent<TObject* /*Sender*/, TComponent* /*AComponent*/, std::string /*PropertyName*/,
                                  std::string /*Message*/>;
inline constexpr TTypeInfo TypeInfoEntryRefusedEvent{.Kind = TTypeKind::Method, .Name = "TEntryRefusedEvent"};

class TFileWatch;

// A non-visual component that writes the "Translations" of a language file (an INI file) into the
// published properties of the application's forms and of the components they own, each named by a
// dotted path that starts at a form: frmMain.btnClick.Caption. It also hands out the free texts of
// the file's "Custom" section.
class TVadiLanguage : public TComponent {
 public:
  // Defined where TFileWatch is complete: an inherited constructor would be defined in every
  // program that creates a translator, and need it there to free the watch if the body threw.
  explicit TVadiLanguage(TComponent* owner);
  ~TVadiLanguage() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // The sections of a language file the translator reads, and the keys of its [Language] section.
  static constexpr std::string_view TranslationsSection = TLanguageFileWords::TranslationsSection;
  static constexpr std::string_view CustomSection = TLanguageFileWords::CustomSection;
  static constexpr std::string_view LanguageSection = TLanguageFileWords::LanguageSection;
  static constexpr std::string_view LanguageCodeKey = TLanguageFileWords::LanguageCodeKey;
  static constexpr std::string_view LanguageNameKey = TLanguageFileWords::LanguageNameKey;
  static constexpr std::string_view LanguageDirectionKey = TLanguageFileWords::LanguageDirectionKey;

  // How many language files may be applied inside one another (through ResourceFile entries with
  // AutoTranslate on) before the translator refuses to go deeper.
  static constexpr int MaxNesting = TApplyState::MaxNesting;

  bool AutoTranslate() const { return FAutoTranslate; }
  void SetAutoTranslate(bool value) { FAutoTranslate = value; }
  // The language file, with or without a directory, handed unchanged to the INI reader. Writing a
  // new name applies the file at once when AutoTranslate is on and the translator is not loading.
  const std::string& ResourceFile() const { return FResourceFile; }
  void SetResourceFile(const std::string& value);
  // Where values for list-of-lines properties are cut; a blank value stores CR LF.
  const std::string& StringsSeparator() const { return FStringsSeparator; }
  void SetStringsSeparator(const std::string& value);
  // When on, a file applied writes back the designed value of every property that an earlier file
  // of this translator changed and this file does not name: the value it had before the first
  // translation touched it, announced through OnTranslate like any other. Off by default, when
  // texts a file is silent about keep the last file's.
  bool RestoreDesigned() const { return FRestoreDesigned; }
  void SetRestoreDesigned(bool value) {
    FRestoreDesigned = value;
    FKeepsDesigned = FRestoreDesigned || FKeepDesigned;
  }
  // When on, the designed value of every property is kept as RestoreDesigned keeps it, without
  // being written back: for a tool that shows what a text was designed as (the in-context editor).
  void SetKeepDesigned(bool value) {
    FKeepDesigned = value;
    FKeepsDesigned = FRestoreDesigned || FKeepDesigned;
  }
  // The designed text of a property that a file of this translator wrote while designed values were
  // kept; none when none was kept for it.
  std::optional<std::string> KeptDesignedText(const TComponent& Component, const TPropInfo& Property) const;
  TFreeTextListener* FreeTextListener() const { return FFreeTextListener; }
  void SetFreeTextListener(TFreeTextListener* listener) { FFreeTextListener = listener; }
  // Called at the end of the constructor of every translator, when set: how a library a program
  // links (the in-context editor) attaches itself to the program's translators.
  using TCreatedHook = void (*)(TVadiLanguage&);
  static void SetCreatedHook(TCreatedHook hook);
  // When on, ResourceFile is applied again shortly after the file changes on disk, through the
  // application's event loop; an error then goes to the application's error handling. Needs a
  // backend that watches files (the Qt one does).
  bool WatchFile() const { return FWatchFile; }
  void SetWatchFile(bool value);
  // Which properties a language file may write: any property (ppAnyProperty, the default, as the
  // component's contract has it), or those of texts and presentation (ppTextsAndPresentation) or
  // of texts alone (ppTexts), which also refuse a text that adds markup or a link its designed text
  // lacks. A program that applies files written outside its team sets one of the latter. An entry
  // the policy refuses is skipped, OnEntryRefused hears of it, and the file goes on.
  TPropertyPolicy PropertyPolicy() const { return FPolicy.Level(); }
  void SetPropertyPolicy(TPropertyPolicy value) { FPolicy.SetLevel(value); }
  // Lets files write PropertyName of ClassName and of the classes derived from it under any
  // policy, whatever its category and value: for the property a program needs beyond the policy.
  void AllowProperty(const std::string& ClassName, const std::string& PropertyName) {
    FPolicy.AllowProperty(ClassName, PropertyName);
  }
  const TEntryPolicy& Policy() const { return FPolicy; }
  // Why Policy would refuse Value for Property of Component, as applying the entry judges it (the
  // designed text is the value kept for RestoreDesigned, else the present one); nothing when it
  // would not, or the property cannot be written.
  std::optional<TEntryRefusal> JudgeEntry(const TEntryPolicy& Policy, const TComponent& Component,
                                          const TPropInfo& Property, std::string_view Value) const;

  const TNotifyEvent& OnBeforeTranslation() const { return FOnBeforeTranslation; }
  void SetOnBeforeTranslation(const TNotifyEvent& handler) { FOnBeforeTranslation = handler; }
  const TNotifyEvent& OnAfterTranslation() const { return FOnAfterTranslation; }
  void SetOnAfterTranslation(const TNotifyEvent& handler) { FOnAfterTranslation = handler; }
  const TLanguageEvent& OnTranslate() const { return FOnTranslate; }
  void SetOnTranslate(const TLanguageEvent& handler) { FOnTranslate = handler; }
  const TMessageErrorEvent& OnMessageError() const { return FOnMessageError; }
  void SetOnMessageError(const TMessageErrorEvent& handler) { FOnMessageError = handler; }
  const TEntryRefusedEvent& OnEntryRefused() const { return FOnEntryRefused; }
  void SetOnEntryRefused(const TEntryRefusedEvent& handler) { FOnEntryRefused = handler; }

  // The [Language] section of ResourceFile: the BCP 47 tag of its language (de, ru, fr-CA) and the
  // language's own name (Deutsch); empty when the file names none. Read-only.
  std::string LanguageCode() const;
  std::string LanguageName() const;
  // [Language] Direction: RightToLeft or LeftToRight; empty when the file names none. A file that
  // says RightToLeft sets every form of the application to right-to-left when it is applied (each
  // component of the application that is a TReadingDirectionTarget, as the visual classes' forms
  // are), one that says LeftToRight sets them back, and so does a file that says nothing after a
  // right-to-left one. Any other value is ignored. Read-only.
  std::string LanguageDirection() const;

  // Applies the "Translations" section of the file; an empty name means ResourceFile. A failing
  // entry stops the whole file: the entries before it stay applied, and OnAfterTranslation is not
  // raised. FileName is a copy: a caller may pass ResourceFile itself, which OnBeforeTranslation
  // may change. ResourceFile stays as it is, and the free texts keep reading it: the component's
  // contract, unlike WidgetTranslator's applyLanguageFile(path).
  void ApplyLanguageFile(std::string FileName);
  // The value of Ident in the "Custom" section of ResourceFile, exactly as read; Default when the
  // key is missing. The file is read again only when it changed since it was last read.
  std::string ReadCustomText(const std::string& Ident, const std::string& Default);

  // The free text of Ident with its placeholders {0}, {1}, ... filled in from Args, in the
  // formatting library's syntax ({0:>8}, {1:.2f}), so that a translation may reorder them. A text
  // that is malformed or names a placeholder that is not given never throws: OnMessageError hears of
  // it and Default is formatted in its place (or returned as it is, when it fails too).
  //   FormatCustomText("Copied", "{0} files copied to {1}", count, folder)
  template <class... TArgs>
  std::string FormatCustomText(const std::string& Ident, const std::string& Default, const TArgs&... Args) {
    const std::array<TMessageArg, sizeof...(TArgs)> args{TMessageArg(Args)...};
    return FormatCustomTextArgs(Ident, Default, args);
  }
  std::string FormatCustomTextArgs(const std::string& Ident, const std::string& Default,
                                   std::span<const TMessageArg> Args);

  // The free text of Ident for Count: the key Ident[zero], Ident[one], Ident[two], Ident[few],
  // Ident[many] or Ident[other] of "Custom", as the plural rules of the file's [Language] Code choose,
  // else Ident[other], else Ident, else DefaultOne or DefaultOther, as English chooses. A file that
  // names no language is read by English rules too; a language ICU does not know has "other" alone.
  std::string ReadPluralText(const std::string& Ident, int64_t Count, const std::string& DefaultOne,
                             const std::string& DefaultOther);
  // The same, formatted as FormatCustomText formats: {0} is Count, {1}, ... are Args.
  template <class... TArgs>
  std::string FormatPluralText(const std::string& Ident, int64_t Count, const std::string& DefaultOne,
                               const std::string& DefaultOther, const TArgs&... Args) {
    const std::array<TMessageArg, 1 + sizeof...(TArgs)> args{TMessageArg(Count), TMessageArg(Args)...};
    return FormatPluralTextArgs(Ident, Count, DefaultOne, DefaultOther, args);
  }
  std::string FormatPluralTextArgs(const std::string& Ident, int64_t Count, const std::string& DefaultOne,
                                   const std::string& DefaultOther, std::span<const TMessageArg> Args);

  // Applies one entry: resolves the path from the application object down by owned-component names,
  // raises OnTranslate, and writes the value by the property's kind, under PropertyPolicy as a
  // file's entry. An entry that reaches no component or has an empty value changes nothing.
  void ApplyEntry(std::string Path, std::string Value);
  // The same for a path already resolved, from any root: what ApplyLanguageFile does with each
  // entry once its walker has found the component.
  void ApplyEntry(const TEntryTarget& Target, std::string Value);

  // Cuts the text before the first dot off Path into Segment; both end up trimmed.
  static void TakeFirstSegment(std::string& Path, std::string& Segment);
  static bool IsLastSegment(const std::string& Path);
  // The current value of a text property; empty for any other property, and when there is none.
  static std::string ReadPropertyText(const TComponent* Component, const std::string& PropertyName);
  void WritePropertyValue(TComponent* Component, const std::string& PropertyName, const std::string& Value);
  void WriteListProperty(TComponent* Component, const TPropInfo& Property, const std::string& Value);

 protected:
  void Notification(TComponent* component, TOperation operation) override;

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

  // The steps of applying a file, over the application's components: see ApplyFile.h.
  class TFileTarget;
  // An entry's value converted for its property: nothing (an event, which a file never sets), the
  // text itself, a number or a component, or the lines of a list.
  using TConvertedValue = std::variant<std::monostate, const std::string*, TTextValue, std::vector<std::string>>;
  TConvertedValue Convert(TComponent& Component, const TPropInfo& Property, const std::string& Value) const;
  // Keeps the designed value, while RestoreDesigned is on, and writes.
  void Write(TComponent& Component, const TPropInfo& Property, const TConvertedValue& Value);
  void WriteProperty(TComponent* Component, const TPropInfo& Property, const std::string& Value);

  bool FAutoTranslate = false;
  bool FRestoreDesigned = false;
  bool FKeepDesigned = false;
  bool FKeepsDesigned = false;  // either of the two
  bool FWatchFile = false;
  TFreeTextListener* FFreeTextListener = nullptr;
  std::string FResourceFile;
  std::string FStringsSeparator;
  TNotifyEvent FOnBeforeTranslation;
  TNotifyEvent FOnAfterTranslation;
  TLanguageEvent FOnTranslate;
  TMessageErrorEvent FOnMessageError;
  TEntryRefusedEvent FOnEntryRefused;
  TEntryPolicy FPolicy;
  TApplyState FApplyState{"ResourceFile"};
  // The language file last read, by ApplyLanguageFile or ReadCustomText, and its free texts: read
  // again only when it changed or another file is named.
  TLanguageTexts FTexts;

  // The values properties had before this translator first wrote them, while RestoreDesigned is on.
  TDesignedValues FDesigned;
  std::unique_ptr<TFileWatch> FWatch;
  std::string FWatchedFile;

  void UpdateWatch();
  void Reload();
  TLanguageTexts::TMessageError MessageErrorHandler();
};

}  // namespace VadiLanguage
