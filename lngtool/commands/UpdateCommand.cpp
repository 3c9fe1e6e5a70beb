/*
 * Brings language files into line with a template and rewrites in place those whose text changes.
 * UpdateCommand hands out the one command record, whose Run does the work. Run checks the
 * arguments, reads the template and the forms once, then takes each file through lock, read,
 * optional check against the forms, UpdateLanguageText and atomic write. The new text is complete
 * in memory before anything is written. A file error goes to the findings and the loop moves on,
 * so one bad file does not stop the rest.
 */
#include <optional>

#include "lngtool/forms/ProgramForms.h"
#include "lngtool/tool/CommandArguments.h"
#include "lngtool/tool/Commands.h"
#include "lngtool/tool/WrittenFile.h"
#include "vadilanguage/tooling/AtomicFile.h"
#include "vadilanguage/tooling/LanguageFileUpdate.h"
#include "vadilanguage/tooling/TextFile.h"

namespace VadiLanguage::lngtool {

namespace {

// Run and LoadsForms ask for --forms, --ui, --dry-run and --no-records by these same literal
// names, so a name changed here must change there too. Run does not read --separator itself: the
// whole command line goes to TProgramForms.
constexpr TOptionSpec Options[] = {
    TemplateOption,
    {.Name = "--forms", .Kind = TOptionSpec::TKind::List, .Value = "FORM.dfm...",
     .Help = "the program's stored form descriptions, as lngtool check takes them: an entry of [Translations] "
             "the template lacks, for a property whose texts it lists, stays where it is when it applies to them; "
             "without forms, every such entry moves into the ';~' block"},
    {.Name = "--ui", .Kind = TOptionSpec::TKind::List, .Value = "FORM.ui...",
     .Help = "the program's Qt Designer forms, instead of --forms, taken alike"},
    {.Name = "--separator", .Kind = TOptionSpec::TKind::Value, .Value = "SEP",
     .Help = "where list values are cut in the forms, as for lngtool check"},
    {.Name = "--dry-run", .Alias = "-n", .Kind = TOptionSpec::TKind::Flag,
     .Help = "write nothing; name the files that an update would change"},
    {.Name = "--no-records", .Kind = TOptionSpec::TKind::Flag,
     .Help = "add no ';=' records of the designed text above translations that lack one (records a file has "
             "already are still followed)"},
    BreakHardLinksOption,
};

// UpdateCommand passes this text through WritingDescription before it becomes the command's
// description, so it is not the final wording. What it promises about order, notes and unchanged
// files is kept by the loop in Run and has to change with it.
constexpr std::string_view Description =
    "Brings each language file up to date with the template (the file lngtool extract writes),\n"
    "in place, in [Translations] and [Custom]:\n"
    "  - every translation and comment stays where it is;\n"
    "  - a key the file lacks is added, after the key the template has before it, as a line\n"
    "        ;? frmMain.btnOpen.Caption=Open\n"
    "    with the designed text: to translate it, take away ';? ' and change the text; until\n"
    "    then lngtool status counts it as missing and the program shows the designed text;\n"
    "  - a translation whose key was renamed follows it (see below);\n"
    "  - a key the template no longer has moves into a block of ';~' lines at the end of the file,\n"
    "    unless it applies to the forms given with --forms or --ui,\n"
    "    under its section; it is never deleted, and comes back translated when the template\n"
    "    has the key again. Delete those lines yourself when you no longer need them.\n"
    "  - each translation gets a line above it that records the designed text it was made from\n"
    "        ;= Create new file\n"
    "    (the first update of a file takes today's designed text, and says so); when the designed\n"
    "    text changes, the translation stays, the program goes on showing it, and the line\n"
    "        ;! Create new file\n"
    "    marks it for review with the text it was made from (lngtool status counts it apart, check\n"
    "    --template warns of it); remove that line once the translation says what the program means;\n"
    "  - the template's ';:' references and ';.' developer comments are copied above each key.\n"
    "Each translation marked for review, and each record added to a file the first time, is a note\n"
    "on standard error (FILE:LINE: note: ...).\n"
    "A translation follows a renamed key when its ';=' record names the designed text it was made\n"
    "from: to the one new key of the same form and property (first and last part of the path) with\n"
    "that text, as it is; else, marked for review, to the one new key with that text under another\n"
    "property or form ([Custom]: another identifier), or of the same form and property with a near\n"
    "text (differing in at most a quarter of it). Several candidates: no move, and a note says why.\n"
    "For a plural text of [Custom], a ';?' line is added for each form the file's language needs\n"
    "(by its [Language] Code) and neither the template nor the file has, with the text of [other].\n"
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

// Returns 0, or 1 when a dry run finds a file that would change. Usage errors, and failures to
// load the template or the forms, leave as exceptions before any language file is locked or read.
int Run(const TCommandLine& arguments, TToolOutput& output) {
  if (arguments.Positional().empty()) throw EUsageError("no language file given");
  if (arguments.Has("--forms") && arguments.Has("--ui"))
    throw EUsageError("--forms and --ui cannot be combined: a program's forms are of one kind");
  // Read once and handed to each update as a const document, so what is done to one file cannot
  // alter the template for the next.
  const std::unique_ptr<VadiLanguage::TIniDocument> templateFile = ReadTemplate(arguments);
  // Loaded before any file is read, so that a description that does not load is reported alone.
  TProgramForms forms(arguments, output.Findings);
  const bool dryRun = arguments.Has("--dry-run");
  // One set of write options serves all the files, and the lock and the write are both given it.
  const VadiLanguage::TWriteOptions options = WriteOptionsOf(arguments, output);
  const bool records = !arguments.Has("--no-records");
  int status = 0;
  for (const std::string& path : arguments.Positional()) {
    try {
      // Held from the read to the rename: another writer's update in between would be lost.
      std::optional<TWriteLock> lock;
      // A dry run leaves the lock empty, which is why it is dereferenced only in the writing
      // branch below. Being local to the loop body, it is released before the next file is locked,
      // also when an exception ends this round.
      if (!dryRun) lock.emplace(path, options);
      const TTextFile file = ReadTextFile(path);
      // Filled by the forms' check with the entries that apply to them. Without forms the update
      // gets a null pointer instead of this empty list, so that entries nobody judged can be told
      // from entries judged and found not to apply.
      std::vector<uint32_t> applying;
      if (!forms.Empty()) {
        // What the forms take, as check finds it; check's findings are check's to report.
        TFindings unheard;
        // The check parses the same text that is updated below, so what it puts into applying
        // refers to the file exactly as it was read under the lock.
        forms.Check(path, VadiLanguage::TIniDocument(file.Text), nullptr, false, unheard, &applying);
      }
      const TUpdateResult result = UpdateLanguageText(file.Text, *templateFile, file.LineEnd,
                                                      {.Records = records, .Applying = forms.Empty() ? nullptr : &applying});
      const std::string& updated = result.Text;
      // The decoded texts are compared, not the bytes on disk. An equal text skips the write, the
      // output line and the notes, so a file that needs nothing keeps its contents and is not
      // mentioned.
      if (updated == file.Text) continue;
      // Both branches go on to the notes below, so a dry run also prints the notes an update would
      // give.
      if (dryRun) {
        output.Out << path << ": would be updated\n";
        // Nothing sets this back to 0: of three files where only the first would change, the dry
        // run names that one and still returns 1.
        status = 1;
      } else {
        // The text is held as UTF-8 while it is worked on. A plain UTF-8 file takes it as it is,
        // and the other encodings go through EncodeText, so the file keeps the encoding it was
        // read with.
        WriteFileAtomically(*lock, file.Encoding == VadiLanguage::TTextEncoding::Utf8 ? updated : VadiLanguage::EncodeText(updated, file.Encoding),
                            options);
        output.Out << path << ": updated\n";
      }
      // Said once the file is written: a file left as it was had none of it done.
      for (const TUpdateNote& note : result.Notes) output.Findings.Note(path, note.Line, note.Message);
    } catch (const EFileError& error) {
      // Only file errors are caught here; another exception ends the whole run, with the files
      // already written staying updated. The status is left alone, as the error is handed on
      // through the findings.
      output.Findings.Add(error);
    }
  }
  return status;
}

}  // namespace

// Both statics are built on the first call and live until the program ends, so the returned
// reference stays valid. The description is made first because the command is initialised from it.
const TCommand& UpdateCommand() {
  static const std::string description = WritingDescription(Description);
  // LoadsForms tells from the arguments alone whether Run will want forms, without loading them.
  // It is also true when --forms and --ui are both given, a combination that Run then refuses.
  static const TCommand command{
      .Name = "update",
      .Summary = "bring language files up to date with the template, in place",
      .Usage = "lngtool update --template T.lng [--forms FORM.dfm... | --ui FORM.ui...] [--separator SEP]\n"
               "                      [--dry-run] [--no-records] [--break-hard-links] FILE.lng...",
      .Description = description,
      .Options = Options,
      .Closing = Closing,
      .LoadsForms = [](const TCommandLine& arguments) { return arguments.Has("--forms") || arguments.Has("--ui"); },
      .Run = Run,
  };
  return command;
}

}  // namespace VadiLanguage::lngtool
