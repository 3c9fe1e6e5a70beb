#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/translator/TextMarkup.h"

namespace VadiLanguage {

// Which properties the language files a program applies may write. Files are often written outside
// the team and downloaded as packs: a careful policy lets them change what a program says, and how
// it says it, but not what it does.
enum TPropertyPolicy : uint8_t {
  ppAnyProperty,           // every writable published property, as the translator's contract has it
  ppTextsAndPresentation,  // texts (no markup or link their designed text lacks) and their presentation
  ppTexts,                 // texts alone, likewise
};
inline constexpr std::string_view PropertyPolicyNames[] = {"ppAnyProperty", "ppTextsAndPresentation", "ppTexts"};
inline constexpr TTypeInfo TypeInfoTPropertyPolicy{.Kind = TTypeKind::Enumeration,
                                                   .Name = "TPropertyPolicy",
                                                   .OrdType = TOrdType::UByte,
                                                   .ValueNames = PropertyPolicyNames};

// The category's name in messages and in lngtool's JSON: text, presentation, behaviour.
std::string_view CategoryName(TPropertyCategory category);

// Why a policy refuses an entry.
struct TEntryRefusal {
  TPropertyCategory Category;
  std::string Property;  // as the class spells it
  std::string Reason;    // without the entry's path: "'checked' of QCheckBox is state or behaviour"
};

// A policy as both translators apply it: a level, and the properties a program allows beyond it.
class TEntryPolicy {
 public:
  struct TAllowed {
    std::string ClassName;
    std::string PropertyName;
  };

  explicit TEntryPolicy(TPropertyPolicy level = ppAnyProperty) : FLevel(level) {}

  TPropertyPolicy Level() const { return FLevel; }
  void SetLevel(TPropertyPolicy level) { FLevel = level; }
  bool AllowsEverything() const { return FLevel == ppAnyProperty; }
  bool Allows(TPropertyCategory category) const {
    return FLevel == ppAnyProperty || category == pcText || (category == pcPresentation && FLevel == ppTextsAndPresentation);
  }
  // As messages name it: "any property", "texts and presentation", "texts".
  std::string_view Name() const;

  // Lets files write propertyName (in any ASCII letter case) of className and of the classes
  // derived from it, whatever its category and value.
  void AllowProperty(std::string_view className, std::string_view propertyName);
  const std::vector<TAllowed>& AllowedProperties() const { return FAllowed; }

  // True when the policy lets any value of category through, or this one, which holds no markup:
  // what nearly every entry of nearly every file is, told without looking at the object.
  bool Passes(TPropertyCategory category, std::string_view value) const {
    return AllowsEverything() || (Allows(category) && (category != pcText || !MayHoldMarkup(value)));
  }

  // Whether the policy refuses value, the bytes of an entry (its '~' already tabs), for a property
  // of category named property of an object of className. isA(name) tells whether the object is of
  // the class name or of one derived from it; designed() gives the text the property was designed
  // with, asked for only when the value may hold markup.
  template <class TIsA, class TDesigned>
  std::optional<TEntryRefusal> Judge(TPropertyCategory category, std::string_view className, std::string_view property,
                                     std::string_view value, TIsA&& isA, TDesigned&& designed) const {
    if (Passes(category, value)) return std::nullopt;
    const bool allowed = Allows(category);
    for (const TAllowed& extra : FAllowed)
      if (SameText(extra.PropertyName, property) && isA(std::string_view(extra.ClassName))) return std::nullopt;
    if (!allowed) return TEntryRefusal{category, std::string(property), CategoryReason(category, className, property)};
    std::string problem = MarkupProblem(value, designed());
    if (problem.empty()) return std::nullopt;
    return TEntryRefusal{category, std::string(property), std::move(problem)};
  }

  // What a translator reports of an entry it refuses: "Login.deleteAfter.checked: 'checked' of
  // QCheckBox is state or behaviour: what the program does, not what it says; the policy 'texts
  // and presentation' refuses it".
  std::string Message(std::string_view key, const TEntryRefusal& refusal) const;

 private:
  static std::string CategoryReason(TPropertyCategory category, std::string_view className, std::string_view property);

  TPropertyPolicy FLevel;
  std::vector<TAllowed> FAllowed;
};

}  // namespace VadiLanguage
