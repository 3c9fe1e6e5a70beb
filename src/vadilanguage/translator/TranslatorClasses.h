#pragma once

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

// Makes TVadiLanguage creatable by name, so that a stored form may hold one without a published
// field. It runs by itself when the program starts; calling it again does no harm.
void RegisterTranslatorClasses();

}  // namespace VadiLanguage
