#include "vadilanguage/tooling/LanguageCheck.h"


#include <algorithm>
#include <iterator>
#include <map>

#include "vadilanguage/tooling/Accelerators.h"
#include "vadilanguage/tooling/EntryNotes.h"
#include "vadilanguage/tooling/IniWriter.h"
#include "vadilanguage/tooling/LocaleNames.h"
#include "vadilanguage/tooling/Nearest.h"
#include "vadilanguage/tooling/TextSections.h"
#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/core/TextLines.h"
#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/translator/EntryPathWalker.h"
#include "vadilanguage/translator/EntryValue.h"
#include "vadilanguage/translator/LanguageTexts.h"
#include "vadilanguage/translator/MessageFormat.h"
#include "vadilanguage/translator/PluralKeys.h"
#include "vadilanguage/translator/PluralRules.h"
#include "vadilanguage/translator/VadiLang.h"
#include "vadilanguage/tooling/TextFile.h"

namespace VadiLanguage {

namespace {

using VadiLanguage::TComponent;
using VadiLanguage::TIniDocument;
using VadiLanguage::TVadiLanguage;

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lowered;
}

// "a, b, c", or the first few in their order and how many more there are.
std::string ListNames(const std::vector<std::string_view>& names) {
  constexpr size_t limit = 8;
  std::string list;
  for (size_t i = 0; i < names.size() && i < limit; ++i) list += (i == 0 ? "" : ", ") + std::string(names[i]);
  if (names.size() > limit) list += " and " + std::to_string(names.size() - limit) + " more";
  return list;
}

std::vector<std::string_view> OwnedNames(const TComponent& component) {
  std::vector<std::string_view> names;
  for (const TComponent* owned : component.ComponentList())
    if (!owned->Name().empty()) names.push_back(owned->Name());
  return names;
}

std::vector<std::string_view> PropertyNames(const VadiLanguage::TClassInfo& info) {
  std::vector<std::string_view> names;
  for (const VadiLanguage::TClassInfo* at = &info; at != nullptr; at = at->Parent)
    if (at->Properties != nullptr)
      for (const VadiLanguage::TPropInfo& prop : at->Properties()) names.push_back(prop.Name);
  return names;
}

// The first component of that name owned by root or by a component it owns, nearest first.
const TComponent* FindOwnedAnywhere(const TComponent& root, std::string_view name) {
  std::vector<const TComponent*> level{&root};
  while (!level.empty()) {
    std::vector<const TComponent*> next;
    for (const TComponent* owner : level)
      for (const TComponent* owned : owner->ComponentList()) {
        if (VadiLanguage::SameText(owned->Name(), name)) return owned;
        next.push_back(owned);
      }
    level = std::move(next);
  }
  return nullptr;
}

// What to say of a path that reaches no component.
std::string MissingComponent(std::string_view key, const VadiLanguage::TEntryTarget& target) {
  const std::string_view segment = target.MissingSegment;
  const TComponent& searched = *target.SearchedIn;
  const std::string path(key);
  if (segment.empty()) return path + ": an empty segment names no component";
  const std::string_view rest = key.substr(static_cast<size_t>(segment.data() + segment.size() - key.data()));
  if (&searched == VadiLanguage::Application) {
    const std::vector<std::string_view> forms = OwnedNames(searched);
    const std::string_view nearest = NearestName(segment, forms);
    std::string message = path + ": no form named " + Quoted(segment);
    if (!nearest.empty()) return message + "; did you mean " + Quoted(nearest) + "?";
    return message + (forms.empty() ? "; there are no forms" : "; the forms are " + ListNames(forms));
  }
  const std::string where = VadiLanguage::ComponentPath(searched);
  if (searched.ClassType().FindProperty(segment) != nullptr)
    return path + ": " + Quoted(segment) + " is a property of " + where + ", not a component: a language file "
           "writes the properties of components, not those of the objects they hold";
  // The form the path went through first, then every other one.
  const TComponent* form = &searched;
  while (form->Owner() != nullptr && form->Owner() != VadiLanguage::Application) form = form->Owner();
  const TComponent* elsewhere = FindOwnedAnywhere(*form, segment);
  if (elsewhere == nullptr) elsewhere = FindOwnedAnywhere(*VadiLanguage::Application, segment);
  if (elsewhere != nullptr && elsewhere->Owner() != nullptr)
    return path + ": " + where + " owns no component " + Quoted(segment) + "; " + elsewhere->Name() +
           " is owned by " + VadiLanguage::ComponentPath(*elsewhere->Owner()) + " (ownership counts, not the control it is "
           "shown in): " + VadiLanguage::ComponentPath(*elsewhere) + std::string(rest);
  const std::vector<std::string_view> names = OwnedNames(searched);
  std::string message = path + ": " + where + " owns no component " + Quoted(segment);
  const std::string_view nearest = NearestName(segment, names);
  if (!nearest.empty()) message += "; did you mean " + Quoted(nearest) + "?";
  else message += names.empty() ? "; it owns no components" : "; it owns " + ListNames(names);
  return message;
}

// What to say of a property that the translator would not write; empty when it would.
std::string RefusedProperty(std::string_view key, const VadiLanguage::TEntryTarget& target, const VadiLanguage::TPropInfo* prop) {
  const std::string path(key);
  const TComponent& component = *target.Component;
  const std::string_view name = target.PropertyName;
  if (name.empty()) return path + ": the path names no property after its last dot";
  if (prop == nullptr) {
    if (&component == VadiLanguage::Application)
      return path + ": " + Quoted(name) + " is no property of the application; a path starts with the name of a "
             "form: frmMain.Caption";
    if (component.FindComponent(name) != nullptr)
      return path + ": " + Quoted(name) + " is a component, not a property: name one of its properties, " +
             path + ".Caption";
    std::string message = path + ": " + std::string(component.ClassName()) + " has no property " + Quoted(name);
    const std::vector<std::string_view> names = PropertyNames(component.ClassType());
    const std::string_view nearest = NearestName(name, names);
    if (!nearest.empty()) message += "; did you mean " + Quoted(nearest) + "?";
    return message;
  }
  if (prop->PropType->Kind == VadiLanguage::TTypeKind::Method)
    return path + ": " + Quoted(prop->Name) + " is an event: a language file never binds event handlers";
  if (!VadiLanguage::IsWritable(*prop)) return path + ": " + Quoted(prop->Name) + " can only be read: a language file cannot change it";
  return {};
}

// The paths that the comment lines of text mark as existing only at run time (RunTimeMark).
void AddRunTimePaths(std::string_view text, std::vector<std::string_view>& paths) {
  VadiLanguage::TLineCutter cutter(text);
  std::string_view line;
  while (cutter.Next(line)) {
    std::string_view rest = VadiLanguage::TrimView(line);
    if (!rest.starts_with(RunTimeMark)) continue;
    rest.remove_prefix(RunTimeMark.size());
    // The mark is a word of its own: ;@runtimes names nothing.
    if (!rest.empty() && static_cast<unsigned char>(rest.front()) > ' ') continue;
    while (!(rest = VadiLanguage::TrimView(rest)).empty()) {
      size_t end = 0;
      while (end < rest.size() && static_cast<unsigned char>(rest[end]) > ' ') ++end;
      paths.push_back(rest.substr(0, end));
      rest.remove_prefix(end);
    }
  }
}

// Whether key starts with one of paths, segment by segment.
bool StartsWithPath(std::string_view key, const std::vector<std::string_view>& paths) {
  for (std::string_view path : paths) {
    std::string_view rest = VadiLanguage::TrimView(key);
    bool matches = true;
    while (!path.empty() && matches) {
      const size_t dot = path.find('.');
      const std::string_view segment = path.substr(0, dot);
      const size_t keyDot = rest.find('.');
      if (keyDot == std::string_view::npos) matches = false;  // the last segment is the property's
      else matches = VadiLanguage::SameText(VadiLanguage::TrimView(rest.substr(0, keyDot)), segment);
      rest = keyDot == std::string_view::npos ? std::string_view() : rest.substr(keyDot + 1);
      path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    if (matches) return true;
  }
  return false;
}

bool HasCategory(const std::vector<std::string>& categories, std::string_view name) {
  return std::any_of(categories.begin(), categories.end(),
                     [&](const std::string& category) { return VadiLanguage::SameText(category, name); });
}

std::string PlaceholderList(const std::vector<size_t>& positions) {
  if (positions.empty()) return "none";
  std::string list;
  for (size_t position : positions) list += (list.empty() ? "{" : ", {") + std::to_string(position) + "}";
  return list;
}

class TFileCheck {
 public:
  TFileCheck(const std::string& fileName, const TIniDocument& document, const TCheckContext& context,
             TFindings& findings)
      : FFile(fileName), FDocument(document), FContext(context), FFindings(findings) {}

  void Run() {
    FEscapes = VadiLanguage::EscapesOf(FDocument);
    if (!FContext.RunningProgram) {
      AddRunTimePaths(FDocument.Text(), FRunTimePaths);
      if (FContext.Template != nullptr) AddRunTimePaths(FContext.Template->Text(), FRunTimePaths);
    }
    CheckSections();
    CheckStrayLines();
    for (const TIniDocument::TSection& section : FDocument.Sections()) CheckEntries(section);
    if (const TIniDocument::TSection* language = FDocument.FindSection(TVadiLanguage::LanguageSection))
      CheckLanguage(*language);
    if (FContext.Template != nullptr) CheckRecords();
    if (const TIniDocument::TSection* translations = FDocument.FindSection(TVadiLanguage::TranslationsSection)) {
      if (FContext.Translator != nullptr) ApplyTranslations(*translations);
      else if (FContext.Applier != nullptr) ApplyEach(*translations);
      if (FContext.Template != nullptr) CheckObsolete(*translations, TVadiLanguage::TranslationsSection);
      if (FContext.Applied != nullptr) *FContext.Applied = FApplied;
    }
    if (const TIniDocument::TSection* custom = FDocument.FindSection(TVadiLanguage::CustomSection)) {
      if (FContext.Template != nullptr) CheckObsolete(*custom, TVadiLanguage::CustomSection);
      CheckMessages(*custom);
      CheckPlurals(*custom);
    }
  }

 private:
  void Error(uint32_t line, std::string message) { FFindings.Error(FFile, line, std::move(message)); }
  void Warning(uint32_t line, std::string message) { FFindings.Warning(FFile, line, std::move(message)); }
  bool FormsKnown() const { return FContext.Translator != nullptr || FContext.Applier != nullptr; }
  void Add(uint32_t line, const TEntryVerdict& verdict) {
    FFindings.Add({.File = FFile, .Line = line, .Severity = verdict.Severity, .Message = verdict.Message,
                   .Category = verdict.Category, .Property = verdict.Property});
  }

  static bool IsKnownSection(std::string_view name) {
    return VadiLanguage::SameText(name, TVadiLanguage::TranslationsSection) || VadiLanguage::SameText(name, TVadiLanguage::CustomSection) ||
           VadiLanguage::SameText(name, TVadiLanguage::LanguageSection);
  }

  void CheckSections() {
    static constexpr std::string_view known[] = {TVadiLanguage::TranslationsSection, TVadiLanguage::CustomSection,
                                                 TVadiLanguage::LanguageSection};
    for (const TIniDocument::TSection& section : FDocument.Sections()) {
      if (IsKnownSection(section.Name)) continue;
      std::string message = "unknown section [" + std::string(section.Name) +
                            "]: the translator reads only [Translations], [Custom] and [Language]";
      const std::string_view nearest = NearestName(section.Name, known);
      if (!nearest.empty()) message += "; did you mean [" + std::string(nearest) + "]?";
      Warning(section.HeaderLines.empty() ? 0 : section.HeaderLines.front(), std::move(message));
    }
  }

  void CheckStrayLines() {
    for (const TIniDocument::TStrayLine& stray : FDocument.StrayLines()) {
      switch (stray.Kind) {
        case TIniDocument::TStrayKind::BeforeFirstSection:
          Warning(stray.Line, "a line before the first section header changes nothing");
          break;
        case TIniDocument::TStrayKind::NoEquals:
          Warning(stray.Line, "neither an entry (key=value) nor a section header nor a comment (;): ignored");
          break;
        case TIniDocument::TStrayKind::NoKey: Warning(stray.Line, "an entry without a key: ignored"); break;
      }
    }
  }

  void CheckEntries(const TIniDocument::TSection& section) {
    const bool translations = VadiLanguage::SameText(section.Name, TVadiLanguage::TranslationsSection);
    const bool custom = VadiLanguage::SameText(section.Name, TVadiLanguage::CustomSection);
    const std::vector<TIniDocument::TEntry>& entries = section.Entries;
    for (uint32_t i = 0; i < entries.size(); ++i) {
      const TIniDocument::TEntry& entry = entries[i];
      if (entry.First != i) {
        const TIniDocument::TEntry& first = entries[entry.First];
        Warning(entry.Line, "the key " + Quoted(entry.Key) + " repeats " + Quoted(first.Key) + " of line " +
                                std::to_string(first.Line) + " (keys compare in any letter case): the value of line " +
                                std::to_string(first.Line) + " applies");
        continue;
      }
      const std::string_view value = TIniDocument::WithoutOuterQuotes(entry.Value);
      // Quotes that keep blanks at either end, or a text's own outer quotes, are the way to write
      // such a text (extract and po import write them so): only quotes that change nothing are odd.
      if (value.size() != entry.Value.size() && !NeedsQuotes(value))
        Warning(entry.Line, "the reader takes the outer quotes off the value of " + Quoted(entry.Key) + ", which is " +
                                Quoted(value));
      if (value.empty()) {
        if (translations) Warning(entry.Line, Quoted(entry.Key) + " has an empty value, which changes nothing");
        else if (custom) Warning(entry.Line, Quoted(entry.Key) + " has an empty value: the program gets an empty text, not its default");
        continue;
      }
      if (translations && VadiLanguage::FindTabTilde(value, FEscapes) != std::string_view::npos && !DesignedWithTab(entry.Key))
        Warning(entry.Line, "the value of " + Quoted(entry.Key) + " holds '~', which the translator writes as a tab" +
                                (FEscapes == VadiLanguage::TValueEscapes::Backslash ? " (\\~ writes a '~')" : ""));
      if (translations || custom) CheckBackslashes(entry, value);
      if (translations) {
        // Against forms, only once the translator writes it: its policy may refuse a Name.
        if (FContext.Translator == nullptr && FContext.Applier == nullptr) CheckRename(entry);
        if (const TIniDocument::TEntry* designed = DesignedEntry(entry.Key))
          CheckAccelerator(entry, TIniDocument::WithoutOuterQuotes(designed->Value), value);
      }
    }
  }

  // A backslash that starts no escape in a file with escapes, and an escape in a file without.
  void CheckBackslashes(const TIniDocument::TEntry& entry, std::string_view value) {
    if (value.find('\\') == std::string_view::npos) return;
    if (FEscapes == VadiLanguage::TValueEscapes::Backslash) {
      if (VadiLanguage::FindStrayBackslash(value) != std::string_view::npos)
        Warning(entry.Line, "the value of " + Quoted(entry.Key) + " holds a backslash that starts no escape (\\n, \\t, "
                                "\\~, \\\\): it stays as written");
    } else {
      const std::string escapes = "[Language] " + std::string(VadiLanguage::TLanguageFileWords::EscapesKey) + "=" +
                                  std::string(VadiLanguage::TLanguageFileWords::BackslashEscapes);
      if (value.find("\\n") != std::string_view::npos)
        Warning(entry.Line, "the value of " + Quoted(entry.Key) + " holds \\n, which is written as it stands: a line "
                                "break needs " + escapes);
      if (value.find("\\t") != std::string_view::npos)
        Warning(entry.Line, "the value of " + Quoted(entry.Key) + " holds \\t, which is written as it stands: a tab is "
                                "'~' here, or \\t with " + escapes);
    }
  }

  // A component's name is what every path of a file reaches it by: a file that changes it leaves
  // the component out of reach of the next switch of language, this file's own entries after it
  // and every other file's alike.
  void CheckRename(const TIniDocument::TEntry& entry) {
    const size_t dot = entry.Key.rfind('.');
    if (dot == std::string_view::npos) return;
    const std::string_view property = VadiLanguage::TrimView(entry.Key.substr(dot + 1));
    if (VadiLanguage::SameText(property, "Name") || VadiLanguage::SameText(property, "objectName"))
      Warning(entry.Line, Quoted(entry.Key) + " sets a component's Name: the paths of a later switch of language (this "
                              "file's and every other's) then miss the component");
  }

  // A translation that drops the '&' of its designed text leaves its control without the key that
  // reaches it from the keyboard.
  void CheckAccelerator(const TIniDocument::TEntry& entry, std::string_view designed, std::string_view translation) {
    const std::optional<VadiLanguage::TAccelerator> key = VadiLanguage::AcceleratorOf(designed);
    if (key && !VadiLanguage::AcceleratorOf(translation))
      Warning(entry.Line, Quoted(entry.Key) + " drops the '&' of the designed text " + Quoted(designed) +
                              ": the translation has no accelerator (Alt+" + key->Written + " in the designed text)");
  }

  // The template's entry of a key of [Translations]; null without a template or when it lacks it.
  const TIniDocument::TEntry* DesignedEntry(std::string_view key) const {
    if (FContext.Template == nullptr) return nullptr;
    const TIniDocument::TSection* designed = FContext.Template->FindSection(TVadiLanguage::TranslationsSection);
    return designed == nullptr ? nullptr : designed->Find(key);
  }

  // Whether the template's designed text of a key of [Translations] holds '~' as well: a tab of
  // the designed text, which extract writes so.
  bool DesignedWithTab(std::string_view key) const {
    const TIniDocument::TEntry* entry = DesignedEntry(key);
    return entry != nullptr &&
           VadiLanguage::FindTabTilde(entry->Value, VadiLanguage::EscapesOf(*FContext.Template)) != std::string_view::npos;
  }

  void CheckLanguage(const TIniDocument::TSection& section) {
    for (const TIniDocument::TEntry& entry : section.Entries) {
      const std::string_view value = TIniDocument::WithoutOuterQuotes(entry.Value);
      if (VadiLanguage::SameText(entry.Key, TVadiLanguage::LanguageCodeKey)) {
        // An empty Code names no language, which reads by English rules.
        if (const std::optional<std::string> tag = VadiLanguage::TagOfGettextLocale(value)) {
          const bool known = VadiLanguage::TPluralRules(value).Known();
          Warning(entry.Line, "the language code " + Quoted(value) + " is gettext's form, not a BCP 47 tag" +
                                  (known ? "" : ", so there are no plural rules for it and every count reads the [other] form") +
                                  ": write Code=" + *tag);
        } else if (!value.empty() && !VadiLanguage::TPluralRules(value).Known())
          Warning(entry.Line, "unknown language code " + Quoted(value) +
                                  ": there are no plural rules for it, so every count reads the [other] form");
      } else if (VadiLanguage::SameText(entry.Key, TVadiLanguage::LanguageDirectionKey)) {
        if (!value.empty() && !VadiLanguage::SameText(value, VadiLanguage::TLanguageFileWords::RightToLeft) &&
            !VadiLanguage::SameText(value, VadiLanguage::TLanguageFileWords::LeftToRight))
          Warning(entry.Line, "unknown Direction " + Quoted(value) + " (RightToLeft or LeftToRight): ignored");
      } else if (VadiLanguage::SameText(entry.Key, VadiLanguage::TLanguageFileWords::EscapesKey)) {
        if (!VadiLanguage::SameText(value, VadiLanguage::TLanguageFileWords::BackslashEscapes))
          Warning(entry.Line, "unknown Escapes " + Quoted(value) + " (Backslash): ignored, every backslash is read as "
                              "itself");
      } else if (!VadiLanguage::SameText(entry.Key, TVadiLanguage::LanguageNameKey)) {
        Warning(entry.Line, "unknown key " + Quoted(entry.Key) + " in [Language], which has Code, Name, Direction and "
                            "Escapes");
      }
    }
  }

  // Each translation made from another designed text than the template's: marked for review, or
  // with a record of a text other than today's.
  void CheckRecords() {
    const TFileNotes notes(FDocument.Text());
    if (notes.Blocks().empty()) return;
    for (const std::string_view name : {TVadiLanguage::TranslationsSection, TVadiLanguage::CustomSection}) {
      const TIniDocument::TSection* section = FDocument.FindSection(name);
      const TIniDocument::TSection* designed = FContext.Template->FindSection(name);
      if (section == nullptr || designed == nullptr) continue;
      for (uint32_t i = 0; i < section->Entries.size(); ++i) {
        const TIniDocument::TEntry& entry = section->Entries[i];
        const TFileNotes::TBlock* block = notes.Above(entry.Line);
        const TIniDocument::TEntry* key = block == nullptr || entry.First != i ? nullptr : designed->Find(entry.Key);
        if (key == nullptr || TIniDocument::WithoutOuterQuotes(entry.Value).empty()) continue;
        const std::string_view text = TIniDocument::WithoutOuterQuotes(key->Value);
        const TEntryNotes& note = block->Notes;
        if (note.Review)
          Warning(entry.Line, Quoted(entry.Key) + " is marked for review: its translation was made from " +
                                  (note.Review->empty() ? std::string("a designed text not known") : Quoted(*note.Review)) +
                                  ", the designed text is " + Quoted(text) + "; remove the '" + std::string(ReviewMark) +
                                  "' line once the translation says the same");
        else if (note.Record && *note.Record != text)
          Warning(entry.Line, Quoted(entry.Key) + ": the designed text changed from " + Quoted(*note.Record) + " to " +
                                  Quoted(text) + " since the translation was made (lngtool update marks it for review)");
      }
    }
  }

  // Whether the template knows key of section; a key Ident[category] of [Custom] is known when the
  // template has Ident or any form of it.
  bool TemplateHas(std::string_view section, std::string_view key) const {
    const TIniDocument::TSection* known = FContext.Template->FindSection(section);
    if (known == nullptr) return false;
    if (known->Find(key) != nullptr) return true;
    const std::optional<TPluralKey> plural = SplitPluralKey(key);
    if (!VadiLanguage::SameText(section, TVadiLanguage::CustomSection) || !plural) return false;
    if (known->Find(plural->Ident) != nullptr) return true;
    for (const std::string& category : VadiLanguage::TPluralRules::AllCategories())
      if (known->Find(PluralKey(plural->Ident, category)) != nullptr) return true;
    return false;
  }

  void CheckObsolete(const TIniDocument::TSection& section, std::string_view name) {
    const bool custom = name == TVadiLanguage::CustomSection;
    const TListedProperties listed(name, FContext.Template->FindSection(name));
    const std::vector<TIniDocument::TEntry>& entries = section.Entries;
    for (uint32_t i = 0; i < entries.size(); ++i) {
      const TIniDocument::TEntry& entry = entries[i];
      if (entry.First != i || TemplateHas(name, entry.Key) || !listed.Lists(entry.Key)) continue;
      if (custom) {
        Warning(entry.Line, Quoted(entry.Key) + " is not in the template: the program never asks for it");
      } else if (!FormsKnown() || TIniDocument::WithoutOuterQuotes(entry.Value).empty()) {
        Warning(entry.Line, Quoted(entry.Key) + " is not in the template: obsolete, unless it applies to the forms "
                            "(--forms or --ui tells)");
      } else if (std::binary_search(FApplied.begin(), FApplied.end(), entry.Line)) {
        FFindings.Note(FFile, entry.Line, Quoted(entry.Key) + " is not in the template but applies to the forms: "
                                          "lngtool update keeps it where it is");
      } else {
        Warning(entry.Line, Quoted(entry.Key) + " is not in the template and reaches nothing in the forms: obsolete");
      }
    }
  }

  // Every entry written into the forms, as ApplyLanguageFile writes it, each error caught in turn.
  void ApplyTranslations(const TIniDocument::TSection& section) {
    // The application's update around the entries, as the translator has it.
    const VadiLanguage::TApplicationUpdate update;
    VadiLanguage::TEntryPathWalker walker(*VadiLanguage::Application);
    TIniDocument::VisitValues(section, [&](std::string_view key, std::string_view value, const TIniDocument::TEntry& entry) {
      if (StartsWithPath(key, FRunTimePaths)) return;
      const VadiLanguage::TEntryTarget target = walker.Resolve(key);
      if (target.Component == nullptr) {
        Error(entry.Line, MissingComponent(key, target));
        return;
      }
      const VadiLanguage::TPropInfo* prop = target.Component->ClassType().FindProperty(target.PropertyName);
      if (std::string refused = RefusedProperty(key, target, prop); !refused.empty()) {
        Error(entry.Line, std::move(refused));
        return;
      }
      TVadiLanguage& translator = *FContext.Translator;
      std::string bytes(value);
      DecodeValue(bytes, TValueSection::Translations, FEscapes);
      const std::optional<TEntryVerdict> verdict = PolicyVerdict(key, translator.Policy(), [&](const TEntryPolicy& policy) {
        return translator.JudgeEntry(policy, *target.Component, *prop, bytes);
      });
      if (verdict) Add(entry.Line, *verdict);
      // The translator skips what its policy refuses.
      if (verdict && verdict->Severity == TFinding::TSeverity::Error) return;
      const bool text = prop->PropType->Kind == VadiLanguage::TTypeKind::String;
      // Without a template the form's own value, before the file changes it, is the designed text.
      const std::string designed = text && FContext.Template == nullptr ? VadiLanguage::GetStrProp(*target.Component, *prop) : "";
      try {
        translator.ApplyEntry(target, std::string(value), FEscapes);
        FApplied.push_back(entry.Line);
      } catch (const std::exception& error) {
        Error(entry.Line, std::string(key) + ": " + VadiLanguage::ExceptionMessage(error));
        return;
      }
      CheckRename(entry);
      if (!text) return;
      if (FContext.Template == nullptr) CheckAccelerator(entry, designed, value);
      if (VadiLanguage::SameText(target.PropertyName, "Caption")) FCaptionLines[target.Component] = entry.Line;
    });
    CheckAcceleratorGroups();
  }

  // The captions of the components each form owns, grouped by the component they are placed on:
  // a menu's items, a tool bar's buttons, the form's own controls. Each group shares the keys of
  // the keyboard, so two of its captions with one accelerator are a slip.
  void CheckAcceleratorGroups() {
    for (const TComponent* form : VadiLanguage::Application->ComponentList()) {
      std::map<const TComponent*, std::vector<VadiLanguage::TCaptionOfGroup>> groups;
      std::vector<const TComponent*> order;
      for (const TComponent* component : form->ComponentList()) {
        const VadiLanguage::TPropInfo* caption = component->ClassType().FindProperty("Caption");
        if (caption == nullptr || caption->PropType->Kind != VadiLanguage::TTypeKind::String) continue;
        const TComponent* parent = component->GetParentComponent();
        if (parent == nullptr) continue;
        const auto line = FCaptionLines.find(component);
        auto [group, added] = groups.try_emplace(parent);
        if (added) order.push_back(parent);
        group->second.push_back({VadiLanguage::ComponentPath(*component), VadiLanguage::GetStrProp(*component, *caption),
                                 line == FCaptionLines.end() ? 0 : line->second});
      }
      for (const TComponent* parent : order)
        for (auto& [line, message] : VadiLanguage::AcceleratorClashes(groups[parent])) Warning(line, std::move(message));
    }
  }

  // Every entry handed to the applier in the order the translator applies them.
  void ApplyEach(const TIniDocument::TSection& section) {
    TIniDocument::VisitValues(section, [&](std::string_view key, std::string_view value, const TIniDocument::TEntry& entry) {
      if (StartsWithPath(key, FRunTimePaths)) return;
      bool written = true;
      for (const TEntryVerdict& verdict : FContext.Applier->Apply(key, value, FEscapes)) {
        Add(entry.Line, verdict);
        written = written && verdict.Severity != TFinding::TSeverity::Error;
      }
      if (!written) return;
      FApplied.push_back(entry.Line);
      CheckRename(entry);
    });
  }

  // The template's text that a translation of key must keep the placeholders of; null when none.
  const TIniDocument::TEntry* ReferenceText(std::string_view key) const {
    if (FContext.Template == nullptr) return nullptr;
    const TIniDocument::TSection* custom = FContext.Template->FindSection(TVadiLanguage::CustomSection);
    if (custom == nullptr) return nullptr;
    if (const TIniDocument::TEntry* same = custom->Find(key)) return same;
    const std::optional<TPluralKey> plural = SplitPluralKey(key);
    if (!plural) return nullptr;
    if (const TIniDocument::TEntry* other = custom->Find(PluralKey(plural->Ident, OtherCategory))) return other;
    return custom->Find(plural->Ident);
  }

  // The placeholders of a text that is a valid message; nothing when it is none.
  static std::optional<std::vector<size_t>> PlaceholdersOf(std::string_view text) {
    try {
      return VadiLanguage::MessageArguments(text);
    } catch (const VadiLanguage::EMessageFormatError&) {
      return std::nullopt;
    }
  }

  // The placeholders each plural text of a section has, by Ident (lowered): the file's own
  // forms, or the template's designed texts of them, valid messages only.
  static std::map<std::string, std::vector<std::vector<size_t>>> PluralPlaceholders(const TIniDocument::TSection& section) {
    std::map<std::string, std::vector<std::vector<size_t>>> forms;
    VisitKeys(section, [&](const TIniDocument::TEntry& entry) {
      const std::optional<TPluralKey> plural = SplitPluralKey(entry.Key);
      const std::string_view text = TIniDocument::WithoutOuterQuotes(entry.Value);
      if (!plural || text.empty()) return;
      if (std::optional<std::vector<size_t>> used = PlaceholdersOf(text)) forms[Lowered(plural->Ident)].push_back(std::move(*used));
    });
    return forms;
  }

  // A plural text's placeholders against those the call gives: the count as {0}, and what the
  // template's texts of the key have (an error beyond them, since the program then cannot format
  // it), or, where the template has no text of it, what the file's other forms of the key have
  // (a warning: the call may give more than any form shows). True when it said so.
  bool CheckPluralPlaceholders(const TIniDocument::TEntry& entry, const TPluralKey& plural, const std::vector<size_t>& used,
                               const std::map<std::string, std::vector<std::vector<size_t>>>& fileForms,
                               const std::map<std::string, std::vector<std::vector<size_t>>>& designedForms) {
    const std::string ident = Lowered(plural.Ident);
    const auto designed = designedForms.find(ident);
    const bool fromTemplate = designed != designedForms.end();
    std::vector<size_t> given{0};
    size_t others = 0;
    if (fromTemplate) {
      for (const std::vector<size_t>& form : designed->second) given.insert(given.end(), form.begin(), form.end());
    } else if (const auto file = fileForms.find(ident); file != fileForms.end()) {
      // Its own placeholders once: the others are the forms that are not this one.
      bool skipped = false;
      for (const std::vector<size_t>& form : file->second) {
        if (!skipped && form == used) {
          skipped = true;
          continue;
        }
        ++others;
        given.insert(given.end(), form.begin(), form.end());
      }
    }
    if (!fromTemplate && others == 0) return false;  // nothing to hold it to: the call may give more than the count
    std::sort(given.begin(), given.end());
    given.erase(std::unique(given.begin(), given.end()), given.end());
    std::vector<size_t> extra;
    std::set_difference(used.begin(), used.end(), given.begin(), given.end(), std::back_inserter(extra));
    if (extra.empty()) return false;
    const std::string message = Quoted(entry.Key) + " has " + PlaceholderList(extra) + ", which the call does not give: it gives " +
                                PlaceholderList(given) + " (the count is {0}" +
                                (fromTemplate ? ", the rest as the template's texts of " + Quoted(plural.Ident) + " have them)"
                                              : ", the rest as the other forms of " + Quoted(plural.Ident) + " have them)");
    if (fromTemplate) Error(entry.Line, message);
    else Warning(entry.Line, message);
    return true;
  }

  void CheckMessages(const TIniDocument::TSection& section) {
    const std::map<std::string, std::vector<std::vector<size_t>>> fileForms = PluralPlaceholders(section);
    std::map<std::string, std::vector<std::vector<size_t>>> designedForms;
    if (FContext.Template != nullptr)
      if (const TIniDocument::TSection* custom = FContext.Template->FindSection(TVadiLanguage::CustomSection))
        designedForms = PluralPlaceholders(*custom);
    const std::vector<TIniDocument::TEntry>& entries = section.Entries;
    for (uint32_t i = 0; i < entries.size(); ++i) {
      const TIniDocument::TEntry& entry = entries[i];
      const std::string_view text = TIniDocument::WithoutOuterQuotes(entry.Value);
      if (entry.First != i || text.empty()) continue;
      const TIniDocument::TEntry* reference = ReferenceText(entry.Key);
      std::vector<size_t> used;
      try {
        used = VadiLanguage::MessageArguments(text);
      } catch (const VadiLanguage::EMessageFormatError& error) {
        // Without a template, a text with a brace may be one the program reads without formatting;
        // but a width or precision beyond the limit is a message's, and one that would be refused.
        const bool tooWide = dynamic_cast<const VadiLanguage::EMessageWidthError*>(&error) != nullptr;
        if (reference != nullptr) {
          Error(entry.Line, Quoted(entry.Key) + ": not a valid message, so the program shows its default: " +
                                error.Message());
        } else if (tooWide) {
          Error(entry.Line, Quoted(entry.Key) + ": not a valid message, should the program format it: " + error.Message());
        } else if (text.find_first_of("{}") != std::string_view::npos) {
          Warning(entry.Line, Quoted(entry.Key) + ": not a valid message, should the program format it: " +
                                  error.Message());
        }
        continue;
      }
      const std::optional<TPluralKey> plural = SplitPluralKey(entry.Key);
      if (plural && CheckPluralPlaceholders(entry, *plural, used, fileForms, designedForms)) continue;
      // A template's empty text (a default that is no literal) has nothing to compare with.
      if (reference == nullptr || TIniDocument::WithoutOuterQuotes(reference->Value).empty()) continue;
      std::vector<size_t> expected;
      try {
        expected = VadiLanguage::MessageArguments(TIniDocument::WithoutOuterQuotes(reference->Value));
      } catch (const VadiLanguage::EMessageFormatError&) {
        continue;  // the template's own text is no message: nothing to compare with
      }
      if (used == expected) continue;
      std::vector<size_t> extra;
      std::set_difference(used.begin(), used.end(), expected.begin(), expected.end(), std::back_inserter(extra));
      // What a plural text has beyond the call's is said above; the count is always given.
      if (plural) {
        if (!std::includes(used.begin(), used.end(), expected.begin(), expected.end()))
          // A form for one thing may spell the count out ("one file") and leave {0} away.
          Warning(entry.Line, Quoted(entry.Key) + " has the placeholders " + PlaceholderList(used) + ", the template's text " +
                                  PlaceholderList(expected));
        continue;
      }
      Error(entry.Line, Quoted(entry.Key) + " has the placeholders " + PlaceholderList(used) + ", the template's text " +
                            PlaceholderList(expected));
    }
  }

  void CheckPlurals(const TIniDocument::TSection& section) {
    // The rules the translator chooses forms by: the file's language, English when it names none.
    const std::string tag(VadiLanguage::TLanguageTexts::PluralLanguage(FDocument));
    struct TGroup {
      std::string_view Ident;
      uint32_t Line;
      std::vector<std::string_view> Categories;
    };
    std::map<std::string, TGroup> groups;
    std::unique_ptr<VadiLanguage::TPluralRules> rules;
    const std::vector<TIniDocument::TEntry>& entries = section.Entries;
    for (uint32_t i = 0; i < entries.size(); ++i) {
      const TIniDocument::TEntry& entry = entries[i];
      const std::optional<TPluralKey> plural = SplitPluralKey(entry.Key);
      if (entry.First != i || !plural) continue;
      if (rules == nullptr) rules = std::make_unique<VadiLanguage::TPluralRules>(tag);
      auto [group, added] = groups.try_emplace(Lowered(plural->Ident), TGroup{plural->Ident, entry.Line, {}});
      group->second.Categories.push_back(plural->Category);
      if (!IsPluralCategory(plural->Category))
        Warning(entry.Line, Quoted(entry.Key) + ": " + Quoted(plural->Category) +
                                " is no plural category (zero, one, two, few, many, other): never read");
      else if (!HasCategory(rules->Categories(), plural->Category))
        Warning(entry.Line, Quoted(entry.Key) + ": the language " + Quoted(tag) + " has no plural category " +
                                Quoted(plural->Category) + ": never read");
    }
    for (const auto& [lowered, group] : groups) {
      std::vector<std::string> lacking;
      for (const std::string& category : rules->Categories())
        if (std::none_of(group.Categories.begin(), group.Categories.end(),
                         [&](std::string_view have) { return VadiLanguage::SameText(have, category); }))
          lacking.push_back(category);
      if (lacking.empty()) continue;
      std::string names;
      for (const std::string& category : lacking) names += (names.empty() ? "[" : ", [") + category + "]";
      const std::string fallback = section.Find(PluralKey(group.Ident, OtherCategory)) != nullptr ? "[other]"
                                   : section.Find(group.Ident) != nullptr ? std::string(group.Ident)
                                                                          : "the program's default";
      Warning(group.Line, Quoted(group.Ident) + " lacks " + names + ", which the language " + Quoted(tag) +
                              " needs; counts of " + (lacking.size() == 1 ? "that form" : "those forms") + " read " +
                              fallback);
    }
  }

  const std::string& FFile;
  const TIniDocument& FDocument;
  const TCheckContext& FContext;
  TFindings& FFindings;
  VadiLanguage::TValueEscapes FEscapes = VadiLanguage::TValueEscapes::None;
  // The paths that exist only while the program runs, which the forms here do not have.
  std::vector<std::string_view> FRunTimePaths;
  std::vector<uint32_t> FApplied;  // lines of [Translations] the forms took, in order
  std::map<const TComponent*, uint32_t> FCaptionLines;  // the line of the entry that set each caption
};

}  // namespace

std::string PermittedMessage(std::string_view key, const TEntryRefusal& refusal, const TEntryPolicy& careful) {
  return std::string(key) + ": " + refusal.Reason + "; written, since the translator's policy allows any property, " +
         "but the policy '" + std::string(careful.Name()) + "' would refuse it";
}

void CheckLanguageFile(const std::string& fileName, const TIniDocument& document, const TCheckContext& context,
                       TFindings& findings) {
  const size_t first = findings.All().size();
  TFileCheck(fileName, document, context, findings).Run();
  findings.SortFrom(first);
}

std::unique_ptr<TIniDocument> ReadFileToCheck(const std::string& fileName, TFindings& findings) {
  TTextFile file = ReadDecodedFile(fileName);
  if (file.Fault) findings.Error(fileName, static_cast<uint32_t>(file.Fault->Line), file.Fault->Message);
  return std::make_unique<TIniDocument>(std::move(file.Text));
}

void CheckLanguageFile(const std::string& fileName, const TCheckContext& context, TFindings& findings) {
  std::unique_ptr<TIniDocument> document;
  try {
    document = ReadFileToCheck(fileName, findings);
  } catch (const EFileError& error) {
    findings.Add(error);
    return;
  }
  CheckLanguageFile(fileName, *document, context, findings);
}

TFindings CheckLanguageFile(const TVadiLanguage& translator, const std::string& fileName) {
  // Its own translator, that keeps what it writes to put it back.
  TVadiLanguage writer(nullptr);
  writer.SetStringsSeparator(translator.StringsSeparator());
  writer.SetPropertyPolicy(translator.PropertyPolicy());
  for (const TEntryPolicy::TAllowed& allowed : translator.Policy().AllowedProperties())
    writer.AllowProperty(allowed.ClassName, allowed.PropertyName);
  writer.SetRestoreDesigned(true);
  TFindings findings;
  CheckLanguageFile(fileName, TCheckContext{.Translator = &writer, .RunningProgram = true}, findings);
  // A file with no entries writes back every value kept.
  writer.ApplyLanguageFile(std::string());
  return findings;
}

}  // namespace VadiLanguage
