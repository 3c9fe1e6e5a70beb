#include "lngtool/catalogue/Catalogue.h"

#include <gettext-po.h>

#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>

#include "lngtool/catalogue/CatalogueHeader.h"
#include "lngtool/catalogue/MemoryFile.h"
#include "vadilanguage/tooling/AtomicFile.h"
#include "vadilanguage/tooling/EntryNotes.h"
#include "vadilanguage/tooling/Findings.h"
#include "vadilanguage/tooling/IniWriter.h"
#include "vadilanguage/tooling/LocaleNames.h"
#include "vadilanguage/tooling/TextFile.h"
#include "vadilanguage/tooling/TextSections.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/core/TextLines.h"
#include "vadilanguage/translator/MessageFormat.h"

namespace VadiLanguage::lngtool {

namespace {

using VadiLanguage::TIniDocument;

constexpr std::string_view LanguageSection = "Language";
constexpr std::string_view LanguageHeaderPrefix = "X-Language-";

// What libgettextpo reports while one read or write runs, as findings: its handlers get no
// context of their own. A fatal report must not return to the library, so it ends the call as an
// exception. A report names the file the library reads or writes; File stands for it (a
// catalogue is written under a temporary name) and for a report that names none.
struct TGettextReports {
  std::vector<TFinding> Findings;
  size_t Count = 0;  // the errors reported; the first few are kept
  // The memory file libgettextpo was given, and the user's file its reports are to name instead.
  std::string GivenPath;
  std::string ShownPath;
};
thread_local TGettextReports* Reports = nullptr;

void Report(int severity, const char* fileName, size_t line, const char* text) {
  if (severity == PO_SEVERITY_WARNING || Reports == nullptr) return;
  if (Reports->Count++ < 20) {
    std::string file = fileName == nullptr || fileName == Reports->GivenPath ? Reports->ShownPath : std::string(fileName);
    std::string message = text == nullptr ? "" : text;
    while (!message.empty() && message.back() == '\n') message.pop_back();
    const uint32_t at = fileName != nullptr && line != static_cast<size_t>(-1) ? static_cast<uint32_t>(line) : 0;
    Reports->Findings.push_back({std::move(file), at, TFinding::TSeverity::Error, std::move(message)});
  }
  if (severity == PO_SEVERITY_FATAL_ERROR) throw EFileError(Reports->Findings);
}

void ReportOne(int severity, po_message_t, const char* fileName, size_t line, size_t, int, const char* text) {
  Report(severity, fileName, line, text);
}

void ReportTwo(int severity, po_message_t, const char* fileName, size_t line, size_t, int, const char* text,
               po_message_t, const char*, size_t, size_t, int, const char*) {
  // The second part only says that the first of two clashing messages is elsewhere, and the
  // library gives it no place: the first part, with its file and line, says all there is.
  Report(severity, fileName, line, text);
}

const po_xerror_handler Handler{ReportOne, ReportTwo};

// Collects the reports of libgettextpo for as long as it lives, on file (which the library reads
// or writes as libraryFile).
class TReportScope {
 public:
  // Reports that name the file given name the file shown instead.
  TReportScope(std::string given, std::string shown) : FOuter(Reports) {
    FReports.GivenPath = std::move(given);
    FReports.ShownPath = std::move(shown);
    Reports = &FReports;
  }
  ~TReportScope() { Reports = FOuter; }
  TReportScope(const TReportScope&) = delete;
  TReportScope& operator=(const TReportScope&) = delete;
  const TGettextReports& Get() const { return FReports; }

