#pragma once

#include <span>
#include <string>
#include <vector>

#include "vadilanguage/tooling/Findings.h"

namespace VadiLanguage::lngtool {

// A free text a program's sources ask the translator for: ReadCustomText or FormatCustomText
// (Ident, Default, ...), ReadPluralText or FormatPluralText (Ident, Count, DefaultOne,
// DefaultOther, ...), or the Qt bridge's customText, formatCustomText, pluralText and
// formatPluralText, which take the same arguments.
struct TSourceText {
  std::string Ident;
  bool Plural = false;
  // False when the call's defaults are no string literals (a variable, say): only Ident is known.
  bool LiteralDefaults = true;
  std::string Default;       // or DefaultOne
  std::string DefaultOther;  // plural texts only
  // Where the calls of Ident are, "file:line" as xgettext names them, in its order.
  std::vector<std::string> References = {};
  // The comments starting with TRANSLATORS: just above a call, as xgettext --add-comments reads
  // them, one line each.
  std::vector<std::string> Comments = {};
};

// The free texts of the C++ sources (.cpp, .cc, .cxx, .h, .hpp, .hxx) in and below the folders,
// each Ident once (with the references and comments of all its calls), as xgettext (gettext's
// extractor, run by this function) finds them in the files taken in name order: those with literal defaults first, free texts before plural ones. What
// xgettext says of the sources goes to findings. Raises EFileError for a folder that is none or
// cannot be read, and an exception when xgettext is missing or fails.
std::vector<TSourceText> FindSourceTexts(std::span<const std::string> folders, TFindings& findings);

}  // namespace VadiLanguage::lngtool
