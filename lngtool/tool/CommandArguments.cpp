/*
 * Checks the arguments that several commands share and turns a missing or surplus one into an
 * EUsageError whose message names what is needed.
 */
#include "lngtool/tool/CommandArguments.h"

#include "vadilanguage/tooling/TextFile.h"

namespace VadiLanguage::lngtool {

std::unique_ptr<VadiLanguage::TIniDocument> ReadTemplate(const TCommandLine& arguments) {
  if (!arguments.Has("--template")) throw EUsageError("--template T.lng is needed: the file to compare with");
  return std::make_unique<VadiLanguage::TIniDocument>(ReadTextFile(arguments.Value("--template")).Text);
}

const std::string& OnlyInput(const TCommandLine& arguments, std::string_view what) {
  // None is refused like too many, so front() below has an element; two files give "give one
  // language file, not 2".
  if (arguments.Positional().size() != 1)
    throw EUsageError("give one " + std::string(what) + ", not " + std::to_string(arguments.Positional().size()));
  return arguments.Positional().front();
}

std::string OutputFile(const TCommandLine& arguments, std::string_view file) {
  if (!arguments.Has("-o")) throw EUsageError("-o " + std::string(file) + " is needed: the file to write");
  return arguments.Value("-o");
}

}  // namespace VadiLanguage::lngtool
