// Each command's --help is written from its option table, so that the two cannot drift.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "RunLngtool.h"
#include "lngtool/tool/Command.h"

namespace VadiLanguage::test {

using namespace lngtool;
namespace {

// text with every run of blanks and line ends made one space.
std::string Words(std::string_view text) {
  std::string words;
  std::istringstream in{std::string(text)};
  // The stream operator skips any run of blanks, so leading and trailing ones leave nothing
  // behind.
  for (std::string word; in >> word;) words += (words.empty() ? "" : " ") + word;
  return words;
}

// The options a usage line names: its words that start with '-'.
std::set<std::string> OptionsNamed(std::string_view usage) {
  std::set<std::string> names;
  for (size_t at = usage.find('-'); at != std::string_view::npos; at = usage.find('-', at)) {
    // Without the min, a name at the very end of the usage would have npos as its end.
    const size_t end = std::min(usage.find_first_of(" ]|=\n", at), usage.size());
    // A '-' counts only at the start, after a blank or after '['. From "[-o FILE]" this takes
    // "-o", while the '-' within a word such as "any-property" is passed over.
    if (at == 0 || usage[at - 1] == ' ' || usage[at - 1] == '[') names.emplace(usage.substr(at, end - at));
    at = end;
  }
  return names;
}

// Table and usage line are compared both ways: an option missing from the usage fails, and so does
// a name in the usage that the table lacks.
TEST(CommandHelpTest, EveryOptionIsInTheUsageAndHasItsHelpLine) {
  for (const TCommand& command : Commands()) {
    SCOPED_TRACE(command.Name);
    // A command's name may be two words, which have to arrive as two arguments. For a name of one
    // word the second argument is --help as well, so the tool then gets it twice.
    const TToolRun run = RunLngtool({std::string(command.Name.substr(0, command.Name.find(' '))),
                                     std::string(command.Name.find(' ') == std::string_view::npos
                                                     ? "--help"
                                                     : command.Name.substr(command.Name.find(' ') + 1)),
                                     "--help"});
    EXPECT_EQ(run.Status, 0);
    const std::string& help = run.Out;
    EXPECT_EQ(help.rfind("Usage: lngtool " + std::string(command.Name) + " ", 0), 0u) << help;
    std::set<std::string> spellings;
    for (const TOptionSpec& option : command.Options) {
      SCOPED_TRACE(option.Name);
      EXPECT_FALSE(option.Help.empty());
      // Both sides go through Words because the page may break an option's help over several
      // lines.
      EXPECT_NE(Words(help).find(Words(option.Help)), std::string::npos) << help;
      spellings.emplace(option.Name);
      if (!option.Alias.empty()) spellings.emplace(option.Alias);
      // Either spelling in the usage is enough. An empty alias cannot pass by accident, since each
      // name OptionsNamed returns begins with '-'.
      EXPECT_TRUE(OptionsNamed(command.Usage).contains(std::string(option.Name)) ||
                  OptionsNamed(command.Usage).contains(std::string(option.Alias)))
          << command.Usage;
    }
    for (const std::string& named : OptionsNamed(command.Usage)) EXPECT_TRUE(spellings.contains(named)) << named;
    std::istringstream lines(help);
    // The limit counts bytes, so a letter outside ASCII takes more than one of the 100.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 100u) << line;
  }
}

}  // namespace
}  // namespace VadiLanguage::test
