/*
 * Takes a command line from its raw arguments to an exit status. RunTool answers the general help
 * and the version itself, lets FindCommand match the first one or two arguments against the table
 * of commands, and hands the rest to RunCommand. There the options are parsed, the forms toolkit
 * is started if the command wants it, and the command runs, with its exceptions turned into
 * messages. Findings collect in the TToolOutput that is passed along, and Report prints them and
 * settles the status.
 */
#include "lngtool/tool/Tool.h"

#include <algorithm>

#include "lngtool/Version.h"

namespace VadiLanguage::lngtool {

namespace {

constexpr int UsageStatus = 2;

void PrintOverview(std::ostream& out) {
  out << "Usage: lngtool COMMAND [OPTIONS] [FILES...]\n"
         "Extracts, checks and updates the language files of programs translated by VadiLanguage.\n\n"
         "Commands:\n";
  size_t width = 0;
  for (const TCommand& command : Commands()) width = std::max(width, command.Name.size());
  // width is the longest name, so the subtraction cannot go below zero and at least two spaces
  // follow a name: at width 9, a name of 5 letters gets 6.
  for (const TCommand& command : Commands())
    out << "  " << command.Name << std::string(width + 2 - command.Name.size(), ' ') << command.Summary << '\n';
  out << "\nlngtool COMMAND --help tells more of each. lngtool --version prints the version.\n"
         "Every command reports each problem it finds on a line of its own, FILE:LINE: error: what\n"
         "or FILE:LINE: warning: what (and FILE[:LINE]: note: what for what it did that is worth\n"
         "knowing, such as a translation update marked for review), and goes on with the other files.\n"
         "Exit status: 0 when all is well, 1 when a file has errors or a command fails, 2 for a\n"
         "command line the tool cannot act on.\n";
}

// The subcommand the arguments name, and how many arguments its name takes; null when none.
const TCommand* FindCommand(std::span<const std::string> arguments, size_t& words) {
  for (const TCommand& command : Commands()) {
    const std::string_view name = command.Name;
    const size_t space = name.find(' ');
    if (space == std::string_view::npos) {
      // Reads arguments[0] unchecked: RunTool has already returned for an empty list. The comma
      // expression sets words, then returns the pointer.
      if (arguments[0] == name) return words = 1, &command;
    } else if (arguments.size() >= 2 && arguments[0] == name.substr(0, space) && arguments[1] == name.substr(space + 1)) {
      return words = 2, &command;
    }
  }
  return nullptr;
}

bool IsHelp(const std::string& argument) { return argument == "--help" || argument == "-h"; }

// A problem of the tool itself, not of a file, in the findings' form: "lngtool NAME: error: what".
void PrintToolError(std::ostream& err, std::string_view name, const std::string& message) {
  err << "lngtool" << (name.empty() ? "" : " ") << name << ": error: " << message << '\n';
}

// The findings of a run, as the command asked; its status made 1 when they hold an error.
int Report(TToolOutput& output, int status) {
  if (output.JsonFindings) PrintJson(output.Findings.All(), output.Out);
  else PrintText(output.Findings.All(), output.Err);
  // Errors raise a status of 0 to 1, while a higher status from the command stays as it is.
  return output.Findings.HasErrors() ? std::max(status, 1) : status;
}

// Runs a command on its arguments, with --help taken care of.
int RunCommand(const TCommand& command, std::span<const std::string> arguments, TToolOutput& output,
               const std::function<void()>& startForms) {
  int status = 0;
  try {
    // Parsed inside the try, so a usage error thrown while splitting the arguments gets the same
    // message and hint as one thrown by the command.
    const TCommandLine commandLine(arguments, command.Options);
    if (command.LoadsForms != nullptr && command.LoadsForms(commandLine) && startForms) startForms();
    status = command.Run(commandLine, output);
  } catch (const EUsageError& error) {
    // What the command found before it gave up is still printed. The returned status is dropped,
    // since a usage error decides it.
    if (!output.Findings.All().empty()) Report(output, 0);
    PrintToolError(output.Err, command.Name, error.Message());
    output.Err << "Try 'lngtool " << command.Name << " --help'.\n";
    return UsageStatus;
  } catch (const EFileError& error) {
    // Becomes one more finding, printed with the others below. status is still 0 here, so the exit
    // status rests on whether the findings hold an error.
    output.Findings.Add(error);
  } catch (const std::exception& error) {
    // Findings come out first, so the message about the failure stands last; passing 1 makes the
    // run fail even when no finding is an error.
    status = Report(output, 1);
    PrintToolError(output.Err, command.Name, VadiLanguage::ExceptionMessage(error));
    return status;
  }
  return Report(output, status);
}

}  // namespace

int RunTool(std::span<const std::string> arguments, TToolOutput& output, const std::function<void()>& startForms) {
  if (arguments.empty()) {
    PrintOverview(output.Err);
    return UsageStatus;
  }
  if (IsHelp(arguments[0]) || arguments[0] == "help") {
    PrintOverview(output.Out);
    return 0;
  }
  if (arguments[0] == "--version") {
    output.Out << "lngtool " << Version << '\n';
    return 0;
  }
  size_t words = 0;
  const TCommand* command = FindCommand(arguments, words);
  if (command == nullptr) {
    // The first word of commands of two words ("po"): name them, or with --help print the usage
    // of each.
    std::string second;
    std::string help;
    // The added space makes the argument match a whole first word, so a one-word name that merely
    // starts with the same letters is left out.
    for (const TCommand& each : Commands())
      if (each.Name.starts_with(arguments[0] + " ")) {
        second += (second.empty() ? "" : " or ") + std::string(each.Name);
        help += (help.empty() ? "" : "\n") + HelpText(each);
      }
    // Skipping the first argument is valid because the list is not empty here; a plain first word
    // without --help falls through to the error.
    if (!help.empty() && std::any_of(arguments.begin() + 1, arguments.end(), IsHelp)) {
      output.Out << help;
      return 0;
    }
    if (!second.empty()) PrintToolError(output.Err, "", "'" + arguments[0] + "' is " + second + "; lngtool --help tells more");
    else PrintToolError(output.Err, "", "unknown command '" + arguments[0] + "'; lngtool --help lists the commands");
    return UsageStatus;
  }
  const std::span<const std::string> rest = arguments.subspan(words);
  // Looked for before the options are parsed, so --help is answered even beside a wrong option,
  // and neither startForms nor the command runs.
  if (std::any_of(rest.begin(), rest.end(), IsHelp)) {
    output.Out << HelpText(*command);
    return 0;
  }
  return RunCommand(*command, rest, output, startForms);
}

}  // namespace VadiLanguage::lngtool
