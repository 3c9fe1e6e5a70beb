/*
 * Parses the file that --template names into a document the caller owns; without the option it
 * throws before reading anything.
 */
#include "lngtool/TemplateFile.h"

#include "lngtool/TextFile.h"

namespace lngtool {

std::unique_ptr<rad::TIniDocument> ReadTemplate(const TCommandLine& arguments) {
  if (!arguments.Has("--template")) throw EUsageError("--template T.lng is needed: the file to compare with");
  return std::make_unique<rad::TIniDocument>(ReadTextFile(arguments.Value("--template")).Text);
}

}  // namespace lngtool
