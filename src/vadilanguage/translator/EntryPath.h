#pragma once

#include <string_view>

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

class TComponent;

// Where the path of a "Translations" entry leads.
struct TEntryTarget {
  // The component whose property the path names; null when a segment names no component.
  TComponent* Component = nullptr;
  // The last segment, trimmed: the property's name.
  std::string_view PropertyName;
  // When a segment names nothing: the component it was looked for among the components of, and
  // the segment, trimmed.
  const TComponent* SearchedIn = nullptr;
  std::string_view MissingSegment;
};

// Walks path from root (the application object, for a language file) down by the names of owned
// components, one level of ownership per segment, and names a property of the last component
// reached. Segments are trimmed of blanks and compared without regard to ASCII letter case; an
// empty segment names nothing. The views point into path.
TEntryTarget ResolveEntryPath(TComponent& root, std::string_view path);

}  // namespace VadiLanguage
