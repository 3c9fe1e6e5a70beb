#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/tooling/AtomicFile.h"

namespace VadiLanguage::lngtool {

// A language file as a gettext catalogue has it: a message per key of the template's text
// sections, msgctxt "[Section]Key", msgid the designed text, msgstr the translation (empty when
// there is none), and the comment lines just above the file's entry as translator comments, the
// note lines of the tools aside (EntryNotes.h): a review mark is "#, fuzzy" with "#| msgid", the
// template's references and developer comments are "#:" and "#.". The
// [Language] section travels in the header: Code as "Language", every other key as
// "X-Language-Key".
struct TCatalogueMessage {
  std::string Section;
  std::string Key;
  std::string Designed;
  std::string Translation;
  std::string Comments;  // one line after another, each ending in "\n"
  // A translation that needs review: "#, fuzzy" in a catalogue, a ReviewMark line in a file.
  bool Fuzzy = false;
  // The designed text a fuzzy translation was made from ("#| msgid"); empty when not known.
  std::string Previous;
  // Where the text shows, "file:line" ("#:"), and the developer's notes for the translator
  // ("#."), written from the template's note lines (the file's where the template has none).
  // Import leaves them to the template: update copies them into the file.
  std::vector<std::string> References;
  std::vector<std::string> DeveloperComments;
  // The template has the key with an empty designed text (the program's text is not a literal
  // the extractor could read). gettext keeps the empty msgid for the header, so such a message
  // carries its key as msgid, marked by the extracted comment UnknownDesignedNote.
  bool DesignedUnknown = false;
  // Extracted comments of the tool's own for the translator, one line after another, each ending in
  // "\n": where the text shows in the pictures of the forms.
  std::string Notes = {};
};

// The extracted comment ("#.") on a message whose msgid stands for a designed text not known.
inline constexpr std::string_view UnknownDesignedNote = "the program's text is not known; the msgid is the key";

struct TCatalogue {
  std::string Comments;  // the comments that open the file, on the catalogue's header
  std::vector<std::pair<std::string, std::string>> Language;  // the [Language] section
  std::vector<TCatalogueMessage> Messages;
  // The header's Language as gettext names it (pt_BR, sr@latin) when the reader turned it into
  // the BCP 47 tag of Code; empty when it was taken as it is.
  std::string GettextLanguage;
};

// The catalogue of a language file (text and its document) against a template. Keys whose
// designed text is empty get their key as msgid (see DesignedUnknown); the file's obsolete keys
// are left out; a plural form the file has and the template lacks comes after the
// template's keys of its section, with the designed text of another form.
TCatalogue CatalogueOf(std::string_view fileText, const VadiLanguage::TIniDocument& file, const VadiLanguage::TIniDocument& templateFile);

// Writes a catalogue with libgettextpo's writer, atomically, through the tool's writer (TAtomicFile);
// msgfmt --check accepts what it writes. Code goes into the header in gettext's form (pt_BR), and
// a [Custom] message whose designed text has placeholders is flagged python-brace-format, the
// format of gettext's whose {0}, {1} are those of a message, so that msgfmt --check refuses a
// translation whose placeholders differ from the msgid's.
void WriteCatalogue(const TCatalogue& catalogue, const std::string& path, const VadiLanguage::TWriteOptions& options = {});

// Reads a catalogue with libgettextpo. Throws with the reader's file:line messages when the file
// is no valid catalogue or has no header entry, and when a message is not one a language file can
// take: no or a foreign msgctxt, plural forms, a line break in a text, or a text that is not UTF-8.
// A Language in gettext's form becomes the BCP 47 tag of Code (see GettextLanguage).
TCatalogue ReadCatalogue(const std::string& path);

// The language file of a catalogue: [Language] from the header, then the text sections in the
// order their messages come, a translated message as an entry under its comments, one without a
// translation as a MissingMark line with the designed text, as lngtool update adds it. A fuzzy
// translation is kept, marked for review: a ReviewMark line with the previous msgid and a
// RecordMark line with the msgid above it; with records, every other translation gets its
// RecordMark line too. Values that the reader would trim or unquote are quoted.
std::string LanguageTextOf(const TCatalogue& catalogue, std::string_view lineEnd, bool records = false);

}  // namespace VadiLanguage::lngtool
