#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

struct TClassInfo;

// The classes a stored description may create by name. A class needs a creator to be registered.
void RegisterClass(const TClassInfo& info);
void RegisterClasses(std::initializer_list<const TClassInfo*> classes);
// Null when no class of that name (any ASCII letter case) is registered.
const TClassInfo* FindClass(std::string_view name);
// Every registered class, in the order of their names (ASCII letter case aside).
std::vector<const TClassInfo*> RegisteredClasses();

}  // namespace VadiLanguage
