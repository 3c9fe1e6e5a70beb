/*
 * Writes the entries of a language file into the published properties of the application's
 * components, and hands out the file's free texts. TFileTarget supplies the steps that ApplyFile
 * and ApplyEntryValue work with: resolving a path, finding the property, asking the policy and the
 * handlers, converting and writing. Write first keeps the designed value, when that is wanted, and
 * asks for notice of the component's removal, on which Notification forgets it. Free texts take a
 * separate path, from FTexts to the listener and the caller. A new ResourceFile and a change of
 * the watched file both lead to ApplyLanguageFile.
 */
#include "vadilanguage/translator/VadiLang.h"

#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/core/PropertyText.h"
#include "vadilanguage/core/ReadingDirection.h"
#include "vadilanguage/core/Strings.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/translator/ApplyFile.h"
#include "vadilanguage/translator/EntryPath.h"
#include "vadilanguage/translator/EntryPathWalker.h"
#include "vadilanguage/translator/EntryValue.h"

namespace VadiLanguage {

namespace {

// The property's writer copies the lines, or refuses them; the list goes when this returns.
void WriteLines(TComponent& component, const TPropInfo& prop, const std::vector<std::string>& lines) {
  TStringList list;
  list.AddLines(lines);
  SetObjectProp(component, prop, &list);
}

// The current value of a text property; empty for any other property.
std::string TextOf(const TComponent& component, const TPropInfo* prop) {
  return prop != nullptr && prop->PropType->Kind == TTypeKind::String ? GetStrProp(component, *prop) : std::string();
}

}  // namespace

// The application's forms and the components they own, their published properties, and this
// translator's events, as the steps of applying a file (ApplyFile.h) take them.
class TVadiLanguage::TFileTarget {
 public:
  using TResolved = TEntryTarget;
  using TProperty = const TPropInfo*;
  using TKeptKey = std::pair<const TComponent*, const TPropInfo*>;

  explicit TFileTarget(TVadiLanguage& translator) : FTranslator(translator), FWalker(*Application) {}

  // A handler may not free the translator while it applies a file: it is taken to be there to the
  // end, which costs the entries nothing.
  static constexpr bool Gone() { return false; }
  const std::string& ResourceFile() const { return FTranslator.FResourceFile; }
  // Shared ownership keeps the document, and views into its entries, alive for as long as the
  // caller holds it, even if a handler makes FTexts read another file meanwhile.
  std::shared_ptr<const TIniDocument> Document(const std::string& fileName) const {
    return FTranslator.FTexts.Document(fileName);
  }
  void BeforeTranslation() const {
    if (FTranslator.FOnBeforeTranslation) FTranslator.FOnBeforeTranslation(&FTranslator);
  }
  void AfterTranslation() const {
    if (FTranslator.FOnAfterTranslation) FTranslator.FOnAfterTranslation(&FTranslator);
  }
  static void BeginFile() {}
  static void SetReadingDirection(TReadingDirection direction) {
    // A copy of the list, so that a form which adds or removes components while it turns round
    // does not disturb the loop.
    const std::vector<TComponent*> forms = Application->ComponentList();
    for (TComponent* form : forms)
      if (auto* target = dynamic_cast<TReadingDirectionTarget*>(form)) target->SetReadingDirection(direction);
  }
  // The application's update around the entries: each control that many entries change arranges
  // itself once at the end, before the file's operation returns, also when an entry fails.
  static TApplicationUpdate BeginEntries() { return {}; }

