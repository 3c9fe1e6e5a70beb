#pragma once

#include <string_view>

#include "vadilanguage/core/IniDocument.h"

namespace VadiLanguage {

// Where a key of a language file stands, for a translator or a reviewer: the states the report
// and the outlines of the controls show, each in its colour, worst last.
enum class TEntryState {
  Translated,  // a text of its own, which differs from the designed one
  Identical,   // the designed text itself: probably not translated yet
  ToReview,    // translated, but marked for a person to look at again
  Missing,     // absent, empty, or only marked by lngtool update
  DoesNotFit,  // applied, and its control has not the room for it
  Error,       // the program refuses the entry, or it reaches nothing
};

// "translated", "identical", "to review", "missing", "does not fit", "error".
std::string_view StateName(TEntryState state);
// The colour a state is drawn in, as #rrggbb.
std::string_view StateColour(TEntryState state);
// Every state, in the order above.
inline constexpr TEntryState AllStates[] = {TEntryState::Translated, TEntryState::Identical,  TEntryState::ToReview,
                                            TEntryState::Missing,    TEntryState::DoesNotFit, TEntryState::Error};

class TFileNotes;

// The state of a template's key in a file by its text and notes, as lngtool status counts it:
// translated, identical, to review or missing. entry is the file's (null when the file lacks the
// key); notes are the file's, null when not known. A translation is to review when it is marked so
// or its record is of another designed text than the template's.
TEntryState TextState(const VadiLanguage::TIniDocument::TEntry& designed, const VadiLanguage::TIniDocument::TEntry* entry,
                      const TFileNotes* notes = nullptr);

}  // namespace VadiLanguage
