#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

class TIniDocument;

// How the values of a language file write what they cannot hold as they stand. A file that says
//
//   [Language]
//   Escapes=Backslash
//
// reads, in the values of [Translations] and [Custom], \n as a line break, \t as a tab, \~ as a
// '~' and \\ as one backslash; a backslash before anything else stays as written. A file without
// it reads every backslash as itself, as files always have, so no file written before the escapes
// existed can meet one by accident. '~' in [Translations] is a tab either way.
enum class TValueEscapes { None, Backslash };

// The sections whose values are texts, which read them a little differently: '~' is a tab in
// [Translations] and itself in [Custom].
enum class TValueSection { Translations, Custom };

// What document's [Language] Escapes says; None for a value it does not know, and when it says
// nothing.
TValueEscapes EscapesOf(const TIniDocument& document);

// The value as the translator takes it, in place: in [Translations] '~' becomes a tab; with
// Backslash escapes the escapes above are read, in one pass, so that \~ stays a '~'.
void DecodeValue(std::string& value, TValueSection section, TValueEscapes escapes);

// The value text is written as, for a file read with escapes (and then from that section), or
// nothing when no value gives it back: a line break, or a '~' in [Translations], without escapes.
// Blanks and quotes at either end are the reader's, not this: the tools' IniValue keeps them.
std::optional<std::string> EncodeValue(std::string_view text, TValueSection section, TValueEscapes escapes);

// Where a [Translations] value holds a '~' the translator writes as a tab (with escapes, one that
// no backslash escapes); npos when it holds none.
size_t FindTabTilde(std::string_view value, TValueEscapes escapes);

// Where value holds a backslash that is no escape (\ before anything else, or last), which a file
// with escapes reads as itself; npos when it holds none.
size_t FindStrayBackslash(std::string_view value);

}  // namespace VadiLanguage
