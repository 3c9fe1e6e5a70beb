#pragma once

#include <string_view>

namespace VadiLanguage::lngtool {

// The prose of docs/reference.md around the class tables, which lngtool classes --format markdown
// writes from the code.
extern const std::string_view ReferenceIntroduction;
extern const std::string_view FormDescriptionFormat;
extern const std::string_view LanguageFileFormat;

}  // namespace VadiLanguage::lngtool
