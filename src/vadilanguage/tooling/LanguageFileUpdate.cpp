#include "vadilanguage/tooling/LanguageFileUpdate.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "vadilanguage/tooling/EntryNotes.h"
#include "vadilanguage/tooling/IniWriter.h"
#include "vadilanguage/tooling/Renames.h"
#include "vadilanguage/tooling/TextSections.h"
#include "vadilanguage/core/TextLines.h"
#include "vadilanguage/translator/LanguageTexts.h"
#include "vadilanguage/translator/PluralKeys.h"
#include "vadilanguage/translator/PluralRules.h"

namespace VadiLanguage {

namespace {

using VadiLanguage::TIniDocument;

constexpr std::string_view ObsoleteTitle =
    "Kept by lngtool update: keys the template no longer has (one that returns goes back).";

struct TLine {
  std::string_view Text;  // as written, without its line end
  std::string_view End;   // empty on a last line without one
};

std::vector<TLine> CutLines(std::string_view text) {
  std::vector<TLine> lines;
  VadiLanguage::TLineCutter cutter(text);
  std::string_view line;
  while (cutter.Next(line)) lines.push_back({line, cutter.LineEnd()});
  return lines;
}

// Commented lines that hold entries, read by the INI reader itself: each line's text after its
// mark becomes a line of a document of its own, headed by the section it belongs to where that is
// known, and every entry of that document is traced back to the line it came from.
class TMarkedLines {
 public:
  // sectionOf(i) is the name of the section line i lies in; null to take the marked lines' own
  // headers (;~ [Translations]) instead.
  template <class SectionOf>
  TMarkedLines(const std::vector<TLine>& lines, std::string_view mark, SectionOf sectionOf) {
    std::string text;
    std::optional<std::string_view> section;
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string_view line = VadiLanguage::TrimView(lines[i].Text);
      if (!line.starts_with(mark)) continue;
      Lines.push_back(i);
      if (const std::optional<std::string_view> name = sectionOf(i); name && name != section) {
        section = name;
        text.append("[").append(*name).append("]\n");
        FromLine.push_back(i);
      }
      text.append(line.substr(mark.size())).append("\n");
      FromLine.push_back(i);
    }
    Document = std::make_unique<TIniDocument>(std::move(text));
  }

  // The file's line of an entry of Document.
  size_t LineOf(const TIniDocument::TEntry& entry) const { return FromLine[entry.Line - 1]; }

  std::vector<size_t> Lines;  // every marked line, entry or not
  std::unique_ptr<TIniDocument> Document;

