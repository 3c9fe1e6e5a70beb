// Arbitrary bytes as a gettext catalogue given to lngtool po import: libgettextpo reads them from a
// real file, and what the import accepts it turns into a language file. The input either ends with
// an exception (the refusal the tool prints) or gives a language file whose reader hands back every
// translation of the catalogue, under its section and key, exactly as the catalogue has it (read
// with the file's escapes, where it opts into them: texts of several lines, or a catalogue that
// holds the texts as the program shows them), fuzzy ones too: a fuzzy one's review mark holds its
// previous msgid (#|) and its record the msgid, and no other entry has a mark. Written out again as
// a catalogue and read back, the messages keep their translations, fuzzy flags and previous msgids.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "vadilanguage/tooling/EntryNotes.h"
#include "vadilanguage/tooling/TemporaryFolder.h"
#include "lngtool/catalogue/Catalogue.h"
#include "vadilanguage/tooling/TextSections.h"
#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/translator/ValueEscapes.h"

namespace {

using namespace VadiLanguage;
using namespace VadiLanguage::fuzz;

const VadiLanguage::TTemporaryFolder& Scratch() {
  static const VadiLanguage::TTemporaryFolder scratch("vadilanguage-po-import-fuzz");
  return scratch;
}

void CheckLanguageFile(const VadiLanguage::lngtool::TCatalogue& catalogue, const std::string& text) {
  const TIniDocument document(text);
  const VadiLanguage::TFileNotes notes(text);
  Require(document.StrayLines().empty(), "the imported file has lines that are no entries");
  const VadiLanguage::TValueEscapes escapes = VadiLanguage::EscapesOf(document);
  bool shown = false;
  for (const auto& [key, value] : catalogue.Language)
    shown = shown || (SameText(key, "Escapes") && SameText(value, "Backslash"));
  // The reader finds the first entry of a key in any letter case: only those are held against it.
  std::set<std::string> seen;
  for (const VadiLanguage::lngtool::TCatalogueMessage& message : catalogue.Messages) {
    if (!seen.insert(AsciiLowerCase(message.Section) + "\n" + AsciiLowerCase(message.Key)).second) continue;
    const TIniDocument::TSection* section = document.FindSection(message.Section);
    const TIniDocument::TEntry* entry = section == nullptr ? nullptr : section->Find(message.Key);
    if (message.Translation.empty()) {
      if (entry != nullptr) Fail("an untranslated message became an entry: " + Quoted(message.Key));
      continue;
    }
    if (entry == nullptr) Fail("a translated message has no entry: " + Quoted(message.Key) + " in\n" + Quoted(text));
    // A file with escapes: the program's text, read back with them, is the catalogue's, which holds
    // the texts as the program shows them when its header says so, and else the values as they
    // stand (whose '~' of [Translations] is a tab).
    const VadiLanguage::TValueSection kind = SameText(message.Section, "Custom") ? VadiLanguage::TValueSection::Custom
                                                                                : VadiLanguage::TValueSection::Translations;
    const auto fromCatalogue = [&](std::string text) {
      if (escapes != VadiLanguage::TValueEscapes::None && !shown) VadiLanguage::DecodeValue(text, kind, VadiLanguage::TValueEscapes::None);
      return text;
    };
    const auto fromFile = [&](std::string_view stored) {
      std::string text(stored);
      if (escapes != VadiLanguage::TValueEscapes::None) VadiLanguage::DecodeValue(text, kind, escapes);
      return text;
    };
    if (fromFile(VadiLanguage::TextOf(*entry)) != fromCatalogue(message.Translation))
      Fail("the entry of " + Quoted(message.Key) + " reads " + Quoted(VadiLanguage::TextOf(*entry)) + ", not " +
           Quoted(message.Translation));
    const VadiLanguage::TFileNotes::TBlock* block = notes.Above(entry->Line);
    const VadiLanguage::TEntryNotes found = block == nullptr ? VadiLanguage::TEntryNotes{} : block->Notes;
    if (found.Review.has_value() != message.Fuzzy || (message.Fuzzy && fromFile(*found.Review) != fromCatalogue(message.Previous)))
      Fail("the review mark of " + Quoted(message.Key) + " is not its previous msgid");
    if (message.Fuzzy && !message.DesignedUnknown &&
        (!found.Record || fromFile(*found.Record) != fromCatalogue(message.Designed)))
      Fail("the record of the fuzzy " + Quoted(message.Key) + " is not its msgid");
  }
}

// The catalogue as po export writes it, read back: each message keeps its translation, and a
// fuzzy one its flag and previous msgid.
void CheckWrittenAgain(VadiLanguage::lngtool::TCatalogue catalogue) {
  // As CatalogueOf gives it: a designed text not known has its key as msgid.
  for (VadiLanguage::lngtool::TCatalogueMessage& message : catalogue.Messages)
    if (message.DesignedUnknown) message.Designed = message.Key;
  const std::string path = Scratch().Path("again.po");
  try {
    VadiLanguage::lngtool::WriteCatalogue(catalogue, path);
  } catch (const Exception& error) {
    Fail("the catalogue read cannot be written again: " + ExceptionMessage(error));
  }
  const VadiLanguage::lngtool::TCatalogue again = VadiLanguage::lngtool::ReadCatalogue(path);
  Require(again.Messages.size() == catalogue.Messages.size(), "the catalogue written again has another number of messages");
  for (size_t i = 0; i < again.Messages.size(); ++i) {
    const VadiLanguage::lngtool::TCatalogueMessage& was = catalogue.Messages[i];
    const VadiLanguage::lngtool::TCatalogueMessage& is = again.Messages[i];
    if (is.Key != was.Key || is.Translation != was.Translation || is.Fuzzy != was.Fuzzy ||
        (was.Fuzzy && is.Previous != was.Previous))
      Fail("the message " + Quoted(was.Key) + " came back from the catalogue written again changed");
  }
}

}  // namespace

// libgettextpo's catalogue parser does not free the strings of the messages it drops when it
// recovers from a syntax error: every broken catalogue leaks a few hundred bytes in the library.
extern "C" const char* __lsan_default_suppressions() { return "leak:libgettextpo.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path =
      Scratch().Write("input.po", std::string_view(reinterpret_cast<const char*>(data), size));
  VadiLanguage::lngtool::TCatalogue catalogue;
  try {
    catalogue = VadiLanguage::lngtool::ReadCatalogue(path);
  } catch (const Exception&) {
    return 0;  // refused, with a message
  }
  CheckLanguageFile(catalogue, VadiLanguage::lngtool::LanguageTextOf(catalogue, "\n"));
  CheckWrittenAgain(catalogue);
  return 0;
}
