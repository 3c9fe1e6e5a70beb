#include <optional>

#include "lngtool/tool/CommandArguments.h"
#include "lngtool/tool/Commands.h"
#include "lngtool/tool/WrittenFile.h"
#include "vadilanguage/tooling/AtomicFile.h"
#include "vadilanguage/tooling/LanguageFileUpdate.h"
#include "vadilanguage/tooling/TextFile.h"

namespace VadiLanguage::lngtool {

namespace {

constexpr TOptionSpec Options[] = {
    TemplateOption,
    {.Name = "--dry-run", .Alias = "-n", .Kind = TOptionSpec::TKind::Flag,
     .Help = "write nothing; name the files that an update would change"},
    BreakHardLinksOption,
};

constexpr std::string_view Description =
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
    "The file keeps its encoding (UTF-8, UTF-8 or UTF-16 with a byte-order mark) and line ends,\n"
    "and is left as it was on any error and when nothing changes. A second update changes nothing.\n"
    "Two updates of one file at the same time take turns: the second updates what the first wrote.\n"
    "Each file updated is named on standard output (FILE: updated); each one that cannot be\n"
    "read or written is an error on standard error, and the others are still updated.\n";

constexpr std::string_view Closing =
    "Exit status: 0; 1 when a file cannot be read or written (the others are still updated);\n"
    "2 for a usage error. With --dry-run, 1 also when a file would change.\n";

int Run(const TCommandLine& arguments, TToolOutput& output) {
  if (arguments.Positional().empty()) throw EUsageError("no language file given");
  const std::unique_ptr<VadiLanguage::TIniDocument> templateFile = ReadTemplate(arguments);
  const bool dryRun = arguments.Has("--dry-run");
  const VadiLanguage::TWriteOptions options = WriteOptionsOf(arguments, output);
  int status = 0;
  for (const std::string& path : arguments.Positional()) {
    try {
      // Held from the read to the rename: another writer's update in between would be lost.
      std::optional<TWriteLock> lock;
      if (!dryRun) lock.emplace(path, options);
      const TTextFile file = ReadTextFile(path);
      const std::string updated = UpdateLanguageText(file.Text, *templateFile, file.LineEnd);
      if (updated == file.Text) continue;
      if (dryRun) {
        output.Out << path << ": would be updated\n";
        status = 1;
        continue;
      }
      WriteFileAtomically(*lock, file.Encoding == VadiLanguage::TTextEncoding::Utf8 ? updated : VadiLanguage::EncodeText(updated, file.Encoding),
                          options);
      output.Out << path << ": updated\n";
    } catch (const EFileError& error) {
      output.Findings.Add(error);
    }
  }
  return status;
}

}  // namespace

const TCommand& UpdateCommand() {
  static const std::string description = WritingDescription(Description);
  static const TCommand command{
      .Name = "update",
      .Summary = "bring language files up to date with the template, in place",
      .Usage = "lngtool update --template T.lng [--dry-run] [--break-hard-links] FILE.lng...",
      .Description = description,
      .Options = Options,
      .Closing = Closing,
      .Run = Run,
  };
  return command;
}

}  // namespace VadiLanguage::lngtool
