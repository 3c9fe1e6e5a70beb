#pragma once

// The subcommands, each defined in its own file and listed by Commands().
#include "lngtool/Command.h"

namespace lngtool {}  // namespace lngtool
