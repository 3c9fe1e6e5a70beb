#pragma once

#include <string_view>

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

struct TClassInfo;

// The root of the class hierarchy: every object knows its class, and through it its published
// properties and methods. Each class overrides ClassType() to return its own StaticClass().
class TObject {
 public:
  virtual ~TObject() = default;

  static const TClassInfo& StaticClass();
  virtual const TClassInfo& ClassType() const { return StaticClass(); }

  std::string_view ClassName() const;
  bool InheritsFrom(const TClassInfo& ancestor) const;
};

}  // namespace VadiLanguage
