/*
 * Turns a language file into a gettext catalogue and back. RunExport matches the file with a
 * template through CatalogueOf and, when pictures are asked for, renders the forms and adds to
 * each message where its text shows before the catalogue is written. RunImport goes the other way:
 * it reads the catalogue, takes a lock on the language file, and writes the new content in the old
 * file's encoding and line ends, unless that would wipe out existing translations. Both check
 * their arguments before they read a file.
 */
#include <algorithm>
#include <filesystem>

#include "lngtool/catalogue/Catalogue.h"
#include "lngtool/forms/PictureFiles.h"
#include "lngtool/forms/ProgramForms.h"
#include "lngtool/tool/Commands.h"
#include "lngtool/tool/TemplateFile.h"
#include "lngtool/tool/WrittenFile.h"
#include "vadilanguage/tooling/AtomicFile.h"
#include "vadilanguage/tooling/TextFile.h"
#include "vadilanguage/tooling/TextSections.h"

namespace VadiLanguage::lngtool {

namespace {

// The fields go by position: name, alias, kind. An option without a short form needs the empty
// alias, or its kind would land in the wrong field.
constexpr TOptionSpec ExportOptions[] = {
    {"--template", "", TOptionSpec::TKind::Value},
    {"-o", "--output", TOptionSpec::TKind::Value},
    BreakHardLinksOption,
    {"--shots", "", TOptionSpec::TKind::Value},
    {"--forms", "", TOptionSpec::TKind::List},
    {"--ui", "", TOptionSpec::TKind::List},
    {"--separator", "", TOptionSpec::TKind::Value},
};

// The help is kept in two parts because PoExportCommand puts the shared text about written files
// between them.
constexpr std::string_view ExportHelp =
    "Usage: lngtool po export FILE.lng --template T.lng -o FILE.po [--break-hard-links]\n"
    "                         [--shots DIR --forms FORM.dfm... | --ui FORM.ui...]\n"
    "\n"
    "Writes a language file as a gettext catalogue, for translation editors (Poedit, Lokalize,\n"
    "Virtaal) and translation platforms (Weblate, Pootle). For each key of the template's\n"
    "[Translations] and [Custom], one message:\n"
    "  msgctxt  the section and the key:   \"[Translations]frmMain.btnOpen.Caption\"\n"
    "  msgid    the designed text, from the template\n"
    "  msgstr   the file's translation; empty when the file has none (or only a ';?' line)\n"
    "  # ...    the comment lines just above the file's entry, as translator comments\n"
    "The file's [Language] goes into the header: Code as Language, the others as X-Language-NAME.\n"
    "A key whose designed text is empty (the program builds its text at run time) has the key\n"
    "itself as msgid, since gettext keeps the empty msgid for the header, and the extracted\n"
    "comment '#. the program's text is not known; the msgid is the key'; import takes it back\n"
    "as an empty designed text. The keys of the file that the template no longer has are left\n"
    "out (lngtool update keeps them in the file). A plural form the template lacks (Ident[few])\n"
    "is exported beside the others, with the designed text of another form.\n"
    "lngtool po import makes the language file again; msgfmt --check accepts the catalogue.\n"
    "\n";

constexpr std::string_view ExportOptionsHelp =
    "\n"
    "Options:\n"
    "  --template T.lng       the template (needed)\n"
    "  -o, --output FILE.po   the catalogue to write (needed); replaced at once, never half written\n"
    "  --shots DIR            also render the forms in the file's language into DIR, as lngtool shots\n"
    "                         does, and tell each message where its text shows, in an extracted\n"
    "                         comment that catalogue editors show the translator:\n"
    "                           #. shown in DIR/frmMain.png at 264,218, 177 × 25 px\n"
    "                         (or why it shows in none); needs the forms, --forms or --ui\n"
    "  --forms FORM.dfm...    the program's stored form descriptions, for --shots\n"
    "  --ui FORM.ui...        the program's Qt Designer forms, for --shots\n";

constexpr TOptionSpec ImportOptions[] = {
    {"-o", "--output", TOptionSpec::TKind::Value},
    {"--force", "", TOptionSpec::TKind::Flag},
    BreakHardLinksOption,
};

constexpr std::string_view ImportHelp =
    "Usage: lngtool po import FILE.po -o FILE.lng [--force] [--break-hard-links]\n"
    "\n"
    "Writes the language file of a gettext catalogue that lngtool po export wrote and a translator\n"
    "translated: [Language] from the header, then [Translations] and [Custom], a key per message\n"
    "(msgctxt \"[Section]key\") with its msgstr, under its translator comments. A message without a\n"
    "translation, or a fuzzy one, becomes a line ';? key=designed text', which lngtool status counts\n"
    "as missing and the program does not read. Texts with blanks at either end are quoted.\n"
    "The catalogue is read with libgettextpo; its errors are reported with file and line, and a\n"
    "catalogue that is not UTF-8, has plural messages or texts of several lines is refused.\n"
    "An existing FILE.lng is replaced at once (never half written) and keeps its encoding, byte-order\n"
    "mark, line ends and permissions; its content is the catalogue's alone: what the catalogue\n"
    "does not hold, such as the file's block of obsolete ';~' keys and comments away from an\n"
    "entry, is not kept. A new FILE.lng is UTF-8 with LF.\n"
    "A file without a header entry (msgid \"\"), which every catalogue that po export writes and every\n"
    "catalogue editor saves has, is refused: an empty file, one of blank lines or comments only.\n"
    "A catalogue without a single translation is refused too when FILE.lng has translations, which\n"
    "the import would all take away, unless --force is given.\n"
    "\n";

constexpr std::string_view ImportOptionsHelp =
    "\n"
    "Options:\n"
    "  -o, --output FILE.lng  the language file to write (needed)\n"
    "  --force                write a catalogue without translations over a file that has some\n";

// Gives the value by copy, unlike OnlyInput. The second argument only words the message: "FILE.po"
// gives "-o FILE.po is needed: the file to write".
std::string OutputOf(const TCommandLine& arguments, std::string_view what) {
  if (!arguments.Has("-o")) throw EUsageError("-o " + std::string(what) + " is needed: the file to write");
  return arguments.Value("-o");
}

// None and several are both refused: two files give "give one language file, not 2". The reference
// points into arguments and is good only as long as they live.
const std::string& OnlyInput(const TCommandLine& arguments, std::string_view what) {
  if (arguments.Positional().size() != 1)
    throw EUsageError("give one " + std::string(what) + ", not " + std::to_string(arguments.Positional().size()));
  return arguments.Positional().front();
}

// The result is 0 for a plain export; with pictures it is 1 when any error was found, even though
// the catalogue has been written.
int RunExport(const TCommandLine& arguments, TToolOutput& output) {
  const std::string& path = OnlyInput(arguments, "language file");
  const std::string catalogueFile = OutputOf(arguments, "FILE.po");
  const bool shots = arguments.Has("--shots");
  // Both sides must agree: --shots without forms fails, and so do forms without --shots. The
  // message is chosen by which of the two was given.
  if (shots != (arguments.Has("--forms") || arguments.Has("--ui")))
    throw EUsageError(shots ? "--shots renders the program's forms: name them with --forms or --ui"
                            : "--forms and --ui are for --shots DIR, the folder of the pictures");
  const std::unique_ptr<VadiLanguage::TIniDocument> templateFile = ReadTemplate(arguments);
  const TTextFile file = ReadTextFile(path);
  const VadiLanguage::TIniDocument document(file.Text);
  TCatalogue catalogue = CatalogueOf(file.Text, document, *templateFile);
  const VadiLanguage::TWriteOptions options = WriteOptionsOf(arguments, output);
  if (!shots) {
    WriteCatalogue(catalogue, catalogueFile, options);
    return 0;
  }
  // The forms in the file's language, their pictures beside the catalogue, each message told where.
  TFindings findings;
  TProgramForms forms(arguments, findings, true);
  // The check gets a list of its own so that only its errors are passed on; its warnings are
  // neither printed nor counted in the exit status.
  TFindings applied;
  // Must run before Render, since the pictures are to show the forms in this file's language.
  forms.Check(path, document, nullptr, false, applied);
  for (const TFinding& finding : applied.All())
    if (finding.Severity == TFinding::TSeverity::Error) findings.Error(finding.File, finding.Line, finding.Message);
  const std::vector<TWindowPictures> windows = forms.Render(findings);
  const std::string folder = arguments.Value("--shots");
  // The pictures are written before the catalogue, so a failure here throws before a catalogue
  // could name pictures that do not exist.
  WritePictureFiles(windows, folder, std::filesystem::path(path).filename().string(), options);
  const auto notes = PlaceNotes(windows, folder);
  // The notes are found by key alone, without the section. The test for Translations keeps a free
  // text whose key happens to be spelled like a form's from getting that form's place.
  for (TCatalogueMessage& message : catalogue.Messages)
    if (const auto note = notes.find(message.Key); note != notes.end() && message.Section == "Translations")
      message.Notes = note->second;
  WriteCatalogue(catalogue, catalogueFile, options);
  // Errors do not hold back the catalogue; they are printed after it is written.
  PrintText(findings.All(), output.Err);
  return findings.HasErrors() ? 1 : 0;
}

// The entries of the text sections that have a translation: what an import would take away.
size_t TranslationsOf(const VadiLanguage::TIniDocument& file) {
  size_t count = 0;
  for (const std::string_view name : TextSections)
    if (const VadiLanguage::TIniDocument::TSection* section = file.FindSection(name))
      VisitKeys(*section, [&](const VadiLanguage::TIniDocument::TEntry& entry) { count += TextOf(entry).empty() ? 0 : 1; });
  return count;
}

// The counterpart for a catalogue: a fuzzy message counts as untranslated, because an import
// writes it as a ';?' line that the program does not read.
size_t TranslationsOf(const TCatalogue& catalogue) {
  return static_cast<size_t>(std::count_if(catalogue.Messages.begin(), catalogue.Messages.end(), [](const TCatalogueMessage& message) {
    return !message.Translation.empty() && !message.Fuzzy;
  }));
}

int RunImport(const TCommandLine& arguments, TToolOutput& output) {
  const std::string& path = OnlyInput(arguments, "catalogue");
  const std::string languageFile = OutputOf(arguments, "FILE.lng");
  // Read before the lock is taken, so a catalogue that is refused never touches the language file.
  const TCatalogue catalogue = ReadCatalogue(path);
  const VadiLanguage::TWriteOptions options = WriteOptionsOf(arguments, output);
  // Taken before the old file is read and handed on to the write, so it is held from the count of
  // the old translations until their replacement.
  const VadiLanguage::TWriteLock lock(languageFile, options);
  // A file written over keeps the way its bytes are written.
  TTextFile written;
  std::error_code error;
  // With the error code, exists() answers false instead of throwing when the path cannot be
  // examined.
  if (std::filesystem::exists(languageFile, error)) written = ReadTextFile(languageFile);
  // The old file is parsed only when the catalogue has no translation and --force is absent. With
  // 0 in the catalogue and 120 in the file the import stops; with 0 and 0 it goes on, as there is
  // nothing to lose.
  if (!arguments.Has("--force") && TranslationsOf(catalogue) == 0)
    if (const size_t translations = TranslationsOf(VadiLanguage::TIniDocument(written.Text)); translations > 0)
      throw VadiLanguage::Exception(languageFile + ": error: " + path + " holds no translation, and the file's " +
                                    std::to_string(translations) +
                                    " would all be gone: left as it was (--force writes it all the same)");
  // The text is made with the old line ends first and then encoded, so both survive the
  // replacement.
  WriteFileAtomically(lock, VadiLanguage::EncodeText(LanguageTextOf(catalogue, written.LineEnd), written.Encoding), options);
  return 0;
}

}  // namespace

const TCommand& PoExportCommand() {
  // Put together once, on the first call; command is initialised from it and must therefore come
  // after it.
  static const std::string help =
      std::string(ExportHelp) + std::string(WrittenFileHelp) + std::string(ExportOptionsHelp) + std::string(BreakHardLinksHelp);
  static const TCommand command{"po export", "write a language file as a gettext catalogue (.po)", help,
                                ExportOptions, RunExport};
  return command;
}

const TCommand& PoImportCommand() {
  // The shared parts stand in the same places as in the export's help: the written file's before
  // the options, the hard links' at the end.
  static const std::string help =
      std::string(ImportHelp) + std::string(WrittenFileHelp) + std::string(ImportOptionsHelp) + std::string(BreakHardLinksHelp);
  static const TCommand command{"po import", "write the language file of a translated gettext catalogue",
                                help, ImportOptions, RunImport};
  return command;
}

}  // namespace VadiLanguage::lngtool