 private:
  std::vector<size_t> FromLine;
};

// A line of the block of obsolete keys; the views point into the file's document, the document of
// the old block's lines and the names of TextSections, all of which outlive the update's run.
struct TObsolete {
  std::string_view Section;
  std::string_view Key;
  std::string_view Line;  // key=value as written
  TEntryNotes Kept;       // its record and review mark, which go where it goes
  bool Restored = false;  // back in its section: no longer in the block
};

// The record and review mark of notes, without the template's references and comments.
TEntryNotes KeptPart(const TEntryNotes* notes) {
  if (notes == nullptr) return {};
  return {.Review = notes->Review, .Record = notes->Record};
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The text of a line key=value as the reader gives it.
std::string_view ValueText(std::string_view line) {
  const size_t equals = line.find('=');
  return equals == std::string_view::npos ? std::string_view()
                                          : TIniDocument::WithoutOuterQuotes(VadiLanguage::TrimView(line.substr(equals + 1)));
}

class TUpdate {
 public:
  // The lines are views into the document's own text, which it never changes.
  TUpdate(std::string text, const TIniDocument& templateFile, std::string_view lineEnd, const TUpdateOptions& options)
      : FFile(std::move(text)), FLines(CutLines(FFile.Text())), FTemplate(templateFile), FLineEnd(lineEnd),
        FOptions(options), FRemove(FLines.size(), false), FFileNotes(FFile.Text()), FTemplateNotes(FTemplate.Text()) {}

  TUpdateResult Run();

 private:
  struct TPendingNote {
    std::string_view Section;
    std::string Key;  // empty: the whole file
    std::string Message;
  };

  std::optional<std::string_view> SectionOfLine(size_t line) const;
  void TakeOldBlock(const TMarkedLines& obsolete);
  void UpdateSection(std::string_view name, const TIniDocument::TSection& designed, const TMarkedLines& missing);
  TObsolete* Restore(std::string_view section, std::string_view key);
  // The template's references and comments for a key of it.
  TEntryNotes TemplateNotes(const TIniDocument::TEntry& designed) const;
  // Removes line (counted from 0) and the notes above it.
  void RemoveWithNotes(size_t line);
  // Gives the line (counted from 0) the notes wanted in place of those it has.
  void SetNotes(size_t line, const TEntryNotes& wanted);
  // The notes wanted above a translation of designed, from those it has.
  TEntryNotes TranslationNotes(std::string_view section, std::string_view key, std::string_view translation,
                               const TIniDocument::TEntry& designed, const TEntryNotes* present);
  void AddLines(std::vector<std::string>& lines, const TEntryNotes& notes, std::string line) const;
  // Whether a translation's notes are what the update would write: a record of today's designed
  // text, and nothing from the template.
  bool IsUpToDate(const TEntryNotes& present, const TIniDocument::TEntry& designed) const;
  // Whether an entry of [Translations] the template lacks applies to the program's forms.
  bool Applies(std::string_view section, const TIniDocument::TEntry& entry) const;
  // The index of the first of the comment lines a person wrote directly above line (counted from
  // 0) and its notes; line itself when there are none.
  size_t FirstCommentAbove(size_t line) const;
  // The categories the file's language needs; read once.
  const std::vector<std::string>& NeededCategories();
  std::string Join() const;
  std::vector<TUpdateNote> PlaceNotes(const std::string& text) const;

  TIniDocument FFile;
  std::vector<TLine> FLines;
  const TIniDocument& FTemplate;
  std::string_view FLineEnd;
  const TUpdateOptions& FOptions;
  std::vector<bool> FRemove;
  const TFileNotes FFileNotes;
  const TFileNotes FTemplateNotes;
  std::map<size_t, std::string> FReplace;  // few: renewed marks
  std::map<size_t, std::vector<std::string>> FInsertAfter;
  std::map<size_t, std::vector<std::string>> FInsertBefore;  // notes renewed above a line
  std::vector<std::string> FAppend;  // sections the file lacks, at the end of its text
  std::vector<TObsolete> FObsolete;
  // The keys of the block as the file had it, by section and key, for those that come back.
  std::unordered_multimap<std::string, size_t, VadiLanguage::TTextHash, VadiLanguage::TTextEqual> FOldBlock;
  // Section header lines of the file, in order, with their section's name.
  std::vector<std::pair<size_t, std::string_view>> FHeaders;
  std::vector<TPendingNote> FNotes;
  size_t FRecordsAdded = 0;
  std::optional<std::vector<std::string>> FCategories;
};

// A translation that follows its key to a new name: the lines that go with it (a person's comments
// above it) and how.
struct TMove {
  const TIniDocument::TEntry* From;
  const TEntryNotes* Notes;  // the notes it had; null when none
  std::vector<std::string_view> Comments;
  TRename Rename;
};

std::optional<std::string_view> TUpdate::SectionOfLine(size_t line) const {
  const auto after = std::upper_bound(FHeaders.begin(), FHeaders.end(), std::pair<size_t, std::string_view>{line, {}},
                                      [](const auto& a, const auto& b) { return a.first < b.first; });
  if (after == FHeaders.begin()) return std::nullopt;
  return std::prev(after)->second;
}

void TUpdate::TakeOldBlock(const TMarkedLines& obsolete) {
  for (const size_t line : obsolete.Lines) FRemove[line] = true;
  const TFileNotes notes(obsolete.Document->Text());
  for (const TIniDocument::TSection& section : obsolete.Document->Sections()) {
    // Only keys the template has can come back.
    const TIniDocument::TSection* designed = FTemplate.FindSection(section.Name);
    for (const TIniDocument::TEntry& entry : section.Entries) {
      const std::string_view line = VadiLanguage::TrimView(FLines[obsolete.LineOf(entry)].Text);
      if (designed != nullptr && designed->Find(entry.Key) != nullptr)
        FOldBlock.emplace(std::string(section.Name) + "\n" + std::string(entry.Key), FObsolete.size());
      const TFileNotes::TBlock* block = notes.Above(entry.Line);
      FObsolete.push_back({section.Name, entry.Key, VadiLanguage::TrimView(line.substr(ObsoleteMark.size())),
                           KeptPart(block == nullptr ? nullptr : &block->Notes)});
    }
  }
}

TObsolete* TUpdate::Restore(std::string_view section, std::string_view key) {
  // The block's first line of the key comes back; any other stays in the block.
  const auto [first, last] = FOldBlock.equal_range(std::string(section) + "\n" + std::string(key));
  if (first == last) return nullptr;
  size_t index = first->second;
  for (auto each = first; each != last; ++each) index = std::min(index, each->second);
  FObsolete[index].Restored = true;
  return &FObsolete[index];
}

TEntryNotes TUpdate::TemplateNotes(const TIniDocument::TEntry& designed) const {
  const TFileNotes::TBlock* block = FTemplateNotes.Above(designed.Line);
  if (block == nullptr) return {};
  return {.References = block->Notes.References, .Comments = block->Notes.Comments};
}

void TUpdate::RemoveWithNotes(size_t line) {
  FRemove[line] = true;
  if (const TFileNotes::TBlock* block = FFileNotes.Above(static_cast<uint32_t>(line + 1)))
    for (size_t i = block->FirstLine - 1; i < line; ++i) FRemove[i] = true;
}

void TUpdate::SetNotes(size_t line, const TEntryNotes& wanted) {
  const TFileNotes::TBlock* block = FFileNotes.Above(static_cast<uint32_t>(line + 1));
  if (block == nullptr ? wanted.Empty() : block->Notes == wanted) return;
  if (block != nullptr)
    for (size_t i = block->FirstLine - 1; i < line; ++i) FRemove[i] = true;
  FInsertBefore[line] = wanted.Lines();
}

TEntryNotes TUpdate::TranslationNotes(std::string_view section, std::string_view key, std::string_view translation,
                                      const TIniDocument::TEntry& designed, const TEntryNotes* present) {
  TEntryNotes wanted = TemplateNotes(designed);
  const std::string_view text = TextOf(designed);
  if (present != nullptr) {
    wanted.Review = present->Review;
    wanted.Record = present->Record;
  }
  if (!wanted.Record) {
    // A translation without a record is taken to be made from today's designed text; a copy of
    // the designed text (the designed language's own file, a text not translated yet) needs none.
    if (FOptions.Records && translation != text) {
      wanted.Record = std::string(text);
      ++FRecordsAdded;
    }
  } else if (*wanted.Record != text) {
    // The translation stays, since the program shows it until a person decides; the mark keeps
    // the text it was made from, the oldest one when it was marked before.
    if (!wanted.Review) wanted.Review = *wanted.Record;
    FNotes.push_back({section, std::string(key),
                      std::string(key) + ": the designed text changed from " + Quoted(*wanted.Review) + " to " +
                          Quoted(text) + ": the translation is kept and marked for review (" +
                          std::string(ReviewMark) + ")"});
    wanted.Record = std::string(text);
  }
  return wanted;
}

bool TUpdate::IsUpToDate(const TEntryNotes& present, const TIniDocument::TEntry& designed) const {
  // Most translations of a file that follows its template: only a record, of today's text.
  return present.References.empty() && present.Comments.empty() && present.Record && *present.Record == TextOf(designed) &&
         FTemplateNotes.Above(designed.Line) == nullptr;
}

void TUpdate::AddLines(std::vector<std::string>& lines, const TEntryNotes& notes, std::string line) const {
  for (std::string& note : notes.Lines()) lines.push_back(std::move(note));
  lines.push_back(std::move(line));
}

bool TUpdate::Applies(std::string_view section, const TIniDocument::TEntry& entry) const {
  return FOptions.Applying != nullptr && SameText(section, TLanguageFileWords::TranslationsSection) &&
         std::binary_search(FOptions.Applying->begin(), FOptions.Applying->end(), entry.Line);
}

size_t TUpdate::FirstCommentAbove(size_t line) const {
  if (const TFileNotes::TBlock* block = FFileNotes.Above(static_cast<uint32_t>(line + 1))) line = block->FirstLine - 1;
  while (line > 0) {
    const std::string_view above = VadiLanguage::TrimView(FLines[line - 1].Text);
    if (!above.starts_with(";") || above.starts_with(MissingMark) || above.starts_with(ObsoleteMark) || IsNoteLine(above))
      break;
    --line;
  }
  return line;
}

const std::vector<std::string>& TUpdate::NeededCategories() {
  if (!FCategories) FCategories = VadiLanguage::TPluralRules(TLanguageTexts::PluralLanguage(FFile)).Categories();
  return *FCategories;
}

void TUpdate::UpdateSection(std::string_view name, const TIniDocument::TSection& designed,
                            const TMarkedLines& missing) {
  const TIniDocument::TSection* section = FFile.FindSection(name);
  const TIniDocument::TSection* marked = missing.Document->FindSection(name);
  const bool custom = SameText(name, TLanguageFileWords::CustomSection);

  // Keys gone from the template, unless they apply to the forms: a translation whose record names
  // its designed text may follow its key to a new name; the others leave for the block at the end,
  // with their records and marks.
  TInOrderFinder inTemplate(&designed);
  // A key for a property whose texts the template does not list is the file's own, and stays.
  const TListedProperties listed(name, &designed);
  std::vector<const TIniDocument::TEntry*> gone;
  std::vector<TRenameKey> from;
  if (section != nullptr)
    for (uint32_t i = 0; i < section->Entries.size(); ++i) {
      const TIniDocument::TEntry& entry = section->Entries[i];
      if (FindDesigned(inTemplate, entry.Key) != nullptr || !listed.Lists(entry.Key) || Applies(name, entry)) continue;
      gone.push_back(&entry);
      const TFileNotes::TBlock* block = FFileNotes.Above(entry.Line);
      if (entry.First == i && block != nullptr && block->Notes.Record && !TextOf(entry).empty())
        from.push_back({entry.Key, *block->Notes.Record});
    }
  // The moves, by the new key they go to.
  std::unordered_map<std::string_view, TMove, VadiLanguage::TTextHash, VadiLanguage::TTextEqual> moves;
  if (!from.empty()) {
    std::vector<TRenameKey> added;
    TInOrderFinder inFile(section);
    VisitKeys(designed, [&](const TIniDocument::TEntry& key) {
      if (inFile.Find(key.Key) == nullptr && FOldBlock.find(std::string(name) + "\n" + std::string(key.Key)) == FOldBlock.end())
        added.push_back({key.Key, TextOf(key)});
    });
    const std::vector<TRename> renames = FindRenames(from, added, custom);
    for (size_t i = 0; i < renames.size(); ++i) {
      if (renames[i].Kind == TRename::TKind::None) {
        if (!renames[i].Reason.empty())
          FNotes.push_back({name, {}, std::string(from[i].Key) + ": " + renames[i].Reason +
                                          "; it goes to the block of keys the template no longer has"});
        continue;
      }
      const TIniDocument::TEntry* entry = section->Find(from[i].Key);
      const TFileNotes::TBlock* block = FFileNotes.Above(entry->Line);
      TMove move{entry, &block->Notes, {}, renames[i]};
      const size_t first = FirstCommentAbove(entry->Line - 1);
      const size_t notes = block->FirstLine - 1;
      for (size_t line = first; line < notes; ++line) {
        move.Comments.push_back(FLines[line].Text);
        FRemove[line] = true;
      }
      moves.emplace(added[renames[i].Target].Key, std::move(move));
    }
  }
  std::unordered_set<const TIniDocument::TEntry*> moved;
  for (const auto& [key, move] : moves) moved.insert(move.From);
  for (const TIniDocument::TEntry* entry : gone) {
    const TFileNotes::TBlock* block = FFileNotes.Above(entry->Line);
    RemoveWithNotes(entry->Line - 1);
    if (!moved.contains(entry))
      FObsolete.push_back({name, entry->Key, VadiLanguage::TrimView(FLines[entry->Line - 1].Text),
                           KeptPart(block == nullptr ? nullptr : &block->Notes)});
  }
  // Marks of gone or translated keys go; so do those of plural forms the language does not need.
  if (marked != nullptr)
    for (uint32_t i = 0; i < marked->Entries.size(); ++i) {
      const TIniDocument::TEntry& entry = marked->Entries[i];
      const bool neededForm = custom && designed.Find(entry.Key) == nullptr && FindDesigned(designed, entry.Key) != nullptr &&
                              std::ranges::any_of(NeededCategories(), [&](const std::string& category) {
                                const std::optional<TPluralKey> plural = SplitPluralKey(entry.Key);
                                return plural && SameText(plural->Category, category);
                              });
      if (entry.First != i || (designed.Find(entry.Key) == nullptr && !neededForm) ||
          (section != nullptr && section->Find(entry.Key) != nullptr))
        RemoveWithNotes(missing.LineOf(entry));
    }

  // The last form of each plural text of the template, after which the forms the language needs
  // and the template lacks are added.
  std::unordered_map<std::string, uint32_t> lastForm;
  if (custom)
    VisitKeys(designed, [&](const TIniDocument::TEntry& key) {
      if (const std::string_view ident = PluralIdent(key.Key); !ident.empty())
        lastForm[AsciiLowerCase(ident)] = key.Line;
    });

  // Every key of the template in its order, each after the one before it.
  std::optional<size_t> anchor;
  if (section != nullptr) anchor = section->HeaderLines.front() - 1;
  std::vector<std::string> added;  // for a section the file lacks
  TInOrderFinder inFile(section);
  const auto addKey = [&](const TIniDocument::TEntry& key) {
    if (const TIniDocument::TEntry* entry = inFile.Find(key.Key)) {
      anchor = entry->Line - 1;
      const TFileNotes::TBlock* block = FFileNotes.Above(entry->Line);
      const TEntryNotes* present = block == nullptr ? nullptr : &block->Notes;
      // An empty value changes nothing: it is no translation, and keeps what it has.
      if (TextOf(*entry).empty()) {
        TEntryNotes wanted = TemplateNotes(key);
        if (present != nullptr) wanted.Review = present->Review, wanted.Record = present->Record;
        SetNotes(*anchor, wanted);
      } else if (present == nullptr || !IsUpToDate(*present, key)) {
        SetNotes(*anchor, TranslationNotes(name, entry->Key, TextOf(*entry), key, present));
      }
      return;
    }
    const TIniDocument::TEntry* mark = marked == nullptr ? nullptr : marked->Find(key.Key);
    if (const auto move = moves.find(key.Key); move != moves.end()) {
      const TMove& moving = move->second;
      if (mark != nullptr) {
        anchor = missing.LineOf(*mark);
        RemoveWithNotes(*anchor);
      }
      std::vector<std::string>& lines = anchor ? FInsertAfter[*anchor] : added;
      for (const std::string_view comment : moving.Comments) lines.emplace_back(comment);
      TEntryNotes wanted = TemplateNotes(key);
      wanted.Review = moving.Notes->Review;
      if (moving.Rename.Kind == TRename::TKind::Review && !wanted.Review) wanted.Review = *moving.Notes->Record;
      wanted.Record = std::string(TextOf(key));
      AddLines(lines, wanted, std::string(key.Key) + "=" + std::string(moving.From->Value));
      FNotes.push_back({name, std::string(key.Key),
                        std::string(moving.From->Key) + " moved to " + std::string(key.Key) + ": " + moving.Rename.Reason +
                            (moving.Rename.Kind == TRename::TKind::Review
                                 ? "; marked for review (" + std::string(ReviewMark) + ")"
                                 : std::string())});
      return;
    }
    std::string markedLine = MarkedLine(MissingMark, std::string(key.Key) + "=" + std::string(key.Value));
    if (mark != nullptr) {
      const size_t line = missing.LineOf(*mark);
      if (VadiLanguage::TrimView(FLines[line].Text) != markedLine) FReplace[line] = std::move(markedLine);
      SetNotes(line, TemplateNotes(key));
      anchor = line;
      return;
    }
    std::vector<std::string>& lines = anchor ? FInsertAfter[*anchor] : added;
    if (TObsolete* restored = Restore(name, key.Key))
      AddLines(lines, TranslationNotes(name, key.Key, ValueText(restored->Line), key, &restored->Kept),
               std::string(restored->Line));
    else
      AddLines(lines, TemplateNotes(key), std::move(markedLine));
  };
  VisitKeys(designed, [&](const TIniDocument::TEntry& key) {
    addKey(key);
    const std::string_view ident = PluralIdent(key.Key);
    if (ident.empty()) return;
    const auto last = lastForm.find(AsciiLowerCase(ident));
    if (last == lastForm.end() || last->second != key.Line) return;
    // The forms the language needs beyond the template's, as keys to translate with the designed
    // text of the plural.
    for (const std::string& category : NeededCategories()) {
      const std::string form = PluralKey(ident, category);
      if (designed.Find(form) != nullptr || (section != nullptr && section->Find(form) != nullptr)) continue;
      const TIniDocument::TEntry* source = FindDesigned(designed, form);
      const std::string markedLine = MarkedLine(MissingMark, form + "=" + std::string(source->Value));
      if (const TIniDocument::TEntry* mark = marked == nullptr ? nullptr : marked->Find(form)) {
        const size_t line = missing.LineOf(*mark);
        if (VadiLanguage::TrimView(FLines[line].Text) != markedLine) FReplace[line] = markedLine;
        SetNotes(line, TemplateNotes(*source));
        anchor = line;
        continue;
      }
      AddLines(anchor ? FInsertAfter[*anchor] : added, TemplateNotes(*source), markedLine);
    }
  });
  if (!added.empty()) {
    FAppend.push_back("[" + std::string(name) + "]");
    for (std::string& line : added) FAppend.push_back(std::move(line));
  }
}

TUpdateResult TUpdate::Run() {
  for (const TIniDocument::TSection& section : FFile.Sections())
    for (const uint32_t header : section.HeaderLines) FHeaders.push_back({header - 1, section.Name});
  std::sort(FHeaders.begin(), FHeaders.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  const TMarkedLines obsolete(FLines, ObsoleteMark, [](size_t) { return std::optional<std::string_view>(); });
  TakeOldBlock(obsolete);
  const TMarkedLines missing(FLines, MissingMark, [this](size_t line) { return SectionOfLine(line); });
  for (const std::string_view name : TextSections)
    if (const TIniDocument::TSection* designed = FTemplate.FindSection(name)) UpdateSection(name, *designed, missing);
  if (FRecordsAdded > 0 && !FFileNotes.HasRecords())
    FNotes.insert(FNotes.begin(), TPendingNote{{}, {}, "records of the designed text (" + std::string(RecordMark) +
        ") added above " + std::to_string(FRecordsAdded) + (FRecordsAdded == 1 ? " translation" : " translations") +
        ", the file's first: each translation is taken to be made from today's designed text, and from now on one whose "
        "designed text changes is marked for review (--no-records leaves them out)"});
  TUpdateResult result{Join(), {}};
  result.Notes = PlaceNotes(result.Text);
  return result;
}

std::vector<TUpdateNote> TUpdate::PlaceNotes(const std::string& text) const {
  std::vector<TUpdateNote> notes;
  if (FNotes.empty()) return notes;
  // Rare, so the updated text is read again to find each key's line in it.
  const TIniDocument updated(text);
  for (const TPendingNote& note : FNotes) {
    uint32_t line = 0;
    if (!note.Key.empty())
      if (const TIniDocument::TSection* section = updated.FindSection(note.Section))
        if (const TIniDocument::TEntry* entry = section->Find(note.Key)) line = entry->Line;
    notes.push_back({line, note.Message});
  }
  std::stable_sort(notes.begin(), notes.end(), [](const TUpdateNote& a, const TUpdateNote& b) { return a.Line < b.Line; });
  return notes;
}

std::string TUpdate::Join() const {
  struct TOut {
    std::string_view Text;
    std::string_view End;
  };
  std::vector<TOut> out;
  size_t inserted = 0;
  for (const auto& [line, lines] : FInsertAfter) inserted += lines.size();
  out.reserve(FLines.size() + inserted + FAppend.size() + 1);
  for (const auto& [line, lines] : FInsertBefore) inserted += lines.size();
  for (size_t i = 0; i < FLines.size(); ++i) {
    if (const auto before = FInsertBefore.find(i); before != FInsertBefore.end())
      for (const std::string& line : before->second) out.push_back({line, FLineEnd});
    if (!FRemove[i]) {
      const auto replaced = FReplace.find(i);
      out.push_back({replaced != FReplace.end() ? std::string_view(replaced->second) : FLines[i].Text, FLines[i].End});
    }
    if (const auto inserted = FInsertAfter.find(i); inserted != FInsertAfter.end())
      for (const std::string& line : inserted->second) out.push_back({line, FLineEnd});
  }
  const auto blankAtEnd = [&] { return !out.empty() && VadiLanguage::TrimView(out.back().Text).empty(); };
  if (!FAppend.empty()) {
    if (!out.empty() && !blankAtEnd()) out.push_back({"", FLineEnd});
    for (const std::string& line : FAppend) out.push_back({line, FLineEnd});
  }
  std::vector<std::string> block;
  if (std::any_of(FObsolete.begin(), FObsolete.end(), [](const TObsolete& each) { return !each.Restored; })) {
    // The block is made anew each time, after the text's last line that is not blank: one group
    // per section, in the order the sections first come, which is the order the reader gives them
    // back in, so that the next update writes the same block.
    while (blankAtEnd()) out.pop_back();
    std::vector<std::string_view> order;
    for (const TObsolete& each : FObsolete)
      if (!each.Restored && std::none_of(order.begin(), order.end(), [&](std::string_view name) { return VadiLanguage::SameText(name, each.Section); }))
        order.push_back(each.Section);
    block.push_back(MarkedLine(ObsoleteMark, ObsoleteTitle));
    for (const std::string_view section : order) {
      block.push_back(MarkedLine(ObsoleteMark, "[" + std::string(section) + "]"));
      for (const TObsolete& each : FObsolete)
        if (!each.Restored && VadiLanguage::SameText(each.Section, section)) {
          for (const std::string& note : each.Kept.Lines()) block.push_back(MarkedLine(ObsoleteMark, note));
          block.push_back(MarkedLine(ObsoleteMark, each.Line));
        }
    }
    if (!out.empty()) out.push_back({"", FLineEnd});
    for (const std::string& line : block) out.push_back({line, FLineEnd});
  }
  size_t size = 0;
  for (const TOut& line : out) size += line.Text.size() + 2;
  std::string text;
  text.reserve(size);
  for (size_t i = 0; i < out.size(); ++i) {
    text.append(out[i].Text);
    // A last line without a line end keeps going without one, unless something comes after it.
    text.append(out[i].End.empty() && i + 1 < out.size() ? FLineEnd : out[i].End);
  }
  return text;
}

}  // namespace

TUpdateResult UpdateLanguageText(std::string text, const VadiLanguage::TIniDocument& templateFile, std::string_view lineEnd,
                                 const TUpdateOptions& options) {
  return TUpdate(std::move(text), templateFile, lineEnd, options).Run();
}

}  // namespace VadiLanguage
