#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace VadiLanguage {

// A key of a file the template no longer has, or a key of the template the file lacks, with its
// designed text: for the first the one its translation was made from (its record), for the second
// the template's.
struct TRenameKey {
  std::string_view Key;
  std::string_view Designed;
};

// Where the translation of a key that left the template goes, if anywhere.
struct TRename {
  enum class TKind {
    None,    // stays where update puts a key the template lacks; Reason says why when there were candidates
    Same,    // to Target as it is: the same text for the same property of the same form
    Review,  // to Target, marked for review: the same text elsewhere, or a near text
  };
  TKind Kind = TKind::None;
  size_t Target = 0;   // an index of the new keys
  std::string Reason;  // what made the candidate, or why there was no move
};

// The moves of translations from the keys gone to the keys new, found by these rules, in turn:
// 1. a new key of the same form and property (first and last segment of the path; in [Custom],
//    where keys have none, no key is) with the same designed text: moved as it is;
// 2. else a new key with the same designed text under another property or form (in [Custom],
//    another identifier), or of the same form and property with a near designed text (an edit
//    distance of at most a quarter of the longer text): moved and marked for review.
// A rule with several candidates moves nothing; neither does a new key two gone keys would go to.
// Plural forms (Ident[few]) are never moved. custom: the keys are those of [Custom].
std::vector<TRename> FindRenames(std::span<const TRenameKey> gone, std::span<const TRenameKey> added, bool custom);

}  // namespace VadiLanguage
