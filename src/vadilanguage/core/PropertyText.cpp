/*
 * Converts property values to and from text, guided by the property's type information. ValueText
 * reads a property and formats it by kind; in the other direction ValueFromText parses a text into
 * a TTextValue, and WriteValue stores that through the setter that fits the alternative it holds.
 * Text that does not fit its type raises EConvertError, while a kind that has no conversion raises
 * EPropertyError.
 */
#include "vadilanguage/core/PropertyText.h"

#include <locale.h>
#include <stdlib.h>

#include <charconv>
#include <cmath>
#include <string>

#include "vadilanguage/core/Component.h"
#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/SysUtils.h"

namespace VadiLanguage {

namespace {

[[noreturn]] void RaiseInvalidValue(std::string_view text, const TTypeInfo& type) {
  throw EConvertError("'" + std::string(text) + "' is not a valid " + std::string(type.Name) + " value");
}

// The position in ValueNames is the ordinal of an enumeration value and the bit number of a set
// element; -1 when no name matches.
int FindValueName(const TTypeInfo& type, std::string_view name) {
  for (size_t i = 0; i < type.ValueNames.size(); ++i)
    if (SameText(type.ValueNames[i], name)) return static_cast<int>(i);
  return -1;
}

}  // namespace

int64_t EnumValueFromText(const TTypeInfo& type, std::string_view text) {
  const int ordinal = FindValueName(type, text);
  if (ordinal < 0) RaiseInvalidValue(text, type);
  return ordinal;
}

// For value names Red, Green, Blue the text "[Red, Blue]" gives bits 0 and 2, so 5. Blanks around
// the brackets and the elements are ignored, a repeated element changes nothing, and "[]" is the
// empty set.
uint32_t SetValueFromText(const TTypeInfo& type, std::string_view text) {
  const std::string_view inner = TrimView(text);
  // The size test comes first: it keeps front and back off an empty text, and refuses a lone
  // bracket.
  if (inner.size() < 2 || inner.front() != '[' || inner.back() != ']') RaiseInvalidValue(text, type);
  std::string_view rest = inner.substr(1, inner.size() - 2);
  uint32_t bits = 0;
  if (TrimView(rest).empty()) return bits;
  while (true) {
    const size_t comma = rest.find(',');
    const int element = FindValueName(type, TrimView(rest.substr(0, comma)));
    // A 32-bit mask has no place for element 32 or later, and a shift that far would be undefined.
    if (element < 0 || element >= 32) RaiseInvalidValue(text, type);
    bits |= uint32_t{1} << element;
    if (comma == std::string_view::npos) return bits;
    rest.remove_prefix(comma + 1);
  }
}

double FloatFromText(const TTypeInfo& type, std::string_view text) {
  // from_chars takes no '+' and does take "inf" and "nan": allow the one, refuse the others.
  std::string_view number = text;
  // Only one sign may stand in front: after a '+' the next character has to be a digit or a point,
  // so "+-5" is refused.
  const bool plus = !number.empty() && number.front() == '+';
  if (plus) number.remove_prefix(1);
  const size_t sign = !plus && !number.empty() && number.front() == '-' ? 1 : 0;
  const bool startsWithDigit =
      number.size() > sign && ((number[sign] >= '0' && number[sign] <= '9') || number[sign] == '.');
  double value = 0;
  if (startsWithDigit) {
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The whole text has to be used up, so "1.5x" is refused although its start is a number.
    if (error == std::errc() && end == number.data() + number.size() && std::isfinite(value)) return value;
    // from_chars also refuses a number too small to be told from zero, which reads as zero:
    // strtod_l gives that, in the C locale whatever the program's; a number too large stays refused.
    if (error == std::errc::result_out_of_range && end == number.data() + number.size()) {
      static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
      if (cLocale != locale_t{}) {
        // The copy is there for the terminating null, which a string_view does not promise.
        // "1e-400" comes back as 0, while "1e400" comes back infinite and fails the test below.
        value = strtod_l(std::string(number).c_str(), nullptr, cLocale);
        if (std::isfinite(value)) return value;
      }
    }
  }
  RaiseInvalidValue(text, type);
}

char CharFromText(const TTypeInfo& type, std::string_view text) {
  if (text.size() != 1) RaiseInvalidValue(text, type);
  return text.front();
}

// The referrer's owner is asked first, then the referrer itself. The class is checked only on the
// component finally chosen, so one of the wrong class found through the owner raises the error
// without a second search.
TComponent* ComponentFromText(const TComponent& referrer, const TTypeInfo& type, std::string_view name) {
  TComponent* found = referrer.Owner() != nullptr ? referrer.Owner()->FindComponent(name) : nullptr;
  if (found == nullptr) found = referrer.FindComponent(name);
  if (found == nullptr || type.ClassType == nullptr || !found->InheritsFrom(*type.ClassType))
    RaiseInvalidValue(name, type);
  return found;
}

// Leaves value as it was when no identifier matches; where several do, the first in the table
// counts.
bool IdentToInt(const TTypeInfo& type, std::string_view ident, int32_t& value) {
  for (const TIdentMapEntry& entry : type.Idents) {
    if (SameText(entry.Name, ident)) {
      value = entry.Value;
      return true;
    }
  }
  return false;
}

int32_t IntegerFromIdent(const TTypeInfo& type, std::string_view ident) {
  int32_t value = 0;
  if (!IdentToInt(type, ident, value)) RaiseInvalidValue(ident, type);
  return value;
}

bool IsComponentReference(const TPropInfo& prop) {
  const TTypeInfo& type = *prop.PropType;
  return type.Kind == TTypeKind::Class && type.ClassType != nullptr &&
         type.ClassType->InheritsFrom(TComponent::StaticClass());
}

std::string FloatText(double value) {
  // The shortest decimal text that reads back as the same double.
  char buffer[32];
  // The text is not null-terminated, so the string is built from the range up to end. Even the
  // longest shortest form of a double, 24 characters, fits the buffer.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

// The counterpart of EnumValueFromText, SetValueFromText and CharFromText. An enumeration value
// outside the names falls through to its decimal number, as do the kinds without a case here.
std::string OrdinalText(const TTypeInfo& type, int64_t value) {
  switch (type.Kind) {
    case TTypeKind::Enumeration:
      if (value >= 0 && static_cast<uint64_t>(value) < type.ValueNames.size())
        return std::string(type.ValueNames[static_cast<size_t>(value)]);
      break;
    case TTypeKind::Set: {
      const auto bits = static_cast<uint32_t>(value);
      std::string text(1, '[');
      for (size_t i = 0; i < type.ValueNames.size() && i < 32; ++i) {
        if ((bits & (uint32_t{1} << i)) == 0) continue;
        // The size is above 1 once an element follows the '[', so the comma only goes between
        // elements: 5 gives "[Red,Blue]" for those names.
        if (text.size() > 1) text += ',';
        text += type.ValueNames[i];
      }
      return text + ']';
    }
    case TTypeKind::Char: return std::string(1, static_cast<char>(value));
    default: break;
  }
  return std::to_string(value);
}

std::string ValueText(const TObject& instance, const TPropInfo& prop) {
  const TTypeInfo& type = *prop.PropType;
  switch (type.Kind) {
    case TTypeKind::Integer:
    case TTypeKind::Enumeration:
    case TTypeKind::Set:
    case TTypeKind::Char: return OrdinalText(type, GetOrdProp(instance, prop));
    case TTypeKind::String: return GetStrProp(instance, prop);
    case TTypeKind::Float: return FloatText(GetFloatProp(instance, prop));
    case TTypeKind::Class:
      if (IsComponentReference(prop)) {
        const auto* component = dynamic_cast<const TComponent*>(GetObjectProp(instance, prop));
        // A reference that is not set reads as an empty text.
        return component == nullptr ? std::string() : component->Name();
      }
      break;
    case TTypeKind::Method: break;
  }
  throw EPropertyError("Property " + std::string(prop.Name) + " of type " + std::string(type.Name) +
                       " has no value as a text");
}

// The alternative returned tells WriteValue which setter to use, so enumerations, sets and
// characters all have to come back as int64_t.
TTextValue ValueFromText(const TPropInfo& prop, std::string_view text, const TComponent& referrer) {
  const TTypeInfo& type = *prop.PropType;
  switch (type.Kind) {
    case TTypeKind::Enumeration: return EnumValueFromText(type, text);
    case TTypeKind::Set: return int64_t{SetValueFromText(type, text)};
    case TTypeKind::Float: return FloatFromText(type, text);
    // Through unsigned char, so that a byte above 127 gives 128 to 255 even where char is signed;
    // OrdinalText casts it back to the same byte.
    case TTypeKind::Char: return int64_t{static_cast<unsigned char>(CharFromText(type, text))};
    case TTypeKind::Class:
      if (IsComponentReference(prop)) return ComponentFromText(referrer, type, text);
      break;
    default: break;
  }
  throw EPropertyError("Property " + std::string(prop.Name) + " of type " + std::string(type.Name) +
                       " cannot be written from a text");
}

void WriteValue(TObject& instance, const TPropInfo& prop, const TTextValue& value) {
  if (const auto* ordinal = std::get_if<int64_t>(&value)) SetOrdProp(instance, prop, *ordinal);
  else if (const auto* number = std::get_if<double>(&value)) SetFloatProp(instance, prop, *number);
  else SetObjectProp(instance, prop, std::get<TComponent*>(value));
}

// The text is converted in full before the setter runs, so a refused text leaves the property
// untouched.
void WriteValueText(TObject& instance, const TPropInfo& prop, std::string_view text, const TComponent& referrer) {
  WriteValue(instance, prop, ValueFromText(prop, text, referrer));
}

}  // namespace VadiLanguage