  TResolved Resolve(std::string_view path) { return FWalker.Resolve(path); }
  // Among many components the look-up of each is a cache miss: the one a few entries on is started
  // now, behind this entry's work.
  void LookAhead(const std::vector<TIniDocument::TEntry>& entries, const TIniDocument::TEntry& entry) const {
    if (!FWalker.AmongMany()) return;
    constexpr size_t ahead = 8;
    // The index comes from the entry's address, so entry has to be an element of entries itself,
    // not a copy. At index 3 the look-up of index 11 is started; the last eight entries start
    // none.
    const size_t next = static_cast<size_t>(&entry - entries.data()) + ahead;
    if (next < entries.size()) FWalker.Prefetch(entries[next].Key);
  }
  static bool Reached(const TResolved& resolved) { return resolved.Component != nullptr; }
  static std::string& Value(std::string& bytes) { return bytes; }
  TProperty FindProperty(const TResolved& resolved) { return FMemo.Find(*resolved.Component, resolved.PropertyName); }
  static bool Exists(TProperty property) { return property != nullptr; }
  // A quick test by category and value alone. A missing property passes, as there is nothing to
  // refuse; Writable turns it away. Refusal makes the full judgement, with the class and the
  // designed text, and needs a property that is not null.
  bool Passes(TProperty property, std::string_view value) const {
    const TEntryPolicy& policy = FTranslator.FPolicy;
    return policy.AllowsEverything() || property == nullptr || policy.Passes(property->Category, value);
  }
  std::optional<TEntryRefusal> Refusal(const TResolved& resolved, TProperty property, std::string_view value) const {
    return FTranslator.JudgeEntry(FTranslator.FPolicy, *resolved.Component, *property, value);
  }
  void Refuse(const TEntrySource& source, const TResolved& resolved, const TEntryRefusal& refusal) const {
    if (FTranslator.FOnEntryRefused)
      FTranslator.FOnEntryRefused(&FTranslator, resolved.Component, refusal.Property,
                                  source.Place() + FTranslator.FPolicy.Message(source.Key, refusal));
  }
  // Translate and TranslateKept call the handler without testing that there is one, so this has to
  // be asked before either.
  bool Announces() const { return static_cast<bool>(FTranslator.FOnTranslate); }
  static std::string ReadText(const TResolved& resolved, TProperty property) {
    return TextOf(*resolved.Component, property);
  }
  void Translate(const TResolved& resolved, TProperty, const std::string& oldValue, std::string& value) const {
    FTranslator.FOnTranslate(&FTranslator, resolved.Component, std::string(resolved.PropertyName), oldValue, value);
  }
  static constexpr bool StillThere(const TResolved&) { return true; }
  static bool Writable(const TResolved&, TProperty property) { return property != nullptr && IsWritable(*property); }
  // For a text property the result points to value instead of copying it, so value has to stay
  // alive and in place until Write is done.
  TConvertedValue Convert(const TResolved& resolved, TProperty property, const std::string& value) const {
    return FTranslator.Convert(*resolved.Component, *property, value);
  }
  void Write(const TResolved& resolved, TProperty property, const TConvertedValue& value) const {
    FTranslator.Write(*resolved.Component, *property, value);
  }

  // Values kept only because of SetKeepDesigned are not written back: that takes RestoreDesigned
  // itself.
  bool RestoresDesigned() const { return FTranslator.FRestoreDesigned && !FTranslator.FDesigned.Empty(); }
  static TKeptKey KeyOf(const TResolved& resolved, TProperty property) { return {resolved.Component, property}; }
  // Returns a list of its own, so that RestoreKept can erase from FDesigned while the caller goes
  // through it. A component may be freed in the meantime; IsKept then tells that its value was
  // forgotten.
  std::vector<TDesignedValues::TKept> KeptValues() const { return FTranslator.FDesigned.Values(); }
  bool IsKept(const TDesignedValues::TKept& kept) const { return FTranslator.FDesigned.Contains(kept.Component, kept.Prop); }
  static TKeptKey KeptKey(const TDesignedValues::TKept& kept) { return {kept.Component, kept.Prop}; }
  std::string DesignedText(const TDesignedValues::TKept& kept) const {
    return TDesignedValues::Text(kept, FTranslator.FStringsSeparator);
  }
  static std::string KeptText(const TDesignedValues::TKept& kept) { return TextOf(*kept.Component, kept.Prop); }
  void TranslateKept(const TDesignedValues::TKept& kept, const std::string& oldValue, std::string& text) const {
    FTranslator.FOnTranslate(&FTranslator, kept.Component, std::string(kept.Prop->Name), oldValue, text);
  }
  // Takes the text through the same conversion as an entry and leaves the designed value kept,
  // unlike RestoreKept, since a handler may have made the text differ from the designed one.
  void WriteKeptText(const TDesignedValues::TKept& kept, const std::string& text) const {
    FTranslator.WriteProperty(kept.Component, *kept.Prop, text);
  }
  void RestoreKept(const TDesignedValues::TKept& kept) const {
    // The property is about to be as designed again, so nothing needs to be kept for it. As the
    // erasing comes first, kept must be an element of the caller's own list, not a reference into
    // FDesigned. WriteBack does not pass through Write, so the translated value is not kept as if
    // it were designed.
    FTranslator.FDesigned.Erase(kept.Component, kept.Prop);
    TDesignedValues::WriteBack(kept);
  }

