#include "vadilanguage/translator/VadiLang.h"

#include <cstring>
#include <unordered_set>

#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/core/PropertyText.h"
#include "vadilanguage/core/Strings.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/translator/EntryPath.h"
#include "vadilanguage/translator/EntryPathWalker.h"
#include "vadilanguage/translator/PluralRules.h"

namespace rad {

namespace {

constexpr std::string_view TranslationsSection = TVadiLanguage::TranslationsSection;
constexpr std::string_view CustomSection = TVadiLanguage::CustomSection;
constexpr std::string_view LanguageSection = TVadiLanguage::LanguageSection;

// The value of key in section, as a reader gives it; null when there is none.
const TIniDocument::TEntry* FindEntry(const TIniDocument& document, std::string_view section, std::string_view key) {
  const TIniDocument::TSection* found = document.FindSection(section);
  return found == nullptr ? nullptr : found->Find(key);
}

// The language whose rules choose between the defaults a program gives.
const TPluralRules& DefaultPluralRules() {
  static const TPluralRules rules("en");
  return rules;
}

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

// Kept on purpose: there is no escape, so a language file cannot write a literal '~'.
void TildesToTabs(std::string& value) {
  char* const end = value.data() + value.size();
  for (char* at = value.data(); at < end; ++at) {
    at = static_cast<char*>(std::memchr(at, '~', static_cast<size_t>(end - at)));
    if (at == nullptr) return;
    *at = '\t';
  }
}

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
  const std::shared_ptr<const TIniDocument> document = FLanguageFile.Document(fileName);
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
  const std::shared_ptr<const TIniDocument> document = FLanguageFile.Document(FResourceFile);
  if (const TIniDocument::TEntry* entry = FindEntry(*document, CustomSection, Ident))
    return std::string(TIniDocument::WithoutOuterQuotes(entry->Value));
  return Default;
}

std::string TVadiLanguage::LanguageValue(std::string_view key) const {
  const std::shared_ptr<const TIniDocument> document = FLanguageFile.Document(FResourceFile);
  const TIniDocument::TEntry* entry = FindEntry(*document, LanguageSection, key);
  return entry == nullptr ? std::string() : std::string(TIniDocument::WithoutOuterQuotes(entry->Value));
}

std::string TVadiLanguage::LanguageCode() const { return LanguageValue(LanguageCodeKey); }

std::string TVadiLanguage::LanguageName() const { return LanguageValue(LanguageNameKey); }

std::string TVadiLanguage::LanguageDirection() const { return LanguageValue(LanguageDirectionKey); }

void TVadiLanguage::ApplyDirection(const TIniDocument& document) {
  const TIniDocument::TEntry* entry = FindEntry(document, LanguageSection, LanguageDirectionKey);
  const std::string_view direction = entry == nullptr ? std::string_view() : TIniDocument::WithoutOuterQuotes(entry->Value);
  bool rightToLeft = false;
  if (SameText(direction, "RightToLeft")) rightToLeft = true;
  else if (SameText(direction, "LeftToRight") || (direction.empty() && FRightToLeftApplied)) rightToLeft = false;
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

std::string TVadiLanguage::FormatOrDefault(const std::string& Ident, const std::string& text, bool found,
                                           const std::string& Default, std::span<const TMessageArg> Args) {
  if (found) {
    try {
      return FormatMessage(text, Args);
    } catch (const EMessageFormatError& error) {
      if (FOnMessageError) FOnMessageError(this, Ident, text, error.Message());
    }
  }
  try {
    return FormatMessage(Default, Args);
  } catch (const EMessageFormatError& error) {
    if (FOnMessageError) FOnMessageError(this, Ident, Default, error.Message());
    return Default;
  }
}

std::string TVadiLanguage::FormatCustomTextArgs(const std::string& Ident, const std::string& Default,
                                                std::span<const TMessageArg> Args) {
  const std::shared_ptr<const TIniDocument> document = FLanguageFile.Document(FResourceFile);
  const TIniDocument::TEntry* entry = FindEntry(*document, CustomSection, Ident);
  const std::string text = entry == nullptr ? std::string() : std::string(TIniDocument::WithoutOuterQuotes(entry->Value));
  return FormatOrDefault(Ident, text, entry != nullptr, Default, Args);
}

bool TVadiLanguage::FindPluralText(const std::string& Ident, int64_t Count, std::string& text) {
  const std::shared_ptr<const TIniDocument> document = FLanguageFile.Document(FResourceFile);
  const TIniDocument::TSection* custom = document->FindSection(CustomSection);
  if (custom == nullptr) return false;
  std::string category = "other";
  const TIniDocument::TEntry* code = FindEntry(*document, LanguageSection, LanguageCodeKey);
  if (code == nullptr) {
    category = DefaultPluralRules().Select(Count);
  } else {
    const std::string_view tag = TIniDocument::WithoutOuterQuotes(code->Value);
    if (FPluralRules == nullptr || FPluralRules->LanguageTag() != tag) FPluralRules = std::make_shared<TPluralRules>(tag);
    category = FPluralRules->Select(Count);
  }
  for (const std::string& key : {Ident + "[" + category + "]", Ident + "[other]", Ident}) {
    if (const TIniDocument::TEntry* entry = custom->Find(key)) {
      text = TIniDocument::WithoutOuterQuotes(entry->Value);
      return true;
    }
  }
  return false;
}

std::string TVadiLanguage::ReadPluralText(const std::string& Ident, int64_t Count, const std::string& DefaultOne,
                                          const std::string& DefaultOther) {
  std::string text;
  if (FindPluralText(Ident, Count, text)) return text;
  return DefaultPluralRules().Select(Count) == "one" ? DefaultOne : DefaultOther;
}

std::string TVadiLanguage::FormatPluralTextArgs(const std::string& Ident, int64_t Count, const std::string& DefaultOne,
                                                const std::string& DefaultOther, std::span<const TMessageArg> Args) {
  std::string text;
  const bool found = FindPluralText(Ident, Count, text);
  const std::string& fallback = DefaultPluralRules().Select(Count) == "one" ? DefaultOne : DefaultOther;
  return FormatOrDefault(Ident, text, found, fallback, Args);
}

void TVadiLanguage::ApplyEntry(std::string Path, std::string Value) {
  TPropertyMemo memo;
  Apply(ResolveEntryPath(*Application, Path), Value, memo);
}

void TVadiLanguage::ApplyEntry(const TEntryTarget& Target, std::string Value) {
  TPropertyMemo memo;
  Apply(Target, Value, memo);
}

const TPropInfo* TVadiLanguage::TPropertyMemo::Find(const TComponent& component, std::string_view name) {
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
  std::string_view rest = Value;
  if (!FStringsSeparator.empty()) {
    for (size_t found = rest.find(FStringsSeparator); found != std::string_view::npos;
         found = rest.find(FStringsSeparator)) {
      // An empty piece between two separators is an empty line.
      lines.Add(Trim(rest.substr(0, found)));
      rest.remove_prefix(found + FStringsSeparator.size());
    }
  }
  if (!TrimView(rest).empty()) lines.Add(Trim(rest));
  // The property's writer copies the lines, or refuses them; the list goes when this returns.
  SetObjectProp(*Component, Property, &lines);
}

}  // namespace rad
