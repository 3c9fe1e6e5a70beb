#pragma once

// Every word and symbol of the stored form description.

#include <string_view>

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage::FormWords {

// Keywords, compared without regard to ASCII letter case.
inline constexpr std::string_view Object = "object";
inline constexpr std::string_view End = "end";
// Words of other dialects that open an object; refused with a message of their own.
inline constexpr std::string_view Inherited = "inherited";
inline constexpr std::string_view Inline = "inline";

// The last segment of a path whose value is a list of lines: Lines.Strings = ( ... ).
inline constexpr std::string_view Strings = "Strings";

inline constexpr char NameSeparator = ':';
inline constexpr char Assignment = '=';
inline constexpr char PathSeparator = '.';
inline constexpr char SetOpen = '[';
inline constexpr char SetClose = ']';
inline constexpr char SetSeparator = ',';
inline constexpr char ListOpen = '(';
inline constexpr char ListClose = ')';
inline constexpr char Quote = '\'';
inline constexpr char CharCode = '#';
inline constexpr char HexPrefix = '$';
inline constexpr char Plus = '+';
inline constexpr char Minus = '-';
inline constexpr char DecimalPoint = '.';
inline constexpr char BinaryOpen = '{';
inline constexpr char CollectionOpen = '<';

}  // namespace VadiLanguage::FormWords
