#include "vadilanguage/translator/VadiLang.h"

#include <unordered_set>

#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/core/PropertyText.h"
#include "vadilanguage/core/Strings.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/translator/EntryPath.h"
#include "vadilanguage/translator/EntryPathWalker.h"
#include "vadilanguage/translator/EntryValue.h"

namespace VadiLanguage {

namespace {

constexpr std::string_view TranslationsSection = TVadiLanguage::TranslationsSection;

// Counts the language files being applied, also when one of them fails.
class TNestingGuard {
 public:
  explicit TNestingGuard(int& depth) : FDepth(depth) { ++FDepth; }
  ~TNestingGuard() { --FDepth; }
  TNestingGuard(const TNestingGuard&) = delete;
  TNestingGuard& operator=(const TNestingGuard&) = delete;

 private:
  int& FDepth;
};

// The application's update around the entries of one file: each control that many entries change
// arranges itself once at the end, before the file's operation returns, also when an entry fails.
class TUpdateGuard {
 public:
  TUpdateGuard() { Application->BeginUpdate(); }
  // An error of an arrangement passes on, unless an entry's error is already on its way.
  ~TUpdateGuard() noexcept(false) { Application->EndUpdate(); }
  TUpdateGuard(const TUpdateGuard&) = delete;
  TUpdateGuard& operator=(const TUpdateGuard&) = delete;
};

}  // namespace

const TClassInfo& TVadiLanguage::StaticClass() {
  static const TClassInfo info(
      "TVadiLanguage", &TComponent::StaticClass(),
      []() -> std::span<const TPropInfo> {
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
        };
        return properties;
      },
      &CreateComponent<TVadiLanguage>);
  return info;
}

TVadiLanguage::TVadiLanguage(TComponent* owner) : TComponent(owner) {}

TVadiLanguage::~TVadiLanguage() = default;

void TVadiLanguage::SetResourceFile(const std::string& value) {
  if (value == FResourceFile) return;
  FResourceFile = value;
  UpdateWatch();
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
  if (FWatch != nullptr && FWatchedFile == FResourceFile) return;
  FWatch.reset();
  FWatchedFile = FResourceFile;
  FWatch = Application->WatchFile(FResourceFile, [this] { Reload(); });
}

void TVadiLanguage::Reload() {
  try {
    ApplyLanguageFile("");
  } catch (const std::exception& error) {
    Application->HandleException(error);
  }
}

void TVadiLanguage::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == opRemove) FDesigned.Forget(component);
}

void TVadiLanguage::SetStringsSeparator(const std::string& value) {
  FStringsSeparator = TrimView(value).empty() ? std::string("\r\n") : value;
}

void TVadiLanguage::ApplyLanguageFile(std::string FileName) {
  // A file that sets ResourceFile with AutoTranslate on applies another file from inside this one;
  // two files that name each other would do so until the stack runs out.
  if (FNesting >= MaxNesting)
    throw ETranslationError("Language file '" + (FileName.empty() ? FResourceFile : FileName) +
                            "' would be applied inside " + std::to_string(MaxNesting) +
                            " others: language files must not set ResourceFile in a cycle");
  const TNestingGuard nesting(FNesting);

  if (FOnBeforeTranslation) FOnBeforeTranslation(this);
  // Only now: the event may have changed ResourceFile.
  const std::string fileName = FileName.empty() ? FResourceFile : FileName;

  // Held here: an entry that applies another file replaces the translator's document meanwhile.
  const std::shared_ptr<const TIniDocument> document = FTexts.Document(fileName);
  ApplyDirection(*document);
  if (FRestoreDesigned && !FDesigned.Empty()) WriteBackUnnamed(*document);
  if (const TIniDocument::TSection* section = document->FindSection(TranslationsSection)) {
    const TUpdateGuard update;
    // Entries mostly share their leading segments (the form), which the walker then looks up once.
    TEntryPathWalker walker(*Application);
    TPropertyMemo memo;
    std::string value;  // one buffer for every entry's value
    const std::vector<TIniDocument::TEntry>& entries = section->Entries;
    TIniDocument::VisitValues(*section, [&](std::string_view key, std::string_view text, const auto& entry) {
      // Among many components the look-up of each is a cache miss: the one a few entries on is
      // started now, behind this entry's work.
      if (walker.AmongMany()) {
        constexpr size_t ahead = 8;
        const size_t next = static_cast<size_t>(&entry - entries.data()) + ahead;
        if (next < entries.size()) walker.Prefetch(entries[next].Key);
      }
      value.assign(text);
      Apply(walker.Resolve(key), value, memo);
    });
  }

  if (FOnAfterTranslation) FOnAfterTranslation(this);
}

