#pragma once

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

// Makes every visual class a stored form may name creatable by that name. Calling it again does
// no harm.
void RegisterVisualClasses();

}  // namespace VadiLanguage
