#pragma once

// Converting a text to the value of a published property: one piece of code for the form loader
// and the translator. Every conversion that fails raises EConvertError with a message that names the
// text and the property's type: "'<text>' is not a valid <type> value".

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "vadilanguage/core/TypeInfo.h"

namespace VadiLanguage {

class TComponent;

// The ordinal of a value name of an enumeration (False, taRightJustify), any ASCII letter case.
int64_t EnumValueFromText(const TTypeInfo& type, std::string_view text);
// "[a,b]": value names of the set's elements, blanks allowed around them; "[]" is the empty set.
uint32_t SetValueFromText(const TTypeInfo& type, std::string_view text);
// A decimal number such as -1.5 or 2.5e3; no blanks, no hexadecimal, no infinity.
double FloatFromText(const TTypeInfo& type, std::string_view text);
// Exactly one character (byte).
char CharFromText(const TTypeInfo& type, std::string_view text);
// The component of that name that the referrer's owner owns or, failing that, that the referrer
// itself owns (so that a form can name its own components); it must be of the property's class.
TComponent* ComponentFromText(const TComponent& referrer, const TTypeInfo& type, std::string_view name);
// An identifier that a stored form may write for an integer (clBlue); false when it is none.
bool IdentToInt(const TTypeInfo& type, std::string_view ident, int32_t& value);
// The same, raising EConvertError for an identifier the type does not know.
int32_t IntegerFromIdent(const TTypeInfo& type, std::string_view ident);

// True for a property that holds a reference to a component rather than an object of its own.
bool IsComponentReference(const TPropInfo& prop);

// The value of a property as text that the conversions above (and StrToInt for integers) read back
// as the same value: a number, the text itself, a value name, "[a,b]", one character, or the name
// of the component referred to (empty for none). Raises EPropertyError for events and for objects
// that are not references.
std::string ValueText(const TObject& instance, const TPropInfo& prop);
// The same for an ordinal of an integer, enumeration, set or char type, and for a double.
std::string OrdinalText(const TTypeInfo& type, int64_t value);
std::string FloatText(double value);

// Writes text into a property that is an enumeration, a set, a float, a char or a reference to a
// component; referrer is the component the property belongs to, or that owns the object that does.
// Raises EPropertyError for any other kind of property.
void WriteValueText(TObject& instance, const TPropInfo& prop, std::string_view text, const TComponent& referrer);

// What WriteValueText writes, converted from the text and not written yet: the ordinal of an
// enumeration, a set or a char, a floating-point number, or a component. An ordinal written is
// also how an integer property takes its number.
using TTextValue = std::variant<int64_t, double, TComponent*>;
// The two halves of WriteValueText: the conversion, which raises what it raises, and the write.
TTextValue ValueFromText(const TPropInfo& prop, std::string_view text, const TComponent& referrer);
void WriteValue(TObject& instance, const TPropInfo& prop, const TTextValue& value);

}  // namespace VadiLanguage
