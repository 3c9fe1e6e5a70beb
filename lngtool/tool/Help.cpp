#include <algorithm>

#include "lngtool/tool/Command.h"

namespace VadiLanguage::lngtool {

namespace {

constexpr size_t Width = 100;        // the columns of --help
constexpr size_t LongestLabel = 22;  // an option named at greater length has its help below it

// "-o, --output FILE": the short spelling first, as it is usually written.
std::string Label(const TOptionSpec& option) {
  const bool aliasFirst = !option.Alias.empty() && !option.Alias.starts_with("--");
  std::string label(aliasFirst ? option.Alias : option.Name);
  if (!option.Alias.empty()) label.append(", ").append(aliasFirst ? option.Name : option.Alias);
  if (!option.Value.empty()) label.append(" ").append(option.Value);
  return label;
}

// Appends text from column on, its words wrapped at Width into lines indented by indent; a "\n" in
// text starts a new line.
void AppendWrapped(std::string& out, std::string_view text, size_t column, size_t indent) {
  bool lineStart = true;
  const auto newLine = [&] {
    out.append("\n").append(indent, ' ');
    column = indent;
    lineStart = true;
  };
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '\n' || text[i] == ' ') {
      if (text[i++] == '\n') newLine();
      continue;
    }
    const size_t end = std::min(text.find_first_of(" \n", i), text.size());
    const std::string_view word = text.substr(i, end - i);
    i = end;
    if (!lineStart && column + 1 + word.size() > Width) newLine();
    if (!lineStart) {
      out += ' ';
      ++column;
    }
    out.append(word);
    column += word.size();
    lineStart = false;
  }
  out += '\n';
}

}  // namespace

std::string HelpText(const TCommand& command) {
  std::string help = "Usage: " + std::string(command.Usage) + "\n\n" + std::string(command.Description);
  if (!command.Options.empty()) {
    size_t width = 0;
    for (const TOptionSpec& option : command.Options) width = std::max(width, Label(option).size());
    const size_t column = 2 + std::min(width, LongestLabel) + 2;
    help += "\nOptions:\n";
    for (const TOptionSpec& option : command.Options) {
      const std::string label = "  " + Label(option);
      help += label;
      if (label.size() + 2 > column) {
        help.append("\n").append(column, ' ');
      } else {
        help.append(column - label.size(), ' ');
      }
      AppendWrapped(help, option.Help, column, column);
    }
  }
  if (!command.Closing.empty()) help += "\n" + std::string(command.Closing);
  return help;
}

}  // namespace VadiLanguage::lngtool
