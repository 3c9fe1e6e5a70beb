#pragma once

#include <string>

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

// An absolute http or https address with a host.
bool IsWebAddress(const std::string& address);
// Opens a web address in the user's default browser, never through a shell. Anything that is not
// a web address does nothing and gives false; otherwise whether the desktop took the request.
bool OpenWebAddress(const std::string& address);

}  // namespace VadiLanguage