 private:
  TVadiLanguage& FTranslator;
  // Entries mostly share their leading segments (the form), which the walker then looks up once.
  TEntryPathWalker FWalker;
  TPropertyMemo FMemo;
};

const TClassInfo& TVadiLanguage::StaticClass() {
  static const TClassInfo info(
      "TVadiLanguage", &TComponent::StaticClass(),
      []() -> std::span<const TPropInfo> {
        // Static, because the span returned only points to the array. The three Language
        // properties have no setter, which makes them read-only for language files too.
        static const TPropInfo properties[] = {
            Property<&TVadiLanguage::AutoTranslate, &TVadiLanguage::SetAutoTranslate>("AutoTranslate",
                                                                                      TypeInfoBoolean),
            Property<&TVadiLanguage::ResourceFile, &TVadiLanguage::SetResourceFile>("ResourceFile", TypeInfoString),
            Property<&TVadiLanguage::StringsSeparator, &TVadiLanguage::SetStringsSeparator>("StringsSeparator",
                                                                                            TypeInfoString),
            Property<&TVadiLanguage::OnBeforeTranslation, &TVadiLanguage::SetOnBeforeTranslation>(
                "OnBeforeTranslation", TypeInfoNotifyEvent),
            Property<&TVadiLanguage::OnAfterTranslation, &TVadiLanguage::SetOnAfterTranslation>(
                "OnAfterTranslation", TypeInfoNotifyEvent),
            Property<&TVadiLanguage::OnTranslate, &TVadiLanguage::SetOnTranslate>("OnTranslate",
                                                                                  TypeInfoLanguageEvent),
            Property<&TVadiLanguage::OnMessageError, &TVadiLanguage::SetOnMessageError>("OnMessageError",
                                                                                        TypeInfoMessageErrorEvent),
            ReadOnlyProperty<&TVadiLanguage::LanguageCode>("LanguageCode", TypeInfoString),
            ReadOnlyProperty<&TVadiLanguage::LanguageName>("LanguageName", TypeInfoString),
            ReadOnlyProperty<&TVadiLanguage::LanguageDirection>("LanguageDirection", TypeInfoString),
            Property<&TVadiLanguage::RestoreDesigned, &TVadiLanguage::SetRestoreDesigned>("RestoreDesigned",
                                                                                          TypeInfoBoolean),
            Property<&TVadiLanguage::WatchFile, &TVadiLanguage::SetWatchFile>("WatchFile", TypeInfoBoolean),
            Property<&TVadiLanguage::PropertyPolicy, &TVadiLanguage::SetPropertyPolicy>("PropertyPolicy",
                                                                                        TypeInfoTPropertyPolicy),
            Property<&TVadiLanguage::OnEntryRefused, &TVadiLanguage::SetOnEntryRefused>("OnEntryRefused",
                                                                                        TypeInfoEntryRefusedEvent),
        };
        return properties;
      },
      &CreateComponent<TVadiLanguage>);
  return info;
}

namespace {
// Initialized at compile time, so a hook set while another file's static objects are being built
// is not reset afterwards by this one's start-up.
constinit TVadiLanguage::TCreatedHook createdHook = nullptr;
}  // namespace

void TVadiLanguage::SetCreatedHook(TCreatedHook hook) { createdHook = hook; }

TVadiLanguage::TVadiLanguage(TComponent* owner) : TComponent(owner) {
  if (createdHook != nullptr) createdHook(*this);
}

std::optional<std::string> TVadiLanguage::KeptDesignedText(const TComponent& Component, const TPropInfo& Property) const {
  const TDesignedValues::TKept* kept = FDesigned.Find(&Component, &Property);
  if (kept == nullptr) return std::nullopt;
  return TDesignedValues::Text(*kept, FStringsSeparator);
}

// Defined here rather than in the header, where TFileWatch is only declared: destroying FWatch
// needs the complete type.
TVadiLanguage::~TVadiLanguage() = default;

void TVadiLanguage::SetResourceFile(const std::string& value) {
  if (value == FResourceFile) return;
  FResourceFile = value;
  // The watch moves before the file is applied, so that it follows the new name even when applying
  // throws.
  UpdateWatch();
  // While a stored form is being loaded, the file is not applied, whatever the order in which the
  // properties are read. The empty name stands for the ResourceFile just set.
  if (!ComponentState().Contains(csLoading) && FAutoTranslate) ApplyLanguageFile("");
}

void TVadiLanguage::SetWatchFile(bool value) {
  FWatchFile = value;
  UpdateWatch();
}

void TVadiLanguage::UpdateWatch() {
  if (!FWatchFile || FResourceFile.empty()) {
    FWatch.reset();
    FWatchedFile.clear();
    return;
  }
  // A running watch on the same file is left alone. When no watch came about, FWatch is null and
  // the next call tries again, although the name matches.
  if (FWatch != nullptr && FWatchedFile == FResourceFile) return;
  FWatch.reset();
  FWatchedFile = FResourceFile;
  // The callback holds a plain pointer to this translator, which therefore owns the watch and
  // drops it with itself.
  FWatch = Application->WatchFile(FResourceFile, [this] { Reload(); });
}

void TVadiLanguage::Reload() {
  // This is called from the watch, with no caller of the translator to catch an error, so the
  // error goes to the application instead.
  try {
    ApplyLanguageFile("");
  } catch (const std::exception& error) {
    Application->HandleException(error);
  }
}

void TVadiLanguage::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // FDesigned finds its values by the address of the component, which is no longer valid once the
  // component is gone. Write asks for this notice, as the components it changes are mostly not
  // owned by the translator.
  if (operation == opRemove) FDesigned.Forget(component);
}

