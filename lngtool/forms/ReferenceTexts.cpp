/*
 * Supplies the prose of the class reference: a fixed introduction, and two built-in pages whose
 * headings are shifted so that they fit as sections under the reference's own title. The shift
 * walks the Markdown line by line and builds a new string on each call, keeping nothing between
 * calls.
 */
#include "lngtool/forms/ReferenceTexts.h"

#include <algorithm>

// Generated from docs/ when the tool is built.
#include "FormDescriptionsPage.h"
#include "LanguageFilesPage.h"

namespace VadiLanguage::lngtool {

// The extern declaration in the header gives this external linkage; a const at namespace scope
// would otherwise be local to this file.
const std::string_view ReferenceIntroduction = R"md(# VadiLanguage reference

What a stored form description (`.dfm`) may create and write, and what a language file (`.lng`)
may hold. The class tables are written from the class library's own tables by
`lngtool classes --format markdown`, and the two formats are the pages
[form-descriptions.md](form-descriptions.md) and [language-files.md](language-files.md), which the
tool holds; a test fails when this file differs from its output, so it always says what the code
does.

- [Classes](#classes): every class a stored form can create, its published properties and events,
  and each property's category (text, presentation or behaviour), by which a translator's
  `PropertyPolicy` lets a language file write it or not ([the trust
  model](#trust-model-who-may-change-what))
- [Stored form descriptions](#stored-form-descriptions)
- [Language files](#language-files)
)md";

std::string FormDescriptionFormat() { return HeadingsOneLevelDown(FormDescriptionsPage); }

std::string LanguageFileFormat() { return HeadingsOneLevelDown(LanguageFilesPage); }

namespace {

// One to six '#' and a blank or the end of the line: "#9" at the start of a line is no heading.
bool IsHeading(std::string_view line) {
  // For a line of nothing but '#', find_first_not_of gives npos, which min turns into the line's
  // length; testing that length before line[hashes] keeps the index in range.
  const size_t hashes = std::min(line.find_first_not_of('#'), line.size());
  return hashes >= 1 && hashes <= 6 && (hashes == line.size() || line[hashes] == ' ' || line[hashes] == '\n');
}

}  // namespace

std::string HeadingsOneLevelDown(std::string_view markdown) {
  std::string shifted;
  shifted.reserve(markdown.size() + 64);
  bool fenced = false;
  while (!markdown.empty()) {
    const size_t end = markdown.find('\n');
    // The line keeps its newline, so the copy ends as the input does, with or without one.
    const std::string_view line = markdown.substr(0, end == std::string_view::npos ? markdown.size() : end + 1);
    markdown.remove_prefix(line.size());
    if (line.starts_with("```")) fenced = !fenced;
    else if (!fenced && IsHeading(line)) shifted += '#';
    shifted += line;
  }
  return shifted;
}

}  // namespace VadiLanguage::lngtool
