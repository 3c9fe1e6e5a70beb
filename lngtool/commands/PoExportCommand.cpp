/*
 * Exports a language file as a gettext catalogue and can tie each message to a picture of the form
 * that shows it. Run checks the arguments, reads template and language file, and builds the
 * catalogue in memory. Without --shots it is written at once; otherwise the forms are loaded,
 * given the file's texts, rendered and saved as pictures, and the places found are added to the
 * messages before the catalogue is written. Findings go to the caller's list in output.
 */
#include <filesystem>

#include "lngtool/catalogue/Catalogue.h"
#include "lngtool/forms/PictureFiles.h"
#include "lngtool/forms/ProgramForms.h"
#include "lngtool/tool/CommandArguments.h"
#include "lngtool/tool/Commands.h"
#include "lngtool/tool/WrittenFile.h"
#include "vadilanguage/tooling/TextFile.h"

namespace VadiLanguage::lngtool {

namespace {

// The entries without braces are shared definitions, so their names and help are changed where
// they are defined, not here.
constexpr TOptionSpec Options[] = {
    TemplateOption,
    {.Name = "-o", .Alias = "--output", .Kind = TOptionSpec::TKind::Value, .Value = "FILE.po",
     .Help = "the catalogue to write (needed); replaced at once, never half written"},
    BreakHardLinksOption,
    {.Name = "--shots", .Kind = TOptionSpec::TKind::Value, .Value = "DIR",
     .Help = "also render the forms in the file's language into DIR, as lngtool shots does, and tell each "
             "message where its text shows, in an extracted comment that catalogue editors show the "
             "translator:\n"
             "  #. shown in DIR/frmMain.png at 264,218, 177 × 25 px\n"
             "(or why it shows in none); needs the forms, --forms or --ui"},
    FormsOption,
    DesignerFormsOption,
    FormsSeparatorOption,
};

constexpr std::string_view Description =
    "Writes a language file as a gettext catalogue, for translation editors (Poedit, Lokalize,\n"
    "Virtaal) and translation platforms (Weblate, Pootle). For each key of the template's\n"
    "[Translations] and [Custom], one message:\n"
    "  msgctxt  the section and the key:   \"[Translations]frmMain.btnOpen.Caption\"\n"
    "  msgid    the designed text, from the template\n"
    "  msgstr   the file's translation; empty when the file has none (or only a ';?' line)\n"
    "  # ...    the comment lines just above the file's entry, as translator comments\n"
    "  #: #.    the template's references (';:') and developer comments (';.') of the key\n"
    "  #, fuzzy with #| msgid the designed text it was made from, for a translation marked for\n"
    "           review (';!' above the entry, as lngtool update marks a changed designed text)\n"
    "The file's [Language] goes into the header: Code as Language in gettext's form (pt-BR as pt_BR,\n"
    "sr-Latn as sr@latin), the others as X-Language-NAME. A [Custom] message whose designed text\n"
    "has placeholders ({0}, {1}) is flagged python-brace-format, so that msgfmt --check and the\n"
    "translation platforms refuse a translation whose placeholders differ from the msgid's (also\n"
    "a plural form that spells the count out, which lngtool check only warns of).\n"
    "A key whose designed text is empty (the program builds its text at run time) has the key\n"
    "itself as msgid, since gettext keeps the empty msgid for the header, and the extracted\n"
    "comment '#. the program's text is not known; the msgid is the key'; import takes it back\n"
    "as an empty designed text. The keys of the file that the template no longer has are left\n"
    "out (lngtool update keeps them in the file). A plural form the template lacks (Ident[few])\n"
    "is exported beside the others, with the designed text of another form.\n"
    "lngtool po import makes the language file again; msgfmt --check accepts the catalogue.\n";

constexpr std::string_view Closing =
    "Exit status: 0 when written, 1 when a file cannot be read or written, 2 for a usage error.\n";

// Returns 0 whenever it reaches the end. Problems that stop the export are thrown, while those met
// in applying or rendering are only added to output.Findings.
int Run(const TCommandLine& arguments, TToolOutput& output) {
  const std::string& path = OnlyInput(arguments, "language file");
  const std::string catalogueFile = OutputFile(arguments, "FILE.po");
  const bool shots = arguments.Has("--shots");
  // Compares two truths: the pictures and the forms must be both given or both absent. With
  // --shots alone the first message is used, with --forms or --ui alone the second.
  if (shots != (arguments.Has("--forms") || arguments.Has("--ui")))
    throw EUsageError(shots ? "--shots renders the program's forms: name them with --forms or --ui"
                            : "--forms and --ui are for --shots DIR, the folder of the pictures");
  const std::unique_ptr<VadiLanguage::TIniDocument> templateFile = ReadTemplate(arguments);
  const TTextFile file = ReadTextFile(path);
  const VadiLanguage::TIniDocument document(file.Text);
  TCatalogue catalogue = CatalogueOf(file.Text, document, *templateFile);
  const VadiLanguage::TWriteOptions options = WriteOptionsOf(arguments, output);
  // The short way loads no form at all, so it works from the two language files alone.
  if (!shots) {
    WriteCatalogue(catalogue, catalogueFile, options);
    return 0;
  }
  // The forms in the file's language, their pictures beside the catalogue, each message told where.
  TFindings& findings = output.Findings;
  TProgramForms forms(arguments, findings, true);
  // Puts the translations into the loaded forms. Render has to follow it, or the pictures would
  // show the designed texts.
  forms.Apply(path, document, findings);
  const std::vector<TWindowPictures> windows = forms.Render(findings);
  const std::string folder = arguments.Value("--shots");
  // Only the file name of the language file is passed on, without its folders: lang/de.lng gives
  // de.lng.
  WritePictureFiles(windows, folder, std::filesystem::path(path).filename().string(), options);
  // Takes the same folder as the pictures were written to, so that the notes name them where they
  // are.
  const auto notes = PlaceNotes(windows, folder);
  // A message without a note keeps what CatalogueOf gave it; one with a note has its Notes
  // replaced, not extended. The section is tested because the keys of the notes do not carry it.
  for (TCatalogueMessage& message : catalogue.Messages)
    if (const auto note = notes.find(message.Key); note != notes.end() && message.Section == "Translations")
      message.Notes = note->second;
  // Comes last, because the notes have to be in the messages before they are written.
  WriteCatalogue(catalogue, catalogueFile, options);
  return 0;
}

}  // namespace

const TCommand& PoExportCommand() {
  // Static like command, and made before it, so the text is there when command is initialised and
  // lives as long.
  static const std::string description = WritingDescription(Description);
  // LoadsForms is answered from the arguments: true only with --shots, since a plain export uses
  // no forms. It has to agree with the branch in Run that creates TProgramForms.
  static const TCommand command{
      .Name = "po export",
      .Summary = "write a language file as a gettext catalogue (.po)",
      .Usage = "lngtool po export FILE.lng --template T.lng -o FILE.po [--break-hard-links]\n"
               "                         [--shots DIR --forms FORM.dfm... | --ui FORM.ui... [--separator SEP]]",
      .Description = description,
      .Options = Options,
      .Closing = Closing,
      .LoadsForms = [](const TCommandLine& arguments) { return arguments.Has("--shots"); },
      .Run = Run,
  };
  return command;
}

}  // namespace VadiLanguage::lngtool
