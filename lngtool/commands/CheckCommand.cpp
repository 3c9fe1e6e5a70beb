/*
 * Implements a command that checks language files, optionally against a template and the program's
 * forms, and gathers what it finds in one list shared by the whole run. Run settles the command
 * line first, throwing usage errors, then reads the template, loads the forms and hands them the
 * policy before the first file is checked. Each language file is then read and judged in turn, by
 * the forms when there are some and by CheckLanguageFile otherwise. A file that cannot be read
 * becomes a finding and does not stop the others. CheckCommand ties Run to its options and help
 * texts.
 */
#include <memory>
#include <optional>

#include "lngtool/tool/Commands.h"
#include "lngtool/forms/ProgramForms.h"
#include "vadilanguage/tooling/Findings.h"
#include "vadilanguage/tooling/LanguageCheck.h"
#include "vadilanguage/tooling/TextFile.h"
#include "vadilanguage/core/IniDocument.h"

namespace VadiLanguage::lngtool {

namespace {

using TKind = TOptionSpec::TKind;

// The code below looks options up by these names as plain strings, so a renamed option must change
// there too. The choices shown for --format and --policy are likewise repeated in the calls of
// Choice.
constexpr TOptionSpec Options[] = {
    {.Name = "--forms", .Kind = TKind::List, .Value = "FORM.dfm...",
     .Help = "the program's stored form descriptions (any root class; event handlers are not bound); without "
             "them, the checks that need no forms. It takes every name up to the next option or the first one "
             "ending in .lng: name language files of other names before --forms"},
    {.Name = "--ui", .Kind = TKind::List, .Value = "FORM.ui...",
     .Help = "the program's Qt Designer forms, instead of --forms, taken alike"},
    {.Name = "--template", .Kind = TKind::Value, .Value = "T.lng",
     .Help = "the template (lngtool extract): keys it lacks are obsolete, and each [Custom] translation must "
             "keep its text's placeholders {0}, {1}, ..."},
    {.Name = "--fit", .Kind = TKind::Flag,
     .Help = "also measure every text the file writes that a control shows in a fixed space, in the control's "
             "font, once the file is applied: a text that is wider than its control, a label that sizes itself "
             "and then crosses its parent's edge or overlaps a neighbour, a menu or tool bar entry that falls off "
             "the bar, and a Designer window that must grow beyond its designed size are warnings with the widths "
             "(see below)"},
    {.Name = "--separator", .Kind = TKind::Value, .Value = "SEP",
     .Help = "where list values (Lines, Items) are cut; by default the StringsSeparator of the translator the "
             "forms hold ('|' with --ui, as WidgetTranslator)"},
    {.Name = "--policy", .Kind = TKind::Value, .Value = "POLICY",
     .Help = "the property policy the program sets: any-property, texts-and-presentation or texts; by default "
             "the PropertyPolicy of the translator the forms hold (any-property when none is set), and "
             "texts-and-presentation with --ui, as WidgetTranslator's"},
    {.Name = "--allow", .Kind = TKind::List, .Value = "CLASS.PROPERTY...",
     .Help = "properties the program allows beyond its policy, as its AllowProperty or allowProperty calls do: "
             "TCheckBox.Checked"},
    {.Name = "--format", .Kind = TKind::Value, .Value = "text|json",
     .Help = "json: print the findings as one JSON array on standard output instead:\n"
             "[{\"file\", \"line\", \"severity\", \"message\"}, ...], with \"category\" and \"property\" for an "
             "entry outside the policy"},
};

// One literal joined from adjacent pieces, so each line of the text needs its own \n. What it says
// of --policy, --allow and --fit has to stay in step with GivenPolicy and Run below.
constexpr std::string_view Description =
    "Reports every problem of every language file, one per line, as FILE:LINE: error: ... or\n"
    "FILE:LINE: warning: ... The rules a file must keep are in docs/language-files.md, and in the\n"
    "reference that lngtool classes --format markdown writes.\n"
    "A file that holds a NUL byte or is not UTF-8 text (or valid UTF-16) is an error, as for update\n"
    "and po export; the rest of it is still checked, since the program's translator reads it all\n"
    "the same.\n"
    "\n"
    "With --forms, each entry of [Translations] is written into the forms of those descriptions\n"
    "exactly as the program's translator writes it: an error is what applying the file would refuse\n"
    "(a value the property does not take, with the program's own message), or what it would silently\n"
    "skip (a path that reaches no component, a property the class does not have, an event, a\n"
    "property that can only be read), with the names that would work.\n"
    "\n"
    "With --ui, the forms of a plain Qt Widgets program drawn in Qt Designer are loaded into widgets\n"
    "(by Qt's QUiLoader) and each entry is written into them by the Qt bridge's WidgetTranslator, as\n"
    "the program would: an error is a value the property's type refuses, or an entry that changes\n"
    "nothing (no window or object of that name, no such property, one that can only be read, a tab\n"
    "that is not there). An entry goes to every window of its first segment's name and passes when\n"
    "one of them takes it. It warns of objects no path reaches: a name with a dot or with a blank at\n"
    "either end, and a name an object before it has (the first in creation order is the one used).\n"
    "\n"
    "With either, each entry is judged by the translator's property policy (docs/language-files.md,\n"
    "the trust model): a property outside it (state or behaviour such as Checked, echoMode or\n"
    "styleSheet; presentation under a policy of texts alone), or a text that adds markup or a link\n"
    "its designed text lacks, is an error where the policy refuses it, since the translator skips\n"
    "it, and a warning where the translator's policy allows any property (as TVadiLanguage's does\n"
    "unless its PropertyPolicy says otherwise); the message names the category and the property.\n"
    "\n"
    "Paths of objects the program makes in code, which the forms do not have, are marked by a\n"
    "comment line of the file or of the template, ;@runtime PATH... (AboutDialog, or\n"
    "PhotoWindow.labelCount: the object and all below it): their entries are not written into the\n"
    "forms, and only the checks that need no forms run on them. The program's own check\n"
    "(WidgetTranslator::checkLanguageFile, CheckLanguageFile of TVadiLanguage) reaches them.\n"
    "\n"
    "Warnings: unknown sections; lines that are no entries; a key repeated in any letter case;\n"
    "empty values; '~' in [Translations] (a tab, unless the template's designed text has it there\n"
    "too); outer quotes the reader takes off where no blank at either end needs them; an unknown\n"
    "[Language] Code, Direction or Escapes; \\n or \\t in a file without Escapes=Backslash, and\n"
    "a backslash that starts no escape in one with it; plural categories the file's language\n"
    "needs and lacks, or does not have. A [Custom] text with braces that is no valid message is a\n"
    "warning, or an error against a template.\n"
    "\n"
    "With --fit, a text that does not fit is a warning at its entry's line:\n"
    "  german.lng:31: warning: frmMain.btnClick.Caption: 'Hier klicken, um fortzufahren' needs 163 px,\n"
    "  the button has 75 px\n"
    "measured with Qt's font metrics on the offscreen platform, as the program shows it; the font the\n"
    "form names stands in by one of this machine's when it lacks it, and the warning says which.\n"
    "Designer forms are laid out at their designed size with the file's texts. Texts of hidden\n"
    "controls, of tab pages not shown and of controls without a size are not measured. With --format\n"
    "json each such finding has \"fit\": {\"key\", \"text\", \"needed\", \"available\", \"font\",\n"
    "\"fontAsked\"} (available -1: the control grows with its text).\n";

constexpr std::string_view Closing =
    "Exit status: 0 when no file has errors (warnings alone pass), 1 when one has, 2 for a usage error.\n"
    "Example: lngtool check --forms Main.dfm --template template.lng german.lng french.lng\n";

// The policy --policy names (none when it is not given) and the properties --allow names.
TFormsPolicy GivenPolicy(const TCommandLine& arguments) {
  // Level is touched only when --policy is given; otherwise it stays as TFormsPolicy starts it, so
  // that the forms' own translator can decide, as the option's help promises.
  TFormsPolicy policy;
  if (arguments.Has("--policy")) {
    const std::string_view name = arguments.Choice("--policy", {"any-property", "texts-and-presentation", "texts"});
    // The last arm takes whatever is not one of the first two names. A fourth name added to the
    // list above needs an arm of its own, or it would be taken for texts.
    policy.Level = name == "any-property"             ? VadiLanguage::ppAnyProperty
                   : name == "texts-and-presentation" ? VadiLanguage::ppTextsAndPresentation
                                                      : VadiLanguage::ppTexts;
  }
  // Leaving here keeps an absent --allow, which is fine, apart from one given without names, which
  // is refused at the end.
  if (!arguments.Has("--allow")) return policy;
  for (const std::string& name : arguments.Values("--allow")) {
    // Cut at the last dot, so the property is the part without dots: TCheckBox.Checked has its dot
    // at 9 and gives TCheckBox and Checked, while A.B.C gives A.B and C.
    const size_t dot = name.rfind('.');
    // Both sides must have text: a name without a dot, .Checked (dot at 0) and TCheckBox. (dot at
    // 9, size 10) are refused.
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size())
      throw EUsageError("--allow takes CLASS.PROPERTY (TCheckBox.Checked), not '" + name + "'");
    policy.Allowed.push_back({name.substr(0, dot), name.substr(dot + 1)});
  }
  // Each name above either adds an entry or throws, so the list is empty here only when --allow
  // had no names at all.
  if (policy.Allowed.empty()) throw EUsageError("--allow needs CLASS.PROPERTY names (TCheckBox.Checked)");
  return policy;
}

// Without language files: when --forms or --ui took arguments, which of them look like language
// files (names that are no form's), since those lists read up to the first .lng name only.
std::string NoLanguageFileMessage(const TCommandLine& arguments) {
  std::string message = "no language file given";
  // Run calls this before it refuses --forms together with --ui, so both may be present; --forms
  // is then the one reported.
  const std::string option = arguments.Has("--forms") ? "--forms" : arguments.Has("--ui") ? "--ui" : "";
  if (option.empty()) return message;
  std::vector<std::string> taken;
  // With --forms Main.dfm german.ini only german.ini is kept, the likely language file. The
  // endings are compared in their letter case, so Main.DFM is kept too.
  for (const std::string& name : arguments.Values(option))
    if (!name.ends_with(".dfm") && !name.ends_with(".ui")) taken.push_back(name);
  // When every name ends like a form, none stands out, and the message lists them all: --forms
  // Main.dfm alone reports Main.dfm.
  if (taken.empty()) taken = arguments.Values(option);
  std::string names;
  for (const std::string& name : taken) names += (names.empty() ? "" : ", ") + name;
  // A fixed name that fits the option, for the sample command at the end of the message; it is not
  // taken from the user's arguments.
  const std::string example = option == "--forms" ? "Main.dfm" : "main.ui";
  return message + ": " + names +
         (taken.size() == 1 ? " was taken as a form description: " : " were taken as form descriptions: ") + option +
         " takes every argument up to the next option or the first name ending in .lng; put the language files "
         "after '--' (lngtool check " + option + " " + example + " -- german.ini)";
}

int Run(const TCommandLine& arguments, TToolOutput& output) {
  // Set before the other checks, so the chosen form of output is already known when one of them
  // throws or the first finding is added.
  output.JsonFindings = arguments.Choice("--format", {"text", "json"}) == "json";
  // Comes before the check for both form options, so a command line with both mistakes is told of
  // the missing language file.
  if (arguments.Positional().empty()) throw EUsageError(NoLanguageFileMessage(arguments));
  if (arguments.Has("--forms") && arguments.Has("--ui"))
    throw EUsageError("--forms and --ui cannot be combined: a program's forms are of one kind");
  // Read before the template and the forms, so a malformed --policy or --allow ends the run before
  // any of that work.
  const TFormsPolicy policy = GivenPolicy(arguments);

  // A reference into output, not a copy: what the template, the forms and the language files add
  // here is what the caller gets.
  TFindings& findings = output.Findings;
  // Declared outside the loop because each check borrows it by raw pointer; it stays null without
  // --template, and the checks are then given a null template.
  std::unique_ptr<VadiLanguage::TIniDocument> templateDocument;
  // Not inside a try, unlike the language files below: a template that cannot be read ends the
  // run, since the checks against it would have nothing to compare with.
  if (arguments.Has("--template")) templateDocument = ReadFileToCheck(arguments.Value("--template"), findings);

  // Loaded before any file is read, so that a description that does not load is reported alone.
  TProgramForms forms(arguments, findings);
  // Must come before the first Check, so that all files are judged under the same policy.
  forms.SetPolicy(policy);
  const bool fit = arguments.Has("--fit");
  // Asked of the loaded forms and not of the options, so it has to follow their construction.
  if (fit && forms.Empty()) throw EUsageError("--fit measures the texts in the forms: name them with --forms or --ui");

  // Files are checked in the order given, and their findings are added in that order.
  for (const std::string& file : arguments.Positional()) {
    std::unique_ptr<VadiLanguage::TIniDocument> document;
    try {
      // Problems that do not stop the reading go into findings directly, and the document is still
      // checked; only a failure to read throws.
      document = ReadFileToCheck(file, findings);
    } catch (const EFileError& error) {
      // Only EFileError is turned into a finding, after which the next file is checked; any other
      // exception leaves Run.
      findings.Add(error);
      continue;
    }
    // Fresh forms for each file, as a program that starts with it has: what one file renames or
    // changes never shows in the verdict on the next.
    if (forms.Empty()) CheckLanguageFile(file, *document, {.Template = templateDocument.get()}, findings);
    else forms.Check(file, *document, templateDocument.get(), fit, findings);
  }
  // Zero even when findings hold errors: they reach the caller through output.Findings and not
  // through this value.
  return 0;
}

}  // namespace

const TCommand& CheckCommand() {
  // Built on the first call and kept until the process ends, so the returned reference stays
  // valid. LoadsForms answers from the command line alone, without loading a form, and has to name
  // the same options that TProgramForms is given.
  static const TCommand command{
      .Name = "check",
      .Summary = "report every problem of language files, compiler-style, checked against the forms",
      .Usage = "lngtool check [--forms FORM.dfm... | --ui FORM.ui...] [--fit] [--template T.lng]\n"
               "                     [--separator SEP] [--policy POLICY] [--allow CLASS.PROPERTY...]\n"
               "                     [--format json] FILE.lng...",
      .Description = Description,
      .Options = Options,
      .Closing = Closing,
      .LoadsForms = [](const TCommandLine& arguments) { return arguments.Has("--forms") || arguments.Has("--ui"); },
      .Run = Run,
  };
  return command;
}

}  // namespace VadiLanguage::lngtool
