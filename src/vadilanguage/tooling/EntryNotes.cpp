/*
 * Reads and writes the note lines that stand above entries, and finds them again by the line of
 * the entry. SplitNote recognises a note for both IsNoteLine and TEntryNotes::Read, so the two
 * agree on what one is. TFileNotes walks a text once, gathers each run of notes into a block and
 * keeps the block when the line after it can carry notes. Above searches those blocks, which stand
 * in rising line order because the text is read from top to bottom.
 */
#include "vadilanguage/tooling/EntryNotes.h"

#include <algorithm>
#include <array>

#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/core/TextLines.h"
#include "vadilanguage/tooling/IniWriter.h"
#include "vadilanguage/tooling/TextSections.h"

namespace VadiLanguage {

namespace {

constexpr std::array<std::string_view, 4> Marks = {ReferenceMark, DeveloperCommentMark, ReviewMark, RecordMark};

// The mark a line starts with, and the rest of it trimmed; nullopt for a line that is no note.
std::optional<std::pair<std::string_view, std::string_view>> SplitNote(std::string_view line) {
  // The rest handed back is a view into the caller's line, so that line must outlive the result.
  line = TrimView(line);
  if (line.size() < 2 || line[0] != ';') return std::nullopt;
  for (const std::string_view mark : Marks)
    if (line.starts_with(mark) && (line.size() == mark.size() || line[mark.size()] == ' ' || line[mark.size()] == '\t'))
      return std::pair(mark, TrimView(line.substr(mark.size())));
  return std::nullopt;
}

// Whether a line can carry notes: an entry or a key marked for translation, not a blank line, a
// comment or a section header.
bool CarriesNotes(std::string_view line) {
  line = TrimView(line);
  if (line.empty() || line.front() == '[') return false;
  return line.front() != ';' || line.starts_with(MissingMark);
}

}  // namespace

bool IsNoteLine(std::string_view line) { return SplitNote(line).has_value(); }

bool TEntryNotes::Read(std::string_view line) {
  const auto note = SplitNote(line);
  if (!note) return false;
  const auto [mark, text] = *note;
  if (mark == ReferenceMark) {
    std::string_view rest = text;
    while (!rest.empty()) {
      const size_t end = rest.find_first_of(" \t");
      // Two blanks in a row give an empty piece, which is skipped: "a  b" yields "a", then a piece
      // of length 0, then "b".
      if (end != 0) References.emplace_back(rest.substr(0, end));
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
  } else if (mark == DeveloperCommentMark) {
    Comments.emplace_back(text);
  } else if (mark == ReviewMark) {
    // A second line with this mark replaces the first, whereas references and comments add up. A
    // bare mark still sets the optional, so presence and text are separate facts.
    Review = std::string(TIniDocument::WithoutOuterQuotes(text));
  } else {
    Record = std::string(TIniDocument::WithoutOuterQuotes(text));
  }
  return true;
}

std::vector<std::string> TEntryNotes::Lines() const {
  std::vector<std::string> lines;
  if (!References.empty()) {
    std::string line(ReferenceMark);
    for (const std::string& reference : References) line.append(" ").append(reference);
    lines.push_back(std::move(line));
  }
  for (const std::string& comment : Comments)
    lines.push_back(comment.empty() ? std::string(DeveloperCommentMark) : MarkedLine(DeveloperCommentMark, comment));
  // A text that is present but empty becomes the bare mark without a blank, which Read takes back
  // as present.
  if (Review) lines.push_back(Review->empty() ? std::string(ReviewMark) : MarkedLine(ReviewMark, IniValue(*Review)));
  if (Record) lines.push_back(Record->empty() ? std::string(RecordMark) : MarkedLine(RecordMark, IniValue(*Record)));
  return lines;
}

TFileNotes::TFileNotes(std::string_view text) {
  TLineCutter cutter(text);
  std::string_view line;
  std::optional<TBlock> run;
  while (cutter.Next(line)) {
    // Most lines are entries: only a line that starts with ';' can be a note.
    const size_t first = line.find_first_not_of(" \t");
    const bool note = first != std::string_view::npos && line[first] == ';' && IsNoteLine(line);
    if (note) {
      // EntryLine stays 0 until the run meets its entry; a block is stored only after it is set.
      if (!run) run = TBlock{cutter.LineNumber(), 0, {}};
      run->Notes.Read(line);
      continue;
    }
    if (run && CarriesNotes(line)) {
      run->EntryLine = cutter.LineNumber();
      FHasRecords = FHasRecords || run->Notes.Record.has_value();
      FBlocks.push_back(std::move(*run));
    }
    // Drops a run that stood over something else, and also the emptied shell left by the move
    // above: the optional would still count as set, and the next note would join the old block.
    run.reset();
  }
}

const TFileNotes::TBlock* TFileNotes::Above(uint32_t entryLine) const {
  const auto found = std::lower_bound(FBlocks.begin(), FBlocks.end(), entryLine,
                                      [](const TBlock& block, uint32_t line) { return block.EntryLine < line; });
  return found != FBlocks.end() && found->EntryLine == entryLine ? &*found : nullptr;
}

}  // namespace VadiLanguage
