#pragma once

#include "vadilanguage/core/Object.h"

namespace VadiLanguage {

// An object whose state can be copied from another with Assign, and stored with a form.
class TPersistent : public TObject {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Copies source into this object. A class that does not know source lets source try AssignTo; an
  // object that cannot take its source raises EConvertError "Cannot assign a <source> to a <this>".
  virtual void Assign(const TPersistent& source);

 protected:
  virtual void AssignTo(TPersistent& destination) const;
};

}  // namespace VadiLanguage
