/*
 * Maps each entry state to its name and colour, and derives the four states that follow from text
 * and notes alone. TextState tests in a fixed order, missing before to review before identical,
 * and the first that applies wins.
 */
#include "vadilanguage/tooling/EntryStates.h"

#include "vadilanguage/tooling/EntryNotes.h"

#include "vadilanguage/tooling/TextSections.h"

namespace VadiLanguage {

std::string_view StateName(TEntryState state) {
  switch (state) {
    case TEntryState::Translated: return "translated";
    case TEntryState::Identical: return "identical";
    case TEntryState::ToReview: return "to review";
    case TEntryState::Missing: return "missing";
    case TEntryState::DoesNotFit: return "does not fit";
    case TEntryState::Error: return "error";
  }
  // Reached only by a value outside the enumerators, which is then shown as an error.
  return "error";
}

std::string_view StateColour(TEntryState state) {
  switch (state) {
    case TEntryState::Translated: return "#2e7d32";
    case TEntryState::Identical: return "#0277bd";
    case TEntryState::ToReview: return "#f9a825";
    case TEntryState::Missing: return "#ef6c00";
    case TEntryState::DoesNotFit: return "#d500f9";
    case TEntryState::Error: return "#c62828";
  }
  return "#c62828";
}

TEntryState TextState(const TIniDocument::TEntry& designed, const TIniDocument::TEntry* entry, const TFileNotes* notes) {
  if (entry == nullptr || TextOf(*entry).empty()) return TEntryState::Missing;
  // A review mark wins even when the text equals the designed one. A record that equals the
  // designed text changes nothing, and the comparison below decides.
  if (const TFileNotes::TBlock* block = notes == nullptr ? nullptr : notes->Above(entry->Line))
    if (block->Notes.Review || (block->Notes.Record && *block->Notes.Record != TextOf(designed))) return TEntryState::ToReview;
  return TextOf(*entry) == TextOf(designed) ? TEntryState::Identical : TEntryState::Translated;
}

}  // namespace VadiLanguage
