#pragma once

#include <string_view>

#include "vadilanguage/core/Component.h"
#include "vadilanguage/core/form/FormSyntax.h"
#include "vadilanguage/core/form/ReadError.h"

namespace VadiLanguage {

// How a description is applied to its root.
struct TLoadOptions {
  // Load the top object into root whatever class it names: a tool that knows none of a program's
  // own form classes loads each description into a plain form.
  bool AnyRootClass = false;
  // Bind the event properties to the root's published methods; when off they are left unassigned
  // and not looked up.
  bool BindEvents = true;
};

// Reads a stored form description and applies it to root; fileName is only for messages.
// The top object must be of root's class (unless options.AnyRootClass) and names it; every nested object becomes a component
// owned by root. References to components and event handlers are bound once every object exists,
// then each component's Loaded() runs, the root's first, and only then are the loading markers
// cleared. On failure the markers are cleared as well, and the components created so far stay
// owned by root.
void LoadComponent(TComponent& root, std::string_view text, std::string_view fileName,
                   const TLoadOptions& options = {});

// The same for a description already read.
void LoadComponent(TComponent& root, const TObjectSyntax& top, std::string_view fileName,
                   const TLoadOptions& options = {});

}  // namespace VadiLanguage
