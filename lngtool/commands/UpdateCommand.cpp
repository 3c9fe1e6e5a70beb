#include "lngtool/tool/Commands.h"
#include "vadilanguage/tooling/LanguageFileUpdate.h"
#include "lngtool/tool/TemplateFile.h"
#include "vadilanguage/tooling/TextFile.h"

namespace VadiLanguage::lngtool {

namespace {

constexpr TOptionSpec Options[] = {
    {"--template", "", TOptionSpec::TKind::Value},
    {"--dry-run", "-n", TOptionSpec::TKind::Flag},
};

constexpr std::string_view Help =
    "Usage: lngtool update --template T.lng [--dry-run] FILE.lng...\n"
    "\n"
    "Brings each language file up to date with the template (the file lngtool extract writes),\n"
    "in place, in [Translations] and [Custom]:\n"
    "  - every translation and comment stays where it is;\n"
    "  - a key the file lacks is added, after the key the template has before it, as a line\n"
    "        ;? frmMain.btnOpen.Caption=Open\n"
    "    with the designed text: to translate it, take away ';? ' and change the text; until\n"
    "    then lngtool status counts it as missing and the program shows the designed text;\n"
    "  - a key the template no longer has moves into a block of ';~' lines at the end of the file,\n"
    "    under its section; it is never deleted, and comes back translated when the template\n"
    "    has the key again. Delete those lines yourself when you no longer need them.\n"
    "A plural form the template lacks (Ident[few] beside Ident[one] and Ident[other]) is kept\n"
    "as it is, and so is a key of [Translations] for a property the template lists no text of\n"
    "(frmMain.btnClick.Width=120, or one outside a translator's property policy): extract writes\n"
    "texts alone, and lngtool check judges such keys against the forms.\n"
    "Other sections, such as [Language], are not touched, and neither is a text section\n"
    "the template does not have at all.\n"
    "The file keeps its encoding (UTF-8, UTF-8 or UTF-16 with a byte-order mark) and line ends;\n"
    "it is replaced at once (a new file beside it, renamed over it, its permissions kept), and\n"
    "left as it was on any error and when nothing changes. A second update changes nothing.\n"
    "\n"
    "Options:\n"
    "  --template T.lng   the template (needed)\n"
    "  -n, --dry-run      write nothing; name the files that an update would change\n"
    "\n"
    "Exit status: 0; 1 when a file cannot be read or written (the others are still updated);\n"
    "2 for a usage error. With --dry-run, 1 also when a file would change.\n";

int Run(const TCommandLine& arguments, TToolOutput& output) {
  if (arguments.Positional().empty()) throw EUsageError("no language file given");
  const std::unique_ptr<VadiLanguage::TIniDocument> templateFile = ReadTemplate(arguments);
  const bool dryRun = arguments.Has("--dry-run");
  int status = 0;
  for (const std::string& path : arguments.Positional()) {
    try {
      const TTextFile file = ReadTextFile(path);
      const std::string updated = UpdateLanguageText(file.Text, *templateFile, file.LineEnd);
      if (updated == file.Text) continue;
      if (dryRun) {
        output.Out << path << ": would be updated\n";
        status = 1;
        continue;
      }
      WriteFileAtomically(path, file.Encoding == VadiLanguage::TTextEncoding::Utf8 ? updated : VadiLanguage::EncodeText(updated, file.Encoding));
      output.Out << path << ": updated\n";
    } catch (const std::exception& error) {
      output.Err << VadiLanguage::ExceptionMessage(error) << " (left as it was)\n";
      status = 1;
    }
  }
  return status;
}

}  // namespace

const TCommand& UpdateCommand() {
  static const TCommand command{"update", "bring language files up to date with the template, in place", Help,
                                Options, Run};
  return command;
}

}  // namespace VadiLanguage::lngtool
