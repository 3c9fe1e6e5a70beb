#pragma once

#include <string_view>

#include "vadilanguage/core/Component.h"
#include "vadilanguage/core/form/FormSyntax.h"
#include "vadilanguage/core/form/ReadError.h"

namespace rad {

// Reads a stored form description and applies it to root; fileName is only for messages.
// The top object must be of root's class and names it; every nested object becomes a component
// owned by root. References to components and event handlers are bound once every object exists,
// then each component's Loaded() runs, the root's first, and only then are the loading markers
// cleared. On failure the markers are cleared as well, and the components created so far stay
// owned by root.
void LoadComponent(TComponent& root, std::string_view text, std::string_view fileName);

// The same for a description already read.
void LoadComponent(TComponent& root, const TObjectSyntax& top, std::string_view fileName);

}  // namespace rad
