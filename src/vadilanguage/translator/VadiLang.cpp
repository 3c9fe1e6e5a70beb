#include "vadilanguage/translator/VadiLang.h"

#include <algorithm>

#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/core/PropertyText.h"
#include "vadilanguage/core/Strings.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/translator/EntryPath.h"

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
    TIniDocument::VisitValues(*section, [this](std::string_view key, std::string_view value, const auto&) {
      ApplyEntry(std::string(key), std::string(value));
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
  // Kept on purpose: there is no escape, so a language file cannot write a literal '~'.
  std::replace(Value.begin(), Value.end(), '~', '\t');

  const TEntryTarget target = ResolveEntryPath(*Application, Path);
  TComponent* current = target.Component;
  if (current == nullptr || Value.empty()) return;

  const std::string propertyName(target.PropertyName);
  if (FOnTranslate) {
    const std::string oldValue = ReadPropertyText(current, propertyName);
    FOnTranslate(this, current, propertyName, oldValue, Value);
  }
  WritePropertyValue(current, propertyName, Value);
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
  const TPropInfo* prop = GetPropInfo(*Component, PropertyName);
  if (prop == nullptr) return;
  switch (prop->PropType->Kind) {
    case TTypeKind::Integer: SetOrdProp(*Component, *prop, StrToInt(Value)); return;
    case TTypeKind::String: SetStrProp(*Component, *prop, Value); return;
    case TTypeKind::Method: return;  // a language file never binds event handlers
    case TTypeKind::Class:
      if (IsComponentReference(*prop)) WriteValueText(*Component, *prop, Value, *Component);
      else WriteListProperty(Component, *prop, Value);
      return;
    case TTypeKind::Enumeration:
    case TTypeKind::Set:
    case TTypeKind::Float:
    case TTypeKind::Char: WriteValueText(*Component, *prop, Value, *Component); return;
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
