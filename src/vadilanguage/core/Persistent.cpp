/*
 * Gives both sides of an assignment a turn: the base Assign passes to the source's AssignTo, whose
 * base version raises the error.
 */
#include "vadilanguage/core/Persistent.h"

#include "vadilanguage/core/TypeInfo.h"

namespace VadiLanguage {

const TClassInfo& TPersistent::StaticClass() {
  static const TClassInfo info("TPersistent", &TObject::StaticClass());
  return info;
}

void TPersistent::Assign(const TPersistent& source) { source.AssignTo(*this); }

void TPersistent::AssignTo(TPersistent& destination) const { RaiseAssignError(this, destination.ClassName()); }

}  // namespace VadiLanguage
