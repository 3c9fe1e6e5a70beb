/*
 * Keeps the stack of language files being applied inside one another and decides which reading
 * direction a file calls for. ApplyFile enters a file, renames it once its event has run, and
 * leaves it at the end.
 */
#include "vadilanguage/translator/ApplyState.h"

#include <algorithm>

#include "vadilanguage/translator/LanguageTexts.h"

namespace VadiLanguage {

void TApplyState::Enter(const std::string& fileName) {
  // Throws before FDepth changes, so a refused file needs no Leave. With eight files open, the
  // ninth is refused.
  if (FDepth >= MaxNesting) {
    // Names past FDepth are leftovers of files already left and must not count as a cycle.
    const auto applying = FFiles.begin() + static_cast<std::ptrdiff_t>(FDepth);
    const bool cycle = std::find(FFiles.begin(), applying, fileName) != applying;
    const std::string property(FResourceFileProperty);
    throw ETranslationError(
        "Language file '" + fileName + "' would be applied inside " + std::to_string(MaxNesting) + " others" +
        (cycle ? ", itself among them: language files must not set " + property + " in a cycle"
               : ", the first of them '" + FFiles.front() + "': language files that set " + property +
                     " may be applied at most " + std::to_string(MaxNesting) + " deep"));
  }
  if (FFiles.size() == FDepth) FFiles.emplace_back();
  FFiles[FDepth++] = fileName;
}

void TApplyState::Applying(const std::string& fileName) {
  // Needs an Enter before it: at depth 0 the index would wrap around.
  std::string& innermost = FFiles[FDepth - 1];
  if (innermost != fileName) innermost = fileName;
}

std::optional<TReadingDirection> TApplyState::DirectionToSet(const TIniDocument& document) const {
  switch (TLanguageTexts::Direction(document)) {
    case TLanguageTexts::TDirection::RightToLeft: return TReadingDirection::RightToLeft;
    case TLanguageTexts::TDirection::LeftToRight: return TReadingDirection::LeftToRight;
    case TLanguageTexts::TDirection::Unnamed:
      // After a right-to-left file, one that names no direction turns the layout back; once
      // DirectionSet has noted that, the next such file changes nothing.
      if (FRightToLeft) return TReadingDirection::LeftToRight;
      return std::nullopt;
    case TLanguageTexts::TDirection::Unknown: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace VadiLanguage
