#pragma once

#include <memory>
#include <string>

#include "lngtool/CommandLine.h"
#include "vadilanguage/core/IniDocument.h"

namespace lngtool {

// The template a command compares with: --template, read like any language file. Without the
// option, a usage error.
std::unique_ptr<rad::TIniDocument> ReadTemplate(const TCommandLine& arguments);

}  // namespace lngtool
