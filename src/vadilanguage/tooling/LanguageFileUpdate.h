#pragma once

#include <string>
#include <string_view>

#include "vadilanguage/core/IniDocument.h"

namespace VadiLanguage {

// The text of a language file brought up to date with its template, line by line, everything else
// kept as it was: in each text section the template has, a key the file lacks is added as a
// MissingMark line with the designed text, after the line of the template key before it (or after
// the section's header; a section the file lacks is added at its end), and a marked key whose
// designed text changed gets the new one; a key the template does not have moves, with its line as
// written, into the ObsoleteMark block at the end of the file, and a key of that block that the
// template has again comes back from it, translated. Marked lines of keys that are gone, or that
// are translated meanwhile, are dropped. Lines added end with lineEnd. Updating the result again
// gives it unchanged.
std::string UpdateLanguageText(std::string text, const VadiLanguage::TIniDocument& templateFile, std::string_view lineEnd);

}  // namespace VadiLanguage
