#pragma once

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

enum class TReadingDirection { LeftToRight, RightToLeft };

// A component that lays its contents out in the reading direction of the language it shows. A
// translator tells each of the application's components that is one (the visual classes' forms)
// when a language file names a direction, without knowing their classes or properties.
class TReadingDirectionTarget {
 public:
  virtual void SetReadingDirection(TReadingDirection direction) = 0;

 protected:
  ~TReadingDirectionTarget() = default;
};

}  // namespace VadiLanguage
