#include "vadilanguage/tooling/LanguageEntryEdit.h"

#include <algorithm>
#include <vector>

#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/FileText.h"
#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/core/TextLines.h"
#include "vadilanguage/tooling/EntryNotes.h"
#include "vadilanguage/tooling/Findings.h"
#include "vadilanguage/tooling/IniWriter.h"
#include "vadilanguage/tooling/TextFile.h"
#include "vadilanguage/tooling/TextSections.h"

namespace VadiLanguage {

namespace {

struct TLine {
  std::string_view Text;
  std::string_view End;
};

std::vector<TLine> CutLines(std::string_view text) {
  std::vector<TLine> lines;
  TLineCutter cutter(text);
  std::string_view line;
  while (cutter.Next(line)) lines.push_back({line, cutter.LineEnd()});
  return lines;
}

// The key of a MissingMark line ";? key=value", or empty.
std::string_view MissingKeyOf(std::string_view line) {
  line = TrimView(line);
  if (!line.starts_with(MissingMark)) return {};
  line = line.substr(MissingMark.size());
  const size_t equals = line.find('=');
  return equals == std::string_view::npos ? std::string_view() : TrimView(line.substr(0, equals));
}

}  // namespace

std::optional<std::string> EntryTextOf(std::string_view text, std::string_view section, std::string_view key) {
  const TIniDocument document{std::string(text)};
  const TIniDocument::TSection* found = document.FindSection(section);
  if (found == nullptr) return std::nullopt;
  const TIniDocument::TEntry* entry = found->Find(key);
  if (entry == nullptr) return std::nullopt;
  return std::string(TextOf(*entry));
}

std::string SetEntryText(std::string_view text, std::string_view section, std::string_view key, std::string_view value,
                         std::string_view lineEnd, const std::optional<std::string>& record) {
  if (value.find_first_of("\r\n") != std::string_view::npos)
    throw EConvertError("a text of more than one line cannot be written as the value of " + std::string(key));
  const TIniDocument document{std::string(text)};
  const TFileNotes notes(document.Text());
  const std::vector<TLine> lines = CutLines(document.Text());
  // The notes the entry gets, those above line (counted from 1; 0: a new entry) renewed: reviewed,
  // and its record the one given.
  auto notesOf = [&](uint32_t line) {
    const TFileNotes::TBlock* block = line == 0 ? nullptr : notes.Above(line);
    TEntryNotes renewed = block == nullptr ? TEntryNotes() : block->Notes;
    renewed.Review.reset();
    if (record) renewed.Record = *record;
    return std::pair{block == nullptr ? line : block->FirstLine, renewed.Lines()};
  };
  // Lines first..last (0-based) replaced by the notes and the entry line, or those put after line
  // after (0-based), each ended as the line they take the place of, or with lineEnd.
  std::string result;
  result.reserve(text.size() + key.size() + value.size() + section.size() + 64);
  auto join = [&](size_t first, size_t last, std::vector<std::string> replacement, bool after) {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (!after && i >= first && i <= last) {
        if (i != last) continue;
        const std::string_view end = lines[i].End.empty() && !replacement.empty() ? lineEnd : lines[i].End;
        for (size_t r = 0; r < replacement.size(); ++r) result.append(replacement[r]).append(r + 1 < replacement.size() ? end : lines[i].End);
        continue;
      }
      result.append(lines[i].Text);
      if (after && i == last) {
        // A last line without a line end gets one before the lines added after it.
        result.append(lines[i].End.empty() ? lineEnd : lines[i].End);
        for (size_t r = 0; r < replacement.size(); ++r) result.append(replacement[r]).append(r + 1 < replacement.size() ? lineEnd : lines[i].End);
        continue;
      }
      result.append(lines[i].End);
    }
  };
  auto withEntry = [](std::vector<std::string> noteLines, std::string entry) {
    noteLines.push_back(std::move(entry));
    return noteLines;
  };
  const std::string entryLine = std::string(key) + "=" + IniValue(value);
  const TIniDocument::TSection* found = document.FindSection(section);
  if (found != nullptr) {
    if (const TIniDocument::TEntry* entry = found->Find(key)) {
      // The key as written, so that a diff shows the value alone changed.
      auto [first, noteLines] = notesOf(entry->Line);
      join(first - 1, entry->Line - 1, withEntry(std::move(noteLines), std::string(entry->Key) + "=" + IniValue(value)), false);
      return result;
    }
    // The section's lines run from each of its headers to the next header of any section.
    size_t last = found->HeaderLines.back() - 1;
    bool inSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string_view line = TrimView(lines[i].Text);
      if (line.starts_with('[')) {
        inSection = std::find(found->HeaderLines.begin(), found->HeaderLines.end(), i + 1) != found->HeaderLines.end();
        continue;
      }
      if (inSection && SameText(MissingKeyOf(line), key)) {
        auto [first, noteLines] = notesOf(static_cast<uint32_t>(i + 1));
        join(first - 1, i, withEntry(std::move(noteLines), entryLine), false);
        return result;
      }
    }
    for (const TIniDocument::TEntry& entry : found->Entries) last = std::max<size_t>(last, entry.Line - 1);
    join(last, last, withEntry(notesOf(0).second, entryLine), true);
    return result;
  }
  result.assign(text);
  if (!result.empty() && !result.ends_with('\n') && !result.ends_with('\r')) result.append(lineEnd);
  if (!result.empty()) result.append(lineEnd);
  result.append("[").append(section).append("]").append(lineEnd);
  for (const std::string& line : withEntry(notesOf(0).second, entryLine)) result.append(line).append(lineEnd);
  return result;
}

bool SaveEntry(const std::string& path, const TEntryEdit& edit, const TWriteOptions& options) {
  // Held from the read to the rename: a write of another between them would be lost.
  const TWriteLock lock(path, options);
  const TTextFile file = ReadTextFile(path);
  const std::optional<std::string> onDisk = EntryTextOf(file.Text, edit.Section, edit.Key);
  if (onDisk != edit.ReadValue)
    throw EFileError(path, 0,
                     "[" + edit.Section + "] " + edit.Key + " changed on disk since it was read (now " +
                         (onDisk ? "'" + *onDisk + "'" : std::string("gone")) + "): nothing was written");
  const std::string text = SetEntryText(file.Text, edit.Section, edit.Key, edit.Value, file.LineEnd, edit.Designed);
  if (text == file.Text) return false;
  WriteFileAtomically(lock, file.Encoding == TTextEncoding::Utf8 ? text : EncodeText(text, file.Encoding), options);
  return true;
}

}  // namespace VadiLanguage
