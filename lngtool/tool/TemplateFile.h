#pragma once

#include <memory>
#include <string>

#include "lngtool/tool/CommandLine.h"
#include "vadilanguage/core/IniDocument.h"

namespace VadiLanguage::lngtool {

// The template a command compares with: --template, read like any language file. Without the
// option, a usage error.
std::unique_ptr<VadiLanguage::TIniDocument> ReadTemplate(const TCommandLine& arguments);

}  // namespace VadiLanguage::lngtool
