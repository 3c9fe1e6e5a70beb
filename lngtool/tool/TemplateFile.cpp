/*
 * Parses the file given as --template into an ini document that the caller owns, and checks for
 * the option before reading anything.
 */
#include "lngtool/tool/TemplateFile.h"

#include "vadilanguage/tooling/TextFile.h"

namespace VadiLanguage::lngtool {

std::unique_ptr<VadiLanguage::TIniDocument> ReadTemplate(const TCommandLine& arguments) {
  if (!arguments.Has("--template")) throw EUsageError("--template T.lng is needed: the file to compare with");
  return std::make_unique<VadiLanguage::TIniDocument>(ReadTextFile(arguments.Value("--template")).Text);
}

}  // namespace VadiLanguage::lngtool
