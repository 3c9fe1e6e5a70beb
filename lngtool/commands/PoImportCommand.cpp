#include <filesystem>

#include "lngtool/catalogue/Catalogue.h"
#include "lngtool/tool/CommandArguments.h"
#include "lngtool/tool/Commands.h"
#include "vadilanguage/tooling/TextFile.h"

namespace VadiLanguage::lngtool {

namespace {

constexpr TOptionSpec Options[] = {
    {.Name = "-o", .Alias = "--output", .Kind = TOptionSpec::TKind::Value, .Value = "FILE.lng",
     .Help = "the language file to write (needed)"},
};

constexpr std::string_view Description =
    "Writes the language file of a gettext catalogue that lngtool po export wrote and a translator\n"
    "translated: [Language] from the header, then [Translations] and [Custom], a key per message\n"
    "(msgctxt \"[Section]key\") with its msgstr, under its translator comments. A message without a\n"
    "translation, or a fuzzy one, becomes a line ';? key=designed text', which lngtool status counts\n"
    "as missing and the program does not read. Texts with blanks at either end are quoted.\n"
    "The catalogue is read with libgettextpo; its errors are reported with file and line, and a\n"
    "catalogue that is not UTF-8, has plural messages, texts of several lines or two messages of\n"
    "one key (msgctxt, in any letter case) is refused.\n"
    "An existing FILE.lng is replaced at once (never half written) and keeps its encoding, byte-order\n"
    "mark, line ends and permissions; its content is the catalogue's alone: what the catalogue\n"
    "does not hold, such as the file's block of obsolete ';~' keys and comments away from an\n"
    "entry, is not kept. A new FILE.lng is UTF-8 with LF.\n";

constexpr std::string_view Closing =
    "Exit status: 0 when written, 1 when a file cannot be read or written, 2 for a usage error.\n";

int Run(const TCommandLine& arguments, TToolOutput&) {
  const std::string& path = OnlyInput(arguments, "catalogue");
  const std::string output = OutputFile(arguments, "FILE.lng");
  const TCatalogue catalogue = ReadCatalogue(path);
  // A file written over keeps the way its bytes are written.
  TTextFile written;
  std::error_code error;
  if (std::filesystem::exists(output, error)) written = ReadTextFile(output);
  WriteFileAtomically(output, VadiLanguage::EncodeText(LanguageTextOf(catalogue, written.LineEnd), written.Encoding));
  return 0;
}

}  // namespace

const TCommand& PoImportCommand() {
  static const TCommand command{
      .Name = "po import",
      .Summary = "write the language file of a translated gettext catalogue",
      .Usage = "lngtool po import FILE.po -o FILE.lng",
      .Description = Description,
      .Options = Options,
      .Closing = Closing,
      .Run = Run,
  };
  return command;
}

}  // namespace VadiLanguage::lngtool
