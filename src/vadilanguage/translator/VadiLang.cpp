#include "vadilanguage/translator/VadiLang.h"

#include <cstring>

#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/core/PropertyText.h"
#include "vadilanguage/core/Strings.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/translator/EntryPath.h"
#include "vadilanguage/translator/EntryPathWalker.h"

namespace rad {

namespace {

constexpr std::string_view TranslationsSection = "Translations";
constexpr std::string_view CustomSection = "Custom";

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
        };
        return properties;
      },
      &CreateComponent<TVadiLanguage>);
  return info;
}

void TVadiLanguage::SetResourceFile(const std::string& value) {
  if (value == FResourceFile) return;
  FResourceFile = value;
  if (!ComponentState().Contains(csLoading) && FAutoTranslate) ApplyLanguageFile("");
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
  if (const TIniDocument::TSection* section = document->FindSection(CustomSection))
    if (const TIniDocument::TEntry* entry = section->Find(Ident))
      return std::string(TIniDocument::WithoutOuterQuotes(entry->Value));
  return Default;
}

void TVadiLanguage::ApplyEntry(std::string Path, std::string Value) {
  TPropertyMemo memo;
  Apply(ResolveEntryPath(*Application, Path), Value, memo);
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
