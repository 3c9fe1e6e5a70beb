#pragma once

// The subcommands, each defined in its own file and listed by Commands().
#include "lngtool/Command.h"

namespace lngtool {

// How far language files are translated, compared with a template.
const TCommand& StatusCommand();
// Adds a template's new keys to language files and moves the keys it no longer has aside.
const TCommand& UpdateCommand();
// Exchange with gettext catalogues, for translation editors and platforms.
const TCommand& PoExportCommand();
const TCommand& PoImportCommand();

}  // namespace lngtool
