#pragma once

#include <ostream>
#include <span>
#include <string_view>

#include "lngtool/tool/CommandLine.h"

namespace VadiLanguage::lngtool {

// Where a subcommand writes: its results to Out, its findings and complaints to Err.
struct TToolOutput {
  std::ostream& Out;
  std::ostream& Err;
};

// One subcommand of the tool. Run returns the exit status: 0 when all is well, 1 when the files
// have problems the command reports; a usage error is thrown as EUsageError (status 2), and any
// other error as an exception whose message the tool prints (status 1).
struct TCommand {
  std::string_view Name;     // "check", or two words: "po export"
  std::string_view Summary;  // one line for lngtool --help
  std::string_view Help;     // the whole text of lngtool NAME --help, usage line first
  std::span<const TOptionSpec> Options;
  int (*Run)(const TCommandLine& arguments, TToolOutput& output);
};

// Every subcommand, in the order lngtool --help lists them.
std::span<const TCommand> Commands();

}  // namespace VadiLanguage::lngtool