void TVadiLanguage::SetStringsSeparator(const std::string& value) {
  FStringsSeparator = TrimView(value).empty() ? std::string("\r\n") : value;
}

void TVadiLanguage::ApplyLanguageFile(std::string FileName) {
  // The target lasts for one call, while FApplyState belongs to the translator: a file applied
  // from within another finds the state of the outer one there.
  TFileTarget target(*this);
  ApplyFile(target, FApplyState, FileName);
}

std::string TVadiLanguage::ReadCustomText(const std::string& Ident, const std::string& Default) {
  std::string text = FTexts.ReadCustomText(FResourceFile, Ident, Default);
  if (FFreeTextListener != nullptr) FFreeTextListener->FreeTextRead(Ident, nullptr, Default, text, {});
  return text;
}

std::string TVadiLanguage::LanguageCode() const { return FTexts.LanguageValue(FResourceFile, LanguageCodeKey); }

std::string TVadiLanguage::LanguageName() const { return FTexts.LanguageValue(FResourceFile, LanguageNameKey); }

std::string TVadiLanguage::LanguageDirection() const { return FTexts.LanguageValue(FResourceFile, LanguageDirectionKey); }

TLanguageTexts::TMessageError TVadiLanguage::MessageErrorHandler() {
  // Without a handler an empty function is returned. The one below tests the event again when
  // called, since the handler may have been removed since.
  if (!FOnMessageError) return {};
  return [this](const std::string& Ident, const std::string& Text, const std::string& Problem) {
    if (FOnMessageError) FOnMessageError(this, Ident, Text, Problem);
  };
}

