#pragma once

// The subcommands, each defined in its own file and listed by Commands().
#include "lngtool/Command.h"

namespace lngtool {

// Reports every problem of language files, checked against the forms and a template.
const TCommand& CheckCommand();

}  // namespace lngtool
