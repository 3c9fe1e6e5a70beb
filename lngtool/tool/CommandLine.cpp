/*
 * Sorts a command's arguments into option values and positional arguments in one pass from left to
 * right, guided by the command's option table; wrong use throws EUsageError. Values are stored
 * under the option's main name, whichever spelling was given, so the lookups must ask by that
 * name. An option not given reads as the fallback, the first choice or an empty list.
 */
#include "lngtool/tool/CommandLine.h"

#include <algorithm>

namespace VadiLanguage::lngtool {

namespace {

// A lone "-" is too short to be an option and counts as a positional argument or a list value.
bool IsOption(std::string_view argument) { return argument.size() > 1 && argument[0] == '-'; }

bool NamesLanguageFile(std::string_view argument) {
  constexpr std::string_view extension = ".lng";
  if (argument.size() < extension.size()) return false;
  // b | 0x20 turns an ASCII capital into its small letter, so "DE.LNG" matches too.
  return std::equal(extension.begin(), extension.end(), argument.end() - extension.size(),
                    [](char a, char b) { return a == (b | 0x20); });
}

const TOptionSpec* FindOption(std::span<const TOptionSpec> options, std::string_view name) {
  for (const TOptionSpec& option : options)
    if (option.Name == name || (!option.Alias.empty() && option.Alias == name)) return &option;
  return nullptr;
}

}  // namespace

TCommandLine::TCommandLine(std::span<const std::string> arguments, std::span<const TOptionSpec> options) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    if (argument == "--") {
      FPositional.insert(FPositional.end(), arguments.begin() + static_cast<ptrdiff_t>(i) + 1, arguments.end());
      return;
    }
    if (!IsOption(argument)) {
      FPositional.emplace_back(argument);
      continue;
    }
    std::string_view attached;
    bool hasAttached = false;
    // Only the long form is split at '=': "--format=json" gives "--format" and "json", while
    // "-o=x" is looked up whole.
    if (const size_t equals = argument.find('='); argument.starts_with("--") && equals != std::string_view::npos) {
      attached = argument.substr(equals + 1);
      argument = argument.substr(0, equals);
      hasAttached = true;
    }
    const TOptionSpec* option = FindOption(options, argument);
    if (option == nullptr) throw EUsageError("unknown option '" + std::string(argument) + "'");
    // operator[] makes the entry even for a flag, whose list stays empty.
    std::vector<std::string>& values = FValues[std::string(option->Name)];
    switch (option->Kind) {
      case TOptionSpec::TKind::Flag:
        if (hasAttached) throw EUsageError("option '" + std::string(argument) + "' takes no value");
        break;
      case TOptionSpec::TKind::Value:
        if (!values.empty()) throw EUsageError("option '" + std::string(argument) + "' is given twice");
        if (hasAttached) {
          values.emplace_back(attached);
        } else {
          if (i + 1 >= arguments.size()) throw EUsageError("option '" + std::string(argument) + "' needs a value");
          // The next argument is taken whatever it looks like, even when it starts with '-'.
          values.push_back(arguments[++i]);
        }
        break;
      case TOptionSpec::TKind::List: {
        const size_t before = values.size();
        if (hasAttached) values.emplace_back(attached);
        // A language file ends the list, so in "--forms a.dfm b.dfm de.lng" the last one stays
        // positional. Giving the option again adds to the same list.
        while (i + 1 < arguments.size() && !IsOption(arguments[i + 1]) && arguments[i + 1] != "--" &&
               !NamesLanguageFile(arguments[i + 1]))
          values.push_back(arguments[++i]);
        if (values.size() == before)
          throw EUsageError("option '" + std::string(argument) + "' needs at least one value");
        break;
      }
    }
  }
}

std::string TCommandLine::Value(std::string_view option, std::string_view fallback) const {
  const auto found = FValues.find(option);
  if (found == FValues.end() || found->second.empty()) return std::string(fallback);
  return found->second.front();
}

std::string_view TCommandLine::Choice(std::string_view option, std::initializer_list<std::string_view> choices) const {
  const std::vector<std::string>& given = Values(option);
  // The first choice is the default, so choices must not be empty.
  if (given.empty()) return *choices.begin();
  for (const std::string_view choice : choices)
    if (given.front() == choice) return choice;
  std::string names;
  for (const std::string_view choice : choices) names += (names.empty() ? "" : " or ") + std::string(choice);
  throw EUsageError(std::string(option) + " takes " + names + ", not '" + given.front() + "'");
}

const std::vector<std::string>& TCommandLine::Values(std::string_view option) const {
  // Static, so that the reference returned for an option not given stays valid.
  static const std::vector<std::string> none;
  const auto found = FValues.find(option);
  return found == FValues.end() ? none : found->second;
}

}  // namespace VadiLanguage::lngtool
