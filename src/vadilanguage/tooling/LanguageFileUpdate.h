#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vadilanguage/core/IniDocument.h"

namespace VadiLanguage {

// What an update is asked to do besides following the template.
struct TUpdateOptions {
  // Write a record (RecordMark) of the designed text above each translation that lacks one.
  bool Records = true;
  // The lines of the entries of [Translations] that apply to the program's forms (reach a property
  // the translator writes), in order: kept where they are though the template lacks them. Null
  // when the forms are not known.
  const std::vector<uint32_t>* Applying = nullptr;
};

// Something an update did that the translator should know of, at a line of the updated text (0
// for the whole file).
struct TUpdateNote {
  uint32_t Line = 0;
  std::string Message;
};

struct TUpdateResult {
  std::string Text;
  std::vector<TUpdateNote> Notes;  // in the order of their lines
};

// The text of a language file brought up to date with its template, line by line, everything else
// kept as it was: in each text section the template has, a key the file lacks is added as a
// MissingMark line with the designed text, after the line of the template key before it (or after
// the section's header; a section the file lacks is added at its end), and a marked key whose
// designed text changed gets the new one; a key the template does not have moves, with its line as
// written, into the ObsoleteMark block at the end of the file, and a key of that block that the
// template has again comes back from it, translated. Marked lines of keys that are gone, or that
// are translated meanwhile, are dropped. Lines added end with lineEnd. Updating the result again
// gives it unchanged.
// Above each key the notes follow the template: its references and developer comments are copied
// (and replace the file's), and a translation gets a record of the designed text it was made from
// (a translation without one is taken to be made from today's). A translation whose record differs
// from the designed text keeps its text, is marked for review with the text it was made from, and
// records the new one. A key that moves into the block keeps its record and mark there.
// A translation whose key was renamed follows it by its record (FindRenames has the rules), a key
// the template lacks that applies to the forms (options.Applying) stays where it is, and a plural
// text of [Custom] gets a marked line for each form the file's language needs ([Language] Code)
// that neither the template nor the file has. What a translator should know of is in Notes.
TUpdateResult UpdateLanguageText(std::string text, const VadiLanguage::TIniDocument& templateFile, std::string_view lineEnd,
                                 const TUpdateOptions& options = {});

}  // namespace VadiLanguage
