/*
 * Defines the root class record, whose null ancestor ends the chain, and answers class questions
 * through the virtual ClassType().
 */
#include "vadilanguage/core/Object.h"

#include "vadilanguage/core/TypeInfo.h"

namespace VadiLanguage {

const TClassInfo& TObject::StaticClass() {
  static const TClassInfo info("TObject", nullptr);
  return info;
}

std::string_view TObject::ClassName() const { return ClassType().Name; }

bool TObject::InheritsFrom(const TClassInfo& ancestor) const { return ClassType().InheritsFrom(ancestor); }

}  // namespace VadiLanguage