 private:
  TGettextReports FReports;
  TGettextReports* FOuter;
};

struct TPoFileFree {
  void operator()(po_file_t file) const { po_file_free(file); }
};
using TPoFile = std::unique_ptr<std::remove_pointer_t<po_file_t>, TPoFileFree>;
struct TPoIteratorFree {
  void operator()(po_message_iterator_t iterator) const { po_message_iterator_free(iterator); }
};
using TPoIterator = std::unique_ptr<std::remove_pointer_t<po_message_iterator_t>, TPoIteratorFree>;

// The comment lines just above line (0-based) of lines, without their ';', marks of the tool's own
// left out: translator comments, in their order. The tools' notes among them travel as "#:", "#."
// and "#, fuzzy", not as translator comments.
std::string CommentsAbove(const std::vector<std::string_view>& lines, size_t line) {
  size_t first = line;
  while (first > 0) {
    const std::string_view above = VadiLanguage::TrimView(lines[first - 1]);
    if (!above.starts_with(';') || above.starts_with(MissingMark) || above.starts_with(ObsoleteMark)) break;
    --first;
  }
  std::string comments;
  for (size_t i = first; i < line; ++i)
    if (!VadiLanguage::IsNoteLine(lines[i]))
      comments.append(VadiLanguage::TrimView(VadiLanguage::TrimView(lines[i]).substr(1))).append("\n");
  return comments;
}

// A reference "file:line" as libgettextpo keeps it: the line after the last ':' when it is a
// number, else the whole as the file with no line.
std::pair<std::string, size_t> SplitReference(std::string_view reference) {
  const size_t colon = reference.rfind(':');
  const std::string_view number = colon == std::string_view::npos ? std::string_view() : reference.substr(colon + 1);
  if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string_view::npos)
    return {std::string(reference), static_cast<size_t>(-1)};
  return {std::string(reference.substr(0, colon)), static_cast<size_t>(std::stoul(std::string(number)))};
}

// The header fields that a key of [Language] of the same name fills, which translation editors
// keep up to date; the file takes them back when they are not empty.
constexpr std::array<std::string_view, 3> SharedFields = {"PO-Revision-Date", "Last-Translator", "Language-Team"};

bool IsSharedField(std::string_view name) {
  return std::any_of(SharedFields.begin(), SharedFields.end(), [&](std::string_view field) { return VadiLanguage::SameText(field, name); });
}

std::string HeaderText(const TCatalogue& catalogue) {
  const auto value = [&](std::string_view key) {
    for (const auto& [name, text] : catalogue.Language)
      if (VadiLanguage::SameText(name, key)) return text;
    return std::string();
  };
  std::string header = "Project-Id-Version: \n";
  for (const std::string_view field : SharedFields) header += std::string(field) + ": " + value(field) + "\n";
  header += "Language: " + VadiLanguage::GettextLocaleOfTag(value("Code")) +
            "\nMIME-Version: 1.0\nContent-Type: text/plain; charset=UTF-8\nContent-Transfer-Encoding: 8bit\n"
            "X-Generator: lngtool\n";
  for (const auto& [key, text] : catalogue.Language)
    if (!VadiLanguage::SameText(key, "Code") && !IsSharedField(key)) header += std::string(LanguageHeaderPrefix) + key + ": " + text + "\n";
  return header;
}

void CheckText(const std::string& path, uint32_t line, const std::string& context, std::string_view what,
               std::string_view text) {
  if (text.find_first_of("\r\n") != std::string_view::npos)
    throw EFileError(path, line, context + ": the " + std::string(what) + " holds a line break, which a language file's value cannot");
  if (VadiLanguage::FindInvalidUtf8(text) != std::string_view::npos)
    throw EFileError(path, line, context + ": the " + std::string(what) + " is not UTF-8 text");
}

// A key the reader gives back as the same entry: not blank, without '=', a line break or blanks
// it would trim, not looking like a comment or a header.
bool IsEntryKey(std::string_view key) {
  return !key.empty() && VadiLanguage::TrimView(key) == key && key.find_first_of("=\r\n") == std::string_view::npos &&
         key.front() != ';' && key.front() != '[';
}

// The line (1-based) where each message of a catalogue's text starts, obsolete ones left out, in
// the order libgettextpo's iterator gives them: at its msgctxt, or its msgid when it has none.
// libgettextpo keeps no place in the catalogue itself for a message it read, only the source
// references of "#:" lines.
std::vector<size_t> MessageLines(std::string_view text) {
  std::vector<size_t> starts;
  size_t context = 0;  // the line of a msgctxt not yet followed by its msgid
  size_t number = 0;
  VadiLanguage::TLineCutter cutter(text);
  std::string_view line;
  while (cutter.Next(line)) {
    ++number;
    const std::string_view keyword = VadiLanguage::TrimView(line);
    const auto starting = [&](std::string_view word) {
      return keyword.starts_with(word) && keyword.size() > word.size() &&
             (keyword[word.size()] == ' ' || keyword[word.size()] == '\t' || keyword[word.size()] == '"');
    };
    if (starting("msgctxt")) {
      context = number;
    } else if (starting("msgid")) {
      starts.push_back(context != 0 ? context : number);
      context = 0;
    } else if (!keyword.empty() && !keyword.starts_with('"') && !keyword.starts_with('#')) {
      context = 0;
    }
  }
  return starts;
}

// Whether one of the lines of text is line.
bool HasLine(std::string_view text, std::string_view line) {
  for (std::string_view rest = text; !rest.empty();) {
    const size_t end = rest.find('\n');
    if (VadiLanguage::TrimView(rest.substr(0, end)) == line) return true;
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return false;
}

// Splits a msgctxt "[Section]Key"; false when it is no such thing.
bool SplitContext(std::string_view context, std::string& section, std::string& key) {
  if (!context.starts_with('[')) return false;
  const size_t close = context.find(']');
  if (close == std::string_view::npos) return false;
  const std::string_view name = context.substr(1, close - 1);
  const auto known =
      std::find_if(TextSections.begin(), TextSections.end(), [&](std::string_view s) { return VadiLanguage::SameText(s, name); });
  const std::string_view rest = context.substr(close + 1);
  if (known == TextSections.end() || !IsEntryKey(rest)) return false;
  section = std::string(*known);
  key = std::string(rest);
  return true;
}

// Whether a message's designed text has placeholders that msgfmt --check can hold its translation
// to: a [Custom] text, which the program formats, that is a valid message with at least one.
bool HasPlaceholders(const TCatalogueMessage& message) {
  if (message.DesignedUnknown || message.Section != VadiLanguage::TLanguageFileWords::CustomSection) return false;
  try {
    return !VadiLanguage::MessageArguments(message.Designed).empty();
  } catch (const VadiLanguage::EMessageFormatError&) {
    return false;  // a text the program does not format, or cannot: nothing to hold it to
  }
}

constexpr const char* PlaceholderFormat = "python-brace-format";

}  // namespace

TCatalogue CatalogueOf(std::string_view fileText, const TIniDocument& file, const TIniDocument& templateFile) {
  std::vector<std::string_view> lines;
  VadiLanguage::TLineCutter cutter(fileText);
  std::string_view line;
  while (cutter.Next(line)) lines.push_back(line);

  const VadiLanguage::TFileNotes fileNotes(fileText);
  const VadiLanguage::TFileNotes templateNotes(templateFile.Text());
  TCatalogue catalogue;
  // The comments that open the file, up to its first line of another kind.
  size_t opening = 0;
  while (opening < lines.size() && VadiLanguage::TrimView(lines[opening]).starts_with(';')) ++opening;
  catalogue.Comments = CommentsAbove(lines, opening);
  if (const TIniDocument::TSection* language = file.FindSection(LanguageSection))
    VisitKeys(*language, [&](const TIniDocument::TEntry& entry) {
      catalogue.Language.push_back({std::string(entry.Key), std::string(TextOf(entry))});
    });
  for (const std::string_view name : TextSections) {
    const TIniDocument::TSection* designed = templateFile.FindSection(name);
    if (designed == nullptr) continue;
    const TIniDocument::TSection* section = file.FindSection(name);
    const auto add = [&](const TIniDocument::TEntry& key, const TIniDocument::TEntry* entry) {
      TCatalogueMessage message;
      message.Section = std::string(name);
      message.Key = std::string(entry != nullptr ? entry->Key : key.Key);
      message.Designed = std::string(TextOf(key));
      if (message.Designed.empty()) {
        message.Designed = message.Key;
        message.DesignedUnknown = true;
      }
      const VadiLanguage::TFileNotes::TBlock* own = entry != nullptr ? fileNotes.Above(entry->Line) : nullptr;
      // Where the text shows and what the developer says of it are the template's to tell; a file
      // that update brought them to has them too, should the template given be a bare one.
      for (const VadiLanguage::TFileNotes::TBlock* notes : {templateNotes.Above(key.Line), own})
        if (notes != nullptr && message.References.empty() && message.DeveloperComments.empty()) {
          message.References = notes->Notes.References;
          message.DeveloperComments = notes->Notes.Comments;
        }
      if (entry != nullptr) {
        message.Translation = TextOf(*entry);
        message.Comments = CommentsAbove(lines, entry->Line - 1);
        if (own != nullptr && own->Notes.Review && !message.Translation.empty()) {
          message.Fuzzy = true;
          message.Previous = *own->Notes.Review;
        }
      }
      catalogue.Messages.push_back(std::move(message));
    };
    // Plural forms the template lacks go before the template's Ident[other], in the file's order.
    std::vector<const TIniDocument::TEntry*> forms;
    if (section != nullptr)
      VisitKeys(*section, [&](const TIniDocument::TEntry& entry) {
        if (designed->Find(entry.Key) == nullptr && FindDesigned(*designed, entry.Key) != nullptr) forms.push_back(&entry);
      });
    const auto addForms = [&](std::string_view ident) {
      std::erase_if(forms, [&](const TIniDocument::TEntry* entry) {
        if (!ident.empty() && !VadiLanguage::SameText(PluralIdent(entry->Key), ident)) return false;
        add(*FindDesigned(*designed, entry->Key), entry);
        return true;
      });
    };
    VisitKeys(*designed, [&](const TIniDocument::TEntry& key) {
      if (const std::string_view ident = PluralIdent(key.Key); !ident.empty() && key.Key.ends_with("[other]")) addForms(ident);
      add(key, section == nullptr ? nullptr : section->Find(key.Key));
    });
    addForms({});
  }
  return catalogue;
}

void WriteCatalogue(const TCatalogue& catalogue, const std::string& path, const TWriteOptions& options) {
  const TWriteLock lock(path, options);
  TAtomicFile target(lock, options);
  const TMemoryFile written;
  const TReportScope reports(written.Path(), path);
  const TPoFile file(po_file_create());
  {
    const TPoIterator iterator(po_message_iterator(file.get(), nullptr));
    const po_message_t header = po_message_create();
    po_message_set_msgid(header, "");
    po_message_set_msgstr(header, HeaderText(catalogue).c_str());
    if (!catalogue.Comments.empty()) po_message_set_comments(header, catalogue.Comments.c_str());
    po_message_insert(iterator.get(), header);
    for (const TCatalogueMessage& each : catalogue.Messages) {
      const po_message_t message = po_message_create();
      po_message_set_msgctxt(message, ("[" + each.Section + "]" + each.Key).c_str());
      po_message_set_msgid(message, each.Designed.c_str());
      po_message_set_msgstr(message, each.Translation.c_str());
      if (!each.Comments.empty()) po_message_set_comments(message, each.Comments.c_str());
      if (each.Fuzzy) po_message_set_fuzzy(message, 1);
      if (each.Fuzzy && !each.Previous.empty()) po_message_set_prev_msgid(message, each.Previous.c_str());
      if (HasPlaceholders(each)) po_message_set_format(message, PlaceholderFormat, 1);
      for (const std::string& reference : each.References) {
        const auto [file, line] = SplitReference(reference);
        po_message_add_filepos(message, file.c_str(), line);
      }
      std::string extracted = each.DesignedUnknown ? std::string(UnknownDesignedNote) + "\n" : std::string();
      for (const std::string& comment : each.DeveloperComments) extracted += comment + "\n";
      extracted += each.Notes;
      if (!extracted.empty()) po_message_set_extracted_comments(message, extracted.c_str());
      po_message_insert(iterator.get(), message);
    }
  }
  po_file_write(file.get(), written.Path().c_str(), &Handler);
  if (reports.Get().Count > 0) throw EFileError(reports.Get().Findings);
  target.Write(written.Bytes());
  target.Commit();
}

TCatalogue ReadCatalogue(const std::string& path) {
  // Read once, by the tool's reader: a missing file, a directory or a FIFO gets the same clear
  // message as a language file would, a read that fails is said, and libgettextpo parses the very
  // bytes whose lines are counted here.
  std::string bytes = ReadWholeFile(path);
  const TMemoryFile given(bytes);
  const std::vector<size_t> lines = MessageLines(TextFileOf(path, std::move(bytes)).Text);
  const TReportScope reports(given.Path(), path);
  const TPoFile file(po_file_read(given.Path().c_str(), &Handler));
  if (file == nullptr || reports.Get().Count > 0) {
    if (reports.Get().Findings.empty()) throw EFileError(path, 0, "not a gettext catalogue");
    throw EFileError(reports.Get().Findings);
  }

  TCatalogue catalogue;
  bool headed = false;
  const TPoIterator iterator(po_message_iterator(file.get(), nullptr));
  size_t index = 0;
  std::unordered_map<std::string, uint32_t> keyLines;  // the line of each key's message
  while (const po_message_t message = po_next_message(iterator.get())) {
    if (po_message_is_obsolete(message)) continue;
    const size_t ordinal = index++;
    const char* context = po_message_msgctxt(message);
    const std::string msgid = po_message_msgid(message);
    if (context == nullptr && msgid.empty()) {
      headed = true;
      const TCatalogueHeader header(po_message_msgstr(message));
      const auto field = [&](std::string_view name) { return std::string(header.Field(name)); };
      const std::string contentType = field("Content-Type");
      const size_t charset = contentType.find("charset=");
      const std::string encoding = charset == std::string::npos ? "" : contentType.substr(charset + 8);
      if (!encoding.empty() && !VadiLanguage::SameText(encoding, "UTF-8") && !VadiLanguage::SameText(encoding, "ASCII") &&
          !VadiLanguage::SameText(encoding, "CHARSET"))
        throw EFileError(path, 0, "the catalogue is in " + encoding + "; convert it first: msgconv --to-code=UTF-8 " + path);
      if (const std::string code = field("Language"); !code.empty()) {
        const std::optional<std::string> tag = VadiLanguage::TagOfGettextLocale(code);
        if (tag) catalogue.GettextLanguage = code;
        catalogue.Language.push_back({"Code", tag.value_or(code)});
      }
      for (const std::string_view name : SharedFields)
        if (const std::string value = field(name); !value.empty())
          catalogue.Language.push_back({std::string(name), value});
      for (const auto& [key, value] : catalogue.Language) CheckText(path, 0, "the header field of " + key, "value", value);
      if (const char* comments = po_message_comments(message)) catalogue.Comments = comments;
      if (VadiLanguage::FindInvalidUtf8(catalogue.Comments) != std::string::npos || catalogue.Comments.find('\r') != std::string::npos)
        throw EFileError(path, 0, "a comment of the header is not UTF-8 text of its own lines");
      // The other keys of [Language], in the header's order.
      for (const TCatalogueHeader::TField& each : header.Fields()) {
        if (!each.Name.starts_with(LanguageHeaderPrefix)) continue;
        const std::string key(each.Name.substr(LanguageHeaderPrefix.size()));
        // A field named twice gives the value of its first line, as libgettextpo reads it.
        const std::string value = field(each.Name);
        if (!IsEntryKey(key) || value.find_first_of("\r\n") != std::string::npos)
          throw EFileError(path, 0, "the header field X-Language-" + key + " cannot be a key of [Language]");
        catalogue.Language.push_back({key, value});
      }
      continue;
    }
    const uint32_t where = ordinal < lines.size() ? static_cast<uint32_t>(lines[ordinal]) : 0;
    const std::string shown = context == nullptr ? "msgid \"" + msgid + "\"" : "msgctxt \"" + std::string(context) + "\"";
    TCatalogueMessage each;
    if (context == nullptr || !SplitContext(context, each.Section, each.Key))
      throw EFileError(path, where,
                       shown + ": lngtool po import takes the msgctxt \"[Translations]key\" or \"[Custom]key\" of the "
                               "catalogues lngtool po export writes");
    if (po_message_msgid_plural(message) != nullptr)
      throw EFileError(path, where, shown + ": plural forms are separate keys in a language file (Ident[one], Ident[other])");
    // Two messages of one key (msgctxt "[Custom]a" with two msgids, or in another letter case)
    // cannot both become its text: the reader would take one and drop the other unseen.
    const auto [first, added] =
        keyLines.try_emplace(each.Section + "\n" + VadiLanguage::AsciiLowerCase(each.Key), where);
    if (!added)
      throw EFileError(path, where, shown + ": a second message of the key of line " + std::to_string(first->second) +
                                        " (keys compare in any letter case): a language file has one text per key");
    each.Designed = msgid;
    each.Translation = po_message_msgstr(message);
    const char* comments = po_message_comments(message);
    each.Comments = comments == nullptr ? "" : comments;
    each.Fuzzy = po_message_is_fuzzy(message) != 0;
    if (const char* previous = po_message_prev_msgid(message)) each.Previous = previous;
    if (const char* extracted = po_message_extracted_comments(message);
        extracted != nullptr && HasLine(extracted, UnknownDesignedNote)) {
      each.DesignedUnknown = true;
      each.Designed.clear();
    }
    CheckText(path, where, shown, "key", each.Key);
    CheckText(path, where, shown, "msgid", each.Designed);
    CheckText(path, where, shown, "msgstr", each.Translation);
    CheckText(path, where, shown, "previous msgid (#|)", each.Previous);
    if (VadiLanguage::FindInvalidUtf8(each.Comments) != std::string::npos || each.Comments.find('\r') != std::string::npos)
      throw EFileError(path, where, shown + ": a comment is not UTF-8 text of its own lines");
    catalogue.Messages.push_back(std::move(each));
  }
  // Every catalogue lngtool po export writes, and every one a catalogue editor saves, has one; a
  // file without it (empty, blank, only comments) is some other file, or one cut off.
  if (!headed)
    throw EFileError(path, 0, "not a gettext catalogue: it has no header entry (msgid \"\" with the catalogue's Content-Type)");
  return catalogue;
}

std::string LanguageTextOf(const TCatalogue& catalogue, std::string_view lineEnd, bool records) {
  TIniWriter writer(lineEnd);
  writer.Comment(catalogue.Comments);
  if (!writer.Text().empty()) writer.BlankLine();
  if (!catalogue.Language.empty()) {
    writer.Section(LanguageSection);
    for (const auto& [key, value] : catalogue.Language) writer.Entry(key, value);
  }
  std::vector<std::string> order;
  for (const TCatalogueMessage& each : catalogue.Messages)
    if (std::find(order.begin(), order.end(), each.Section) == order.end()) order.push_back(each.Section);
  for (const std::string& section : order) {
    writer.Section(section);
    for (const TCatalogueMessage& each : catalogue.Messages) {
      if (each.Section != section) continue;
      writer.Comment(each.Comments);
      if (each.Translation.empty()) {
        writer.MarkedEntry(MissingMark, each.Key, each.Designed);
        continue;
      }
      VadiLanguage::TEntryNotes notes;
      if (each.Fuzzy) notes.Review = each.Previous;
      if ((each.Fuzzy || records) && !each.DesignedUnknown) notes.Record = each.Designed;
      writer.Notes(notes);
      writer.Entry(each.Key, each.Translation);
    }
  }
  return writer.Text();
}

}  // namespace VadiLanguage::lngtool