std::string TVadiLanguage::FormatCustomTextArgs(const std::string& Ident, const std::string& Default,
                                                std::span<const TMessageArg> Args) {
  std::string text = FTexts.FormatCustomText(FResourceFile, Ident, Default, Args, MessageErrorHandler());
  if (FFreeTextListener != nullptr) FFreeTextListener->FreeTextRead(Ident, nullptr, Default, text, Args);
  return text;
}

std::string TVadiLanguage::ReadPluralText(const std::string& Ident, int64_t Count, const std::string& DefaultOne,
                                          const std::string& DefaultOther) {
  std::string text = FTexts.ReadPluralText(FResourceFile, Ident, Count, DefaultOne, DefaultOther);
  // The listener is given the one default that English rules choose: DefaultOne for a Count of 1,
  // DefaultOther for 0, 2 or 5. The pointer to Count is good only during the call.
  if (FFreeTextListener != nullptr) FFreeTextListener->FreeTextRead(Ident, &Count, Count == 1 ? DefaultOne : DefaultOther, text, {});
  return text;
}

std::string TVadiLanguage::FormatPluralTextArgs(const std::string& Ident, int64_t Count, const std::string& DefaultOne,
                                                const std::string& DefaultOther, std::span<const TMessageArg> Args) {
  // Args already starts with Count, put there by FormatPluralText, and is passed on as it is; a
  // direct caller has to do the same for {0} to be the count.
  std::string text = FTexts.FormatPluralText(FResourceFile, Ident, Count, DefaultOne, DefaultOther, Args, MessageErrorHandler());
  if (FFreeTextListener != nullptr) FFreeTextListener->FreeTextRead(Ident, &Count, Count == 1 ? DefaultOne : DefaultOther, text, Args);
  return text;
}

void TVadiLanguage::ApplyEntry(std::string Path, std::string Value) {
  TFileTarget target(*this);
  ApplyEntryValue(target, ResolveEntryPath(*Application, Path), Value,
                  [&] { return TEntrySource{.File = {}, .Line = 0, .Key = Path}; });
}

void TVadiLanguage::ApplyEntry(const TEntryTarget& Target, std::string Value) {
  TFileTarget target(*this);
  ApplyEntryValue(target, Target, Value, [&] { return TEntrySource{.File = {}, .Line = 0, .Key = Target.PropertyName}; });
}

std::optional<TEntryRefusal> TVadiLanguage::JudgeEntry(const TEntryPolicy& Policy, const TComponent& Component,
                                                       const TPropInfo& Property, std::string_view Value) const {
  if (!IsWritable(Property)) return std::nullopt;
  // Goes from the component's own class up through its parents, so that a rule for a class covers
  // those derived from it: one for TComponent also holds for TVadiLanguage.
  const auto isA = [&](std::string_view className) {
    for (const TClassInfo* at = &Component.ClassType(); at != nullptr; at = at->Parent)
      if (SameText(at->Name, className)) return true;
    return false;
  };
  // Judges by the policy passed in, which need not be this translator's own. The designed text is
  // handed over as a function, so it is worked out only if the judgement asks for it.
  return Policy.Judge(Property.Category, Component.ClassName(), Property.Name, Value, isA,
                      [&] { return FDesigned.DesignedText(Component, Property, FStringsSeparator); });
}

// Inline where an entry is applied, which is once per entry.
[[gnu::always_inline]] inline const TPropInfo* TVadiLanguage::TPropertyMemo::Find(const TComponent& component,
                                                                                 std::string_view name) {
  const TClassInfo& info = component.ClassType();
  // A run of a hundred entries for the Caption of one class costs a single FindProperty. A name
  // the class does not have is remembered as well, as null.
  if (&info != FClass || !SameText(name, FName)) {
    FClass = &info;
    FName = name;
    FProperty = info.FindProperty(name);
  }
  return FProperty;
}

