/*
 * Gives argument lists to TCommandLine with a small option table of one list, one value and one
 * flag, and checks what it sorts into options and positional arguments and what it refuses,
 * without running any command.
 */
#include "lngtool/tool/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace VadiLanguage::lngtool {
namespace {

using TKind = TOptionSpec::TKind;

constexpr TOptionSpec Options[] = {
    {"--forms", "", TKind::List},
    {"-o", "--output", TKind::Value},
    {"--json", "", TKind::Flag},
};

TCommandLine Parse(std::vector<std::string> arguments) { return TCommandLine(arguments, Options); }

// german.LNG ends the list in any letter case and is positional itself, as is x.lng after it. The
// later --forms=c.dfm adds to the same list instead of replacing it.
TEST(CommandLineTest, ListOptionsEndAtTheNextOptionOrTheFirstLanguageFile) {
  const TCommandLine line = Parse({"--forms", "a.dfm", "b.dfm", "german.LNG", "x.lng", "--forms=c.dfm", "-o", "out"});
  EXPECT_EQ(line.Values("--forms"), (std::vector<std::string>{"a.dfm", "b.dfm", "c.dfm"}));
  EXPECT_EQ(line.Positional(), (std::vector<std::string>{"german.LNG", "x.lng"}));
  EXPECT_EQ(line.Value("-o"), "out");
}

TEST(CommandLineTest, AliasesFlagsAndTheEndOfOptions) {
  // After "--" even the names of known options are positional, so --forms is not set and the last
  // -o asks for no value.
  const TCommandLine line = Parse({"--output=t.lng", "--json", "--", "--forms", "-o"});
  EXPECT_EQ(line.Value("-o"), "t.lng");
  EXPECT_TRUE(line.Has("--json"));
  EXPECT_FALSE(line.Has("--forms"));
  EXPECT_EQ(line.Value("--missing", "fallback"), "fallback");
  EXPECT_EQ(line.Positional(), (std::vector<std::string>{"--forms", "-o"}));
}

TEST(CommandLineTest, MistakesAreUsageErrors) {
  // In order: an unknown option, a missing value, a value given twice, a flag with a value, and
  // two lists left empty, one ended at once by a language file, one by the next option.
  const std::vector<std::vector<std::string>> wrong = {
      {"--unknown"}, {"-o"}, {"-o", "a", "-o", "b"}, {"--json=yes"}, {"--forms", "german.lng"}, {"--forms", "--json"},
  };
  for (const auto& arguments : wrong) EXPECT_THROW(Parse(arguments), EUsageError) << arguments.front();
}

}  // namespace
}  // namespace VadiLanguage::lngtool