std::string TVadiLanguage::ReadCustomText(const std::string& Ident, const std::string& Default) {
  return FTexts.ReadCustomText(FResourceFile, Ident, Default);
}

std::string TVadiLanguage::LanguageCode() const { return FTexts.LanguageValue(FResourceFile, LanguageCodeKey); }

std::string TVadiLanguage::LanguageName() const { return FTexts.LanguageValue(FResourceFile, LanguageNameKey); }

std::string TVadiLanguage::LanguageDirection() const { return FTexts.LanguageValue(FResourceFile, LanguageDirectionKey); }

void TVadiLanguage::ApplyDirection(const TIniDocument& document) {
  const TLanguageTexts::TDirection direction = TLanguageTexts::Direction(document);
  bool rightToLeft = false;
  if (direction == TLanguageTexts::TDirection::RightToLeft) rightToLeft = true;
  else if (direction == TLanguageTexts::TDirection::LeftToRight ||
           (direction == TLanguageTexts::TDirection::Unnamed && FRightToLeftApplied)) rightToLeft = false;
  else return;  // none named, or a value that is not known
  // Through the forms' published property: the translator knows no visual class.
  const std::vector<TComponent*> forms = Application->ComponentList();
  for (TComponent* form : forms) {
    const TPropInfo* prop = GetPropInfo(*form, "BiDiMode");
    if (prop != nullptr && prop->PropType->Kind == TTypeKind::Enumeration && IsWritable(*prop))
      WriteValueText(*form, *prop, rightToLeft ? "bdRightToLeft" : "bdLeftToRight", *form);
  }
  FRightToLeftApplied = rightToLeft;
}

void TVadiLanguage::WriteBackUnnamed(const TIniDocument& document) {
  struct TKeyHash {
    size_t operator()(const std::pair<const TComponent*, const TPropInfo*>& key) const {
      return std::hash<const void*>()(key.first) * 31 + std::hash<const void*>()(key.second);
    }
  };
  std::unordered_set<std::pair<const TComponent*, const TPropInfo*>, TKeyHash> named;
  if (const TIniDocument::TSection* section = document.FindSection(TranslationsSection)) {
    TIniDocument::VisitValues(*section, [&](std::string_view key, std::string_view, const auto&) {
      const TEntryTarget target = ResolveEntryPath(*Application, key);
      if (target.Component == nullptr) return;
      if (const TPropInfo* prop = GetPropInfo(*target.Component, target.PropertyName))
        named.insert({target.Component, prop});
    });
  }
  for (const TDesignedValues::TKept& kept : FDesigned.Values()) {
    // A write-back before this one, or its event, may have freed the component.
    if (named.contains({kept.Component, kept.Prop}) || !FDesigned.Contains(kept.Component, kept.Prop)) continue;
    const std::string propertyName(kept.Prop->Name);
    std::string value = TDesignedValues::Text(kept, FStringsSeparator);
    if (FOnTranslate) {
      const std::string designed = value;
      FOnTranslate(this, kept.Component, propertyName, ReadPropertyText(kept.Component, propertyName), value);
      if (!FDesigned.Contains(kept.Component, kept.Prop)) continue;
      if (value != designed) {
        // The handler wants another value: written as a file's would be, and the designed one kept.
        WritePropertyValue(kept.Component, propertyName, value);
        continue;
      }
    }
    FDesigned.Erase(kept.Component, kept.Prop);
    TDesignedValues::WriteBack(kept);
  }
}

TLanguageTexts::TMessageError TVadiLanguage::MessageErrorHandler() {
  if (!FOnMessageError) return {};
  return [this](const std::string& Ident, const std::string& Text, const std::string& Problem) {
    if (FOnMessageError) FOnMessageError(this, Ident, Text, Problem);
  };
}

std::string TVadiLanguage::FormatCustomTextArgs(const std::string& Ident, const std::string& Default,
                                                std::span<const TMessageArg> Args) {
  return FTexts.FormatCustomText(FResourceFile, Ident, Default, Args, MessageErrorHandler());
}

std::string TVadiLanguage::ReadPluralText(const std::string& Ident, int64_t Count, const std::string& DefaultOne,
                                          const std::string& DefaultOther) {
  return FTexts.ReadPluralText(FResourceFile, Ident, Count, DefaultOne, DefaultOther);
}