void TVadiLanguage::TakeFirstSegment(std::string& Path, std::string& Segment) {
  const size_t dot = Path.find('.');
  if (dot == std::string::npos) {
    Segment = Trim(Path);
    Path.clear();
  } else {
    // Segment is filled before Path is overwritten, as both are cut from Path; the two must be
    // different strings. From "frmMain.btnClick.Caption" Segment gets "frmMain" and Path keeps
    // "btnClick.Caption".
    Segment = Trim(std::string_view(Path).substr(0, dot));
    Path = Trim(std::string_view(Path).substr(dot + 1));
  }
}

bool TVadiLanguage::IsLastSegment(const std::string& Path) { return Path.find('.') == std::string::npos; }

std::string TVadiLanguage::ReadPropertyText(const TComponent* Component, const std::string& PropertyName) {
  if (Component == nullptr) return {};
  return TextOf(*Component, GetPropInfo(*Component, PropertyName));
}

void TVadiLanguage::WritePropertyValue(TComponent* Component, const std::string& PropertyName,
                                       const std::string& Value) {
  if (Component == nullptr) return;
  if (const TPropInfo* prop = GetPropInfo(*Component, PropertyName)) WriteProperty(Component, *prop, Value);
}

// Convert finishes before Write begins, so a value whose conversion throws leaves the property and
// the designed values as they were. Neither the policy nor OnTranslate is asked here.
void TVadiLanguage::WriteProperty(TComponent* Component, const TPropInfo& Property, const std::string& Value) {
  // A property that can only be read is as good as none: a language file cannot change it.
  if (IsWritable(Property)) Write(*Component, Property, Convert(*Component, Property, Value));
}

// Inline where an entry is applied, which is once per entry: the value then stays in registers.
[[gnu::always_inline]] inline TVadiLanguage::TConvertedValue TVadiLanguage::Convert(TComponent& Component, const TPropInfo& Property,
                                                      const std::string& Value) const {
  switch (Property.PropType->Kind) {
    case TTypeKind::Integer: return TTextValue(int64_t{StrToInt(Value)});
    case TTypeKind::String: return &Value;
    case TTypeKind::Method: return {};  // a language file never binds event handlers
    case TTypeKind::Class:
      // An object property that does not refer to a component is taken for a list of lines. With
      // ";" as the separator, "a;b" becomes two lines.
      if (!IsComponentReference(Property)) return SplitLines(Value, FStringsSeparator);
      return ValueFromText(Property, Value, Component);
    case TTypeKind::Enumeration:
    case TTypeKind::Set:
    case TTypeKind::Float:
    case TTypeKind::Char: return ValueFromText(Property, Value, Component);
  }
  return {};
}

[[gnu::always_inline]] inline void TVadiLanguage::Write(TComponent& Component, const TPropInfo& Property,
                                                       const TConvertedValue& Value) {
  // This has to come before the write below, which replaces the very value to be kept.
  if (FKeepsDesigned && FDesigned.Keep(Component, Property)) {
    // The component may be freed before its value is written back, and so may the component that a
    // kept reference points to. Both are asked for notice, and the reference is read now, while it
    // is still the designed one.
    FreeNotification(&Component);
    if (IsComponentReference(Property))
      if (auto* referred = dynamic_cast<TComponent*>(GetObjectProp(Component, Property))) FreeNotification(referred);
  }
  // A value that holds nothing, as for an event, matches none of these branches and is not
  // written.
  if (const auto* text = std::get_if<const std::string*>(&Value)) {
    SetStrProp(Component, Property, **text);
  } else if (const auto* value = std::get_if<TTextValue>(&Value)) {
    WriteValue(Component, Property, *value);
  } else if (const auto* lines = std::get_if<std::vector<std::string>>(&Value)) {
    WriteLines(Component, Property, *lines);
  }
}

// Writes the lines directly, without passing through Write, so no designed value is kept;
// Component must not be null.
void TVadiLanguage::WriteListProperty(TComponent* Component, const TPropInfo& Property, const std::string& Value) {
  WriteLines(*Component, Property, SplitLines(Value, FStringsSeparator));
}

}  // namespace VadiLanguage
