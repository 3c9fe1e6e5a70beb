#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "lngtool/tool/CommandLine.h"
#include "vadilanguage/tooling/Findings.h"

namespace VadiLanguage::lngtool {

// Where a subcommand writes: its results to Out, and every problem it finds to Findings, which the
// tool prints once the command is done: as FILE[:LINE]: severity: message lines on Err, or, when
// the command sets JsonFindings (check --format json), as one JSON array on Out.
struct TToolOutput {
  std::ostream& Out;
  std::ostream& Err;
  TFindings Findings = {};
  bool JsonFindings = false;
};

// One subcommand of the tool. Its --help is written from its parts: the usage line, the
// description, a line per option from the option's own help, and the closing lines.
//
// Run returns the exit status: 0 when all is well, 1 when the files have problems; the tool makes
// it 1 as well when Findings holds an error. A usage error is thrown as EUsageError (status 2), a
// problem that ends the command's work on a file as EFileError (reported with the findings,
// status 1), and any other error as an exception whose message the tool prints (status 1).
struct TCommand {
  std::string_view Name;         // "check", or two words: "po export"
  std::string_view Summary;      // one line for lngtool --help
  std::string_view Usage;        // after "Usage: ", lines of 100 columns at most
  std::string_view Description;  // what it does, written as it is shown
  std::span<const TOptionSpec> Options;
  std::string_view Closing = {};  // after the options: exit status, an example
  // Whether the arguments have the command load forms, for which the tool starts the forms
  // toolkit (Qt) first; null when it never does. --help and the rest need no toolkit.
  bool (*LoadsForms)(const TCommandLine& arguments) = nullptr;
  int (*Run)(const TCommandLine& arguments, TToolOutput& output) = nullptr;
};

// Every subcommand, in the order lngtool --help lists them.
std::span<const TCommand> Commands();

// The text of lngtool NAME --help.
std::string HelpText(const TCommand& command);

// For commands that always load forms.
inline bool AlwaysLoadsForms(const TCommandLine&) { return true; }

}  // namespace VadiLanguage::lngtool
