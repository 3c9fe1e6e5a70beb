#pragma once

#include <string>

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

// The class library's message dialog: text, wrapped within half the screen's width, under the
// application's Title, with no icon and one "OK" button that Enter and Esc both press; centred on
// the screen. Returns when the user closes it.
void ShowMessage(const std::string& text);

}  // namespace VadiLanguage