std::string TVadiLanguage::FormatPluralTextArgs(const std::string& Ident, int64_t Count, const std::string& DefaultOne,
                                                const std::string& DefaultOther, std::span<const TMessageArg> Args) {
  return FTexts.FormatPluralText(FResourceFile, Ident, Count, DefaultOne, DefaultOther, Args, MessageErrorHandler());
}

void TVadiLanguage::ApplyEntry(std::string Path, std::string Value) {
  TPropertyMemo memo;
  Apply(ResolveEntryPath(*Application, Path), Value, memo);
}

void TVadiLanguage::ApplyEntry(const TEntryTarget& Target, std::string Value) {
  TPropertyMemo memo;
  Apply(Target, Value, memo);
}

// Inline in Apply, where it runs once per entry.
[[gnu::always_inline]] inline const TPropInfo* TVadiLanguage::TPropertyMemo::Find(const TComponent& component,
                                                                                 std::string_view name) {
  const TClassInfo& info = component.ClassType();
  if (&info != FClass || !SameText(name, FName)) {
    FClass = &info;
    FName = name;
    FProperty = info.FindProperty(name);
  }
  return FProperty;
}

void TVadiLanguage::Apply(const TEntryTarget& target, std::string& value, TPropertyMemo& memo) {
  TComponent* current = target.Component;
  if (current == nullptr || value.empty()) return;
  TildesToTabs(value);

  const TPropInfo* prop = memo.Find(*current, target.PropertyName);
  if (FOnTranslate) {
    const std::string propertyName(target.PropertyName);
    const std::string oldValue =
        prop != nullptr && prop->PropType->Kind == TTypeKind::String ? GetStrProp(*current, *prop) : std::string();
    FOnTranslate(this, current, propertyName, oldValue, value);
  }
  if (prop != nullptr) WriteProperty(current, *prop, value);
}

void TVadiLanguage::TakeFirstSegment(std::string& Path, std::string& Segment) {
  const size_t dot = Path.find('.');
  if (dot == std::string::npos) {
    Segment = Trim(Path);
    Path.clear();
  } else {
    Segment = Trim(std::string_view(Path).substr(0, dot));
    Path = Trim(std::string_view(Path).substr(dot + 1));
  }
}

bool TVadiLanguage::IsLastSegment(const std::string& Path) { return Path.find('.') == std::string::npos; }

std::string TVadiLanguage::ReadPropertyText(const TComponent* Component, const std::string& PropertyName) {
  if (Component == nullptr) return {};
  const TPropInfo* prop = GetPropInfo(*Component, PropertyName);
  if (prop == nullptr || prop->PropType->Kind != TTypeKind::String) return {};
  return GetStrProp(*Component, *prop);
}

void TVadiLanguage::WritePropertyValue(TComponent* Component, const std::string& PropertyName,
                                       const std::string& Value) {
  if (Component == nullptr) return;
  if (const TPropInfo* prop = GetPropInfo(*Component, PropertyName)) WriteProperty(Component, *prop, Value);
}

void TVadiLanguage::WriteProperty(TComponent* Component, const TPropInfo& Property, const std::string& Value) {
  // A property that can only be read is as good as none: a language file cannot change it.
  if (!IsWritable(Property)) return;
  if (FRestoreDesigned && FDesigned.Keep(*Component, Property)) {
    FreeNotification(Component);
    if (IsComponentReference(Property))
      if (auto* referred = dynamic_cast<TComponent*>(GetObjectProp(*Component, Property))) FreeNotification(referred);
  }
  switch (Property.PropType->Kind) {
    case TTypeKind::Integer: SetOrdProp(*Component, Property, StrToInt(Value)); return;
    case TTypeKind::String: SetStrProp(*Component, Property, Value); return;
    case TTypeKind::Method: return;  // a language file never binds event handlers
    case TTypeKind::Class:
      if (IsComponentReference(Property)) WriteValueText(*Component, Property, Value, *Component);
      else WriteListProperty(Component, Property, Value);
      return;
    case TTypeKind::Enumeration:
    case TTypeKind::Set:
    case TTypeKind::Float:
    case TTypeKind::Char: WriteValueText(*Component, Property, Value, *Component); return;
  }
}

void TVadiLanguage::WriteListProperty(TComponent* Component, const TPropInfo& Property, const std::string& Value) {
  TStringList lines;
  lines.AddLines(SplitLines(Value, FStringsSeparator));
  // The property's writer copies the lines, or refuses them; the list goes when this returns.
  SetObjectProp(*Component, Property, &lines);
}

}  // namespace VadiLanguage
