/*
 * Writes a pseudo-language file from a template, to try a program in. RunPseudo checks the command
 * line and gathers the options first, then reads the template, lets PseudoLanguageText make the
 * whole new text and writes that in one step. Bad usage leaves as an EUsageError before the
 * template is read or anything is written.
 */
#include <charconv>

#include "lngtool/tool/CommandArguments.h"
#include "lngtool/tool/Commands.h"
#include "lngtool/tool/WrittenFile.h"
#include "vadilanguage/tooling/PseudoLanguage.h"
#include "vadilanguage/tooling/TextFile.h"

namespace VadiLanguage::lngtool {

namespace {

// RunPseudo asks for --rtl, --expand and --separator by these same literals, so a name changed
// here has to be changed there too.
constexpr TOptionSpec Options[] = {
    {.Name = "--template", .Kind = TOptionSpec::TKind::Value, .Value = "T.lng",
     .Help = "the template (needed): lngtool extract writes it"},
    {.Name = "--rtl", .Kind = TOptionSpec::TKind::Flag,
     .Help = "right to left: each text also wrapped in the right-to-left override marks U+202E ... U+202C, "
             "and the forms laid out from the right"},
    {.Name = "--expand", .Kind = TOptionSpec::TKind::Value, .Value = "PERCENT",
     .Help = "how much longer each text is made (0 to 300; 35 unless given)"},
    {.Name = "--separator", .Kind = TOptionSpec::TKind::Value, .Value = "SEP",
     .Help = "where list values (Lines, Items) are cut, each line a text of its own ('|' unless given)"},
    {.Name = "-o", .Alias = "--output", .Kind = TOptionSpec::TKind::Value, .Value = "FILE",
     .Help = "the pseudo-language file to write (needed); replaced at once, never half written"},
    BreakHardLinksOption,
};

constexpr std::string_view Description =
    "Writes a pseudo-language: every text of the template changed the way pseudo-localization\n"
    "changes it, so that a program run in it shows at a glance what translators will meet:\n"
    "  Save  ->  [Şȧṽḗ o]\n"
    "Letters become accented look-alikes that stay readable, each text is made longer (35 % by\n"
    "default) with words appended, and bracketed, so that a text cut off by its control loses its\n"
    "']' and a text the program builds from pieces shows its brackets inside. Placeholders ({0},\n"
    "{1:>8}, {{ }}), the letter after an accelerator '&' ('&&' is a '&'), '~' (a tab), the list\n"
    "separator and web addresses are kept as they are, so the program works in it as in any other.\n"
    "A text the program shows without brackets and accents never reached a language file.\n"
    "\n"
    "The file's [Language] is Code=en-XA (Code=ar-XB and Direction=RightToLeft with --rtl); a plural\n"
    "text gets every form that language needs. Left out, so that the program keeps its own: keys\n"
    "whose designed text is empty, and the properties of Qt widgets that hold what the program\n"
    "parses rather than prose (shortcut, styleSheet, inputMask, displayFormat, format).\n";

constexpr std::string_view Closing =
    "Exit status: 0 when written, 1 when the template cannot be read or the file not written, 2 for\n"
    "a usage error.\n"
    "Example: lngtool pseudo --template template.lng -o pseudo.lng\n";

int RunPseudo(const TCommandLine& arguments, TToolOutput& output) {
  // A file named without an option is refused rather than ignored: it could be meant as the
  // template or as the output, and both have options of their own.
  if (!arguments.Positional().empty())
    throw EUsageError("pseudo takes no language file: it writes one from --template, with -o");
  const std::string file = OutputFile(arguments, "FILE.lng");
  // The options start from the defaults of TPseudoOptions, and a value is overwritten only when
  // its option is given; the defaults told in the help texts have to agree with that type.
  TPseudoOptions options;
  options.RightToLeft = arguments.Has("--rtl");
  if (arguments.Has("--separator")) options.Separator = arguments.Value("--separator");
  if (arguments.Has("--expand")) {
    const std::string value = arguments.Value("--expand");
    // The whole value must be a number. '50%' stops at the '%', so end falls short of the end of
    // value and it is refused; an empty value or 'abc' sets error, as does a number too large for
    // the type. '-5' and '301' parse but fail the range check, while 0 and 300 pass. Since end
    // points into value, value must not change before the comparison.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), options.Expansion);
    if (error != std::errc() || end != value.data() + value.size() || options.Expansion < 0 || options.Expansion > 300)
      throw EUsageError("--expand takes a percentage from 0 to 300, not '" + value + "'");
  }
  const std::unique_ptr<VadiLanguage::TIniDocument> templateFile = ReadTemplate(arguments);
  // Nothing of an existing output file is read here: the new content depends on the template and
  // the options alone.
  WriteFileAtomically(file, PseudoLanguageText(*templateFile, options), WriteOptionsOf(arguments, output));
  return 0;
}

}  // namespace

const TCommand& PseudoCommand() {
  // description is built before command, whose initialiser uses it, and both last until the
  // program ends.
  static const std::string description = WritingDescription(Description);
  static const TCommand command{
      .Name = "pseudo",
      .Summary = "write a pseudo-language from a template, to try the program in",
      .Usage = "lngtool pseudo --template T.lng [--rtl] [--expand PERCENT] [--separator SEP] -o FILE.lng\n"
               "                     [--break-hard-links]",
      .Description = description,
      .Options = Options,
      .Closing = Closing,
      .Run = RunPseudo,
  };
  return command;
}

}  // namespace VadiLanguage::lngtool
