/*
 * Records what a property held, under the pair of component and property, as a variant whose
 * alternative follows the property's kind, and later writes that alternative back through the
 * setter for it. Keep fills the map, Forget and Erase take values out, and Text and DesignedText
 * turn them into strings. The map itself has no order, so each kept value carries a number from a
 * growing counter, by which Values sorts. Keys and references are bare pointers: a value left
 * behind by a freed component would be found again for a new one at the same address.
 */
#include "vadilanguage/translator/DesignedValues.h"

#include <algorithm>
#include <functional>

#include "vadilanguage/core/Component.h"
#include "vadilanguage/core/PropertyText.h"
#include "vadilanguage/core/Strings.h"
#include "vadilanguage/core/TypeInfo.h"

namespace VadiLanguage {

namespace {

bool HoldsLines(const TPropInfo& prop) {
  const TTypeInfo& type = *prop.PropType;
  return type.Kind == TTypeKind::Class && type.ClassType != nullptr &&
         type.ClassType->InheritsFrom(TStrings::StaticClass());
}

// An object that is null or no TStrings fails the cast and gives an empty list, the same as a list
// without lines.
std::vector<std::string> LinesOf(const TComponent& component, const TPropInfo& prop) {
  std::vector<std::string> lines;
  if (const auto* strings = dynamic_cast<const TStrings*>(GetObjectProp(component, prop)))
    for (int i = 0; i < strings->Count(); ++i) lines.push_back(strings->Strings(i));
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, const std::string& separator) {
  // An empty separator falls back to a line break, so lines never run together: "a" and "b" give
  // "a|b" with "|", and "a\r\nb" with none.
  const std::string joint = separator.empty() ? std::string("\r\n") : separator;
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? joint : std::string()) + lines[i];
  return text;
}

}  // namespace

size_t TDesignedValues::TKeyHash::operator()(const std::pair<const TComponent*, const TPropInfo*>& key) const {
  return std::hash<const void*>()(key.first) * 31 + std::hash<const void*>()(key.second);
}

bool TDesignedValues::Keep(TComponent& component, const TPropInfo& prop) {
  // The first value wins. By a second call the property may already hold a translation, which
  // would otherwise replace the designed value.
  if (Contains(&component, &prop)) return false;
  TValue value;
  switch (prop.PropType->Kind) {
    case TTypeKind::String: value = GetStrProp(component, prop); break;
    case TTypeKind::Integer:
    case TTypeKind::Enumeration:
    case TTypeKind::Set:
    case TTypeKind::Char: value = GetOrdProp(component, prop); break;
    case TTypeKind::Float: value = GetFloatProp(component, prop); break;
    case TTypeKind::Class:
      // References are tested before lists. A null reference is kept too, as a null TComponent*,
      // so that writing back clears the property again.
      if (IsComponentReference(prop)) {
        value = dynamic_cast<TComponent*>(GetObjectProp(component, prop));
      } else if (HoldsLines(prop)) {
        value = LinesOf(component, prop);
      } else {
        return false;  // an object of its own that takes no lines: nothing a file can write into it
      }
      break;
    case TTypeKind::Method: return false;
  }
  // The counter moves only when something is kept and is never reset, so a value erased and kept
  // anew sorts after those kept in between.
  FKept.emplace(std::make_pair(&component, &prop), TKept{&component, &prop, std::move(value), FNextOrder++});
  return true;
}

bool TDesignedValues::Contains(const TComponent* component, const TPropInfo* prop) const {
  return FKept.contains({component, prop});
}

const TDesignedValues::TKept* TDesignedValues::Find(const TComponent* component, const TPropInfo* prop) const {
  const auto found = FKept.find({component, prop});
  return found == FKept.end() ? nullptr : &found->second;
}

void TDesignedValues::Forget(const TComponent* component) {
  // The whole map is searched, not just the component's own keys, because a reference to it may be
  // kept under another component. get_if gives null for values that are no reference.
  std::erase_if(FKept, [component](const auto& item) {
    const TKept& kept = item.second;
    const auto* reference = std::get_if<TComponent*>(&kept.Value);
    return kept.Component == component || (reference != nullptr && *reference == component);
  });
}

void TDesignedValues::Erase(const TComponent* component, const TPropInfo* prop) { FKept.erase({component, prop}); }

std::vector<TDesignedValues::TKept> TDesignedValues::Values() const {
  // The result holds copies, so a caller can write back and erase from the map while going through
  // it.
  std::vector<TKept> values;
  values.reserve(FKept.size());
  for (const auto& item : FKept) values.push_back(item.second);
  std::sort(values.begin(), values.end(), [](const TKept& a, const TKept& b) { return a.Order < b.Order; });
  return values;
}

void TDesignedValues::WriteBack(const TKept& kept) {
  TComponent& component = *kept.Component;
  const TPropInfo& prop = *kept.Prop;
  std::visit(
      [&](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::string>) SetStrProp(component, prop, value);
        else if constexpr (std::is_same_v<T, int64_t>) SetOrdProp(component, prop, value);
        else if constexpr (std::is_same_v<T, double>) SetFloatProp(component, prop, value);
        else if constexpr (std::is_same_v<T, TComponent*>) SetObjectProp(component, prop, value);
        else {
          // Only the vector of lines is left for this branch. The list lives until the branch
          // ends, so the property's setter has to copy the lines and must not hold on to the
          // pointer.
          TStringList lines;
          lines.AddLines(value);
          SetObjectProp(component, prop, &lines);
        }
      },
      kept.Value);
}

std::string TDesignedValues::Text(const TKept& kept, const std::string& separator) {
  if (const auto* lines = std::get_if<std::vector<std::string>>(&kept.Value)) return JoinLines(*lines, separator);
  if (const auto* text = std::get_if<std::string>(&kept.Value)) return *text;
  if (const auto* reference = std::get_if<TComponent*>(&kept.Value))
    return *reference == nullptr ? std::string() : (*reference)->Name();
  if (const auto* number = std::get_if<double>(&kept.Value)) return FloatText(*number);
  // The four other alternatives have returned by now, so the value is an int64_t; the property's
  // type is needed to spell it.
  return OrdinalText(*kept.Prop->PropType, std::get<int64_t>(kept.Value));
}

std::string TDesignedValues::DesignedText(const TComponent& component, const TPropInfo& prop,
                                          const std::string& separator) const {
  // The kept value comes first, since the property itself may show a translation by now.
  if (const TKept* kept = Find(&component, &prop)) return Text(*kept, separator);
  if (prop.PropType->Kind == TTypeKind::String) return GetStrProp(component, prop);
  if (HoldsLines(prop)) return JoinLines(LinesOf(component, prop), separator);
  return {};
}

}  // namespace VadiLanguage
