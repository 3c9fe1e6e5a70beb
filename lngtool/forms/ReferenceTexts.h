#pragma once

#include <string>
#include <string_view>

namespace VadiLanguage::lngtool {

// The prose of docs/reference.md around the class tables, which lngtool classes --format markdown
// writes from the code: the introduction, then the pages of the two file formats.
extern const std::string_view ReferenceIntroduction;
// docs/form-descriptions.md and docs/language-files.md, compiled into the tool when it is built
// (those pages are the one source of the formats), as sections of the reference: each heading one
// level down.
std::string FormDescriptionFormat();
std::string LanguageFileFormat();

// Markdown with every heading one level down ("# A" becomes "## A"); lines inside fenced code
// blocks, where '#' starts no heading, stay as they are.
std::string HeadingsOneLevelDown(std::string_view markdown);

}  // namespace VadiLanguage::lngtool
