#pragma once

#include <span>
#include <string>

#include "lngtool/tool/Command.h"

namespace VadiLanguage::lngtool {

// Runs the tool on its arguments (the program's name left out) and returns its exit status:
// picks the subcommand, answers --help and --version, and turns errors into messages on Err.
int RunTool(std::span<const std::string> arguments, TToolOutput& output);

}  // namespace VadiLanguage::lngtool
