/*
 * Turns a translated gettext catalogue into a language file. Run reads the catalogue, locks the
 * target and only then reads what the target holds, because the old file still decides three
 * things: how its bytes are written, whether records of the designed texts go on being kept, and
 * whether an import without translations may go ahead. The new text itself comes from the
 * catalogue and replaces the file under that same lock. Notes on fuzzy translations and on the
 * converted language tag follow once the write has succeeded.
 */
#include <algorithm>
#include <filesystem>

#include "lngtool/catalogue/Catalogue.h"
#include "lngtool/tool/CommandArguments.h"
#include "lngtool/tool/Commands.h"
#include "lngtool/tool/WrittenFile.h"
#include "vadilanguage/tooling/AtomicFile.h"
#include "vadilanguage/tooling/EntryNotes.h"
#include "vadilanguage/tooling/TextFile.h"
#include "vadilanguage/tooling/TextSections.h"

namespace VadiLanguage::lngtool {

namespace {

constexpr TOptionSpec Options[] = {
    {.Name = "-o", .Alias = "--output", .Kind = TOptionSpec::TKind::Value, .Value = "FILE.lng",
     .Help = "the language file to write (needed)"},
    {.Name = "--force", .Kind = TOptionSpec::TKind::Flag,
     .Help = "write a catalogue without translations over a file that has some"},
    BreakHardLinksOption,
};

constexpr std::string_view Description =
    "Writes the language file of a gettext catalogue that lngtool po export wrote and a translator\n"
    "translated: [Language] from the header, then [Translations] and [Custom], a key per message\n"
    "(msgctxt \"[Section]key\") with its msgstr, under its translator comments. The header's Language\n"
    "in gettext's form becomes a BCP 47 tag, as Code needs it for its plural rules: pt_BR becomes\n"
    "pt-BR, sr@latin sr-Latn, sr_RS@latin sr-Latn-RS (said on standard output). A message without a\n"
    "translation becomes a line ';? key=designed text', which lngtool status counts as missing and\n"
    "the program does not read. A fuzzy translation (a catalogue editor's \"needs review\") is kept as\n"
    "the entry, marked for review: a line ';! previous designed text' (its #| msgid; bare without one)\n"
    "and ';= designed text' above it; how many is said on standard output. A file written over\n"
    "that keeps records (';=') gets one above every translation. The references (#:) and developer\n"
    "comments (#.) are the template's: lngtool update brings them. Texts with blanks at either end\n"
    "are quoted.\n"
    "The catalogue is read with libgettextpo; its errors are reported with file and line, and a\n"
    "catalogue that is not UTF-8, has plural messages, texts of several lines or two messages of\n"
    "one key (msgctxt, in any letter case) is refused.\n"
    "An existing FILE.lng is replaced at once (never half written) and keeps its encoding, byte-order\n"
    "mark, line ends and permissions; its content is the catalogue's alone: what the catalogue\n"
    "does not hold, such as the file's block of obsolete ';~' keys and comments away from an\n"
    "entry, is not kept. A new FILE.lng is UTF-8 with LF.\n"
    "A file without a header entry (msgid \"\"), which every catalogue that po export writes and every\n"
    "catalogue editor saves has, is refused: an empty file, one of blank lines or comments only.\n"
    "A catalogue without a single translation is refused too when FILE.lng has translations, which\n"
    "the import would all take away, unless --force is given.\n";

constexpr std::string_view Closing =
    "Exit status: 0 when written, 1 when a file cannot be read or written, 2 for a usage error.\n";

// The entries of the text sections that have a translation: what an import would take away.
size_t TranslationsOf(const VadiLanguage::TIniDocument& file) {
  size_t count = 0;
  // A section the file lacks adds nothing, and an entry with an empty text adds 0, so a file of
  // bare keys counts as having no translations.
  for (const std::string_view name : TextSections)
    if (const VadiLanguage::TIniDocument::TSection* section = file.FindSection(name))
      VisitKeys(*section, [&](const VadiLanguage::TIniDocument::TEntry& entry) { count += TextOf(entry).empty() ? 0 : 1; });
  return count;
}

// With fuzzy false this counts the messages that have a translation, fuzzy ones among them; with
// fuzzy true, just the fuzzy ones of these. Of three messages, one without a translation, one
// fuzzy and one plain, the first way gives 2 and the second 1.
size_t TranslationsOf(const TCatalogue& catalogue, bool fuzzy) {
  return static_cast<size_t>(std::count_if(catalogue.Messages.begin(), catalogue.Messages.end(), [&](const TCatalogueMessage& message) {
    return !message.Translation.empty() && (!fuzzy || message.Fuzzy);
  }));
}

int Run(const TCommandLine& arguments, TToolOutput& output) {
  const std::string& path = OnlyInput(arguments, "catalogue");
  const std::string languageFile = OutputFile(arguments, "FILE.lng");
  const TCatalogue catalogue = ReadCatalogue(path);
  const VadiLanguage::TWriteOptions options = WriteOptionsOf(arguments, output);
  // The lock is taken before the old file is read and is handed to WriteFileAtomically below, so
  // that the choices made from the old content and the replacement belong to one locked stretch.
  const VadiLanguage::TWriteLock lock(languageFile, options);
  // A file written over keeps the way its bytes are written.
  TTextFile written;
  std::error_code error;
  // With an error_code, exists answers false instead of throwing; written then keeps its defaults,
  // as it does for a new file.
  if (std::filesystem::exists(languageFile, error)) written = ReadTextFile(languageFile);
  // The old file's translations are counted only when the catalogue has none and --force is
  // absent. Fuzzy translations count as translations here, so a catalogue that holds nothing but
  // fuzzy ones is still imported.
  if (!arguments.Has("--force") && TranslationsOf(catalogue, false) == 0)
    if (const size_t translations = TranslationsOf(VadiLanguage::TIniDocument(written.Text)); translations > 0)
      throw EFileError(languageFile, 0,
                       path + " holds no translation, and the file's " + std::to_string(translations) +
                           " would all be gone: left as it was (--force writes it all the same)");
  // A file that keeps records of the designed texts goes on keeping them.
  const bool records = VadiLanguage::TFileNotes(written.Text).HasRecords();
  // The line ends go in while the text is built; the encoding is applied to the finished text.
  WriteFileAtomically(lock, VadiLanguage::EncodeText(LanguageTextOf(catalogue, written.LineEnd, records), written.Encoding), options);
  if (const size_t fuzzy = TranslationsOf(catalogue, true); fuzzy > 0)
    output.Out << path << ": " << fuzzy << (fuzzy == 1 ? " fuzzy translation" : " fuzzy translations")
               << " kept, marked for review (" << VadiLanguage::ReviewMark << " above the entry)\n";
  // front() is taken to be the Code pair: whenever the catalogue names a gettext language, its
  // Language list must not be empty and must begin with Code.
  if (!catalogue.GettextLanguage.empty())
    output.Out << path << ": Language " << catalogue.GettextLanguage << " written as Code=" << catalogue.Language.front().second
               << ", the BCP 47 tag the plural rules are found by\n";
  return 0;
}

}  // namespace

// Both statics are built on the first call. description stands first because the initialiser of
// command uses it, and is static itself so that it lives as long as command does.
const TCommand& PoImportCommand() {
  static const std::string description = WritingDescription(Description);
  static const TCommand command{
      .Name = "po import",
      .Summary = "write the language file of a translated gettext catalogue",
      .Usage = "lngtool po import FILE.po -o FILE.lng [--force] [--break-hard-links]",
      .Description = description,
      .Options = Options,
      .Closing = Closing,
      .Run = Run,
  };
  return command;
}

}  // namespace VadiLanguage::lngtool
