#pragma once

#include <functional>
#include <span>
#include <string>

#include "lngtool/tool/Command.h"

namespace VadiLanguage::lngtool {

// Runs the tool on its arguments (the program's name left out) and returns its exit status:
// picks the subcommand, answers --help and --version, reports the findings and turns errors into
// messages on Err. startForms starts the forms toolkit; it is called once, before a command that
// loads forms runs, and never for --help, --version or a command that reads only text files.
int RunTool(std::span<const std::string> arguments, TToolOutput& output,
            const std::function<void()>& startForms = {});

}  // namespace VadiLanguage::lngtool
