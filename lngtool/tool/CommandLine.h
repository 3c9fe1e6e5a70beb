#pragma once

#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vadilanguage/core/Exceptions.h"

namespace VadiLanguage::lngtool {

// A command line the tool cannot act on; the tool says what is wrong and exits with status 2.
class EUsageError : public VadiLanguage::Exception {
 public:
  using VadiLanguage::Exception::Exception;
};

// One option a subcommand takes, with its line of the command's --help.
struct TOptionSpec {
  enum class TKind {
    Flag,   // --json: present or not
    Value,  // -o FILE: one value, given once
    List,   // --forms A.dfm B.dfm: every argument up to the next option or the first language
            // file (a name ending in .lng); may be given again to add more
  };
  std::string_view Name;        // "--forms", "-o"
  std::string_view Alias = {};  // another spelling, "--output"; may be empty
  TKind Kind = TKind::Flag;
  std::string_view Value = {};  // what --help calls its value: "FILE.po", "FORM.dfm..."
  std::string_view Help = {};   // what it does: words that --help wraps; "\n" starts a new line
};

// The arguments of one subcommand, split into options and the positional arguments left over.
// "--name=value" is taken as "--name value"; after "--" every argument is positional.
class TCommandLine {
 public:
  TCommandLine(std::span<const std::string> arguments, std::span<const TOptionSpec> options);

  bool Has(std::string_view option) const { return FValues.contains(std::string(option)); }
  // The value of a Value option; fallback when it was not given.
  std::string Value(std::string_view option, std::string_view fallback = {}) const;
  // The value of a Value option that must be one of choices; the first of them when it was not
  // given. Any other value is a usage error that names the choices.
  std::string_view Choice(std::string_view option, std::initializer_list<std::string_view> choices) const;
  // Every value of a List option (or the one of a Value option), in the order given.
  const std::vector<std::string>& Values(std::string_view option) const;
  const std::vector<std::string>& Positional() const { return FPositional; }

 private:
  std::map<std::string, std::vector<std::string>, std::less<>> FValues;
  std::vector<std::string> FPositional;
};

}  // namespace VadiLanguage::lngtool
