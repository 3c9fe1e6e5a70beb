#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/ReadingDirection.h"

namespace VadiLanguage {

class TIniDocument;

// Raised by a translator itself; the errors of a failing entry pass through unchanged.
class ETranslationError : public Exception {
 public:
  using Exception::Exception;
};

// What a translator carries from one language file it applies to the next, whatever it applies
// them to: the files being applied inside one another, and the reading direction the files set.
class TApplyState {
 public:
  // How many language files may be applied inside one another (a file that sets the resource file
  // of a translator whose automatic translation is on applies that file inside itself) before the
  // translator refuses to go deeper.
  static constexpr int MaxNesting = 8;

  // resourceFileProperty: how the translator spells its resource file, for the messages.
  explicit TApplyState(std::string_view resourceFileProperty) : FResourceFileProperty(resourceFileProperty) {}

  // Starts applying fileName inside the files being applied now. Raises ETranslationError when it
  // would be MaxNesting deep, saying whether the files set the resource file in a cycle or in a
  // chain that is too long.
  void Enter(const std::string& fileName);
  // The name the innermost file is applied by, once the event before it has had its say.
  void Applying(const std::string& fileName);
  void Leave() { --FDepth; }

  // The direction document's [Language] Direction sets: right to left when it says so; left to right
  // when it says so, or says nothing after files that set right to left; none when it says nothing
  // otherwise, or what it says is not known.
  std::optional<TReadingDirection> DirectionToSet(const TIniDocument& document) const;
  void DirectionSet(TReadingDirection direction) { FRightToLeft = direction == TReadingDirection::RightToLeft; }
  bool RightToLeft() const { return FRightToLeft; }

 private:
  std::string_view FResourceFileProperty;
  // The names of the files being applied, outermost first: the first FDepth of them. The strings
  // stay for the next files, which then take no allocation.
  std::vector<std::string> FFiles;
  size_t FDepth = 0;
  bool FRightToLeft = false;
};

}  // namespace VadiLanguage
