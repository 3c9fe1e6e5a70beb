#include "vadilanguage/tooling/LanguageEntryEdit.h"

#include <algorithm>
#include <vector>

#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/FileText.h"
#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/core/TextLines.h"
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
                         std::string_view lineEnd) {
  if (value.find_first_of("\r\n") != std::string_view::npos)
    throw EConvertError("a text of more than one line cannot be written as the value of " + std::string(key));
  const TIniDocument document{std::string(text)};
  const std::vector<TLine> lines = CutLines(document.Text());
  const std::string entryLine = std::string(key) + "=" + IniValue(value);
  std::string result;
  result.reserve(text.size() + entryLine.size() + 2 * lineEnd.size() + section.size() + 2);
  // Line numbers of the reader count from 1.
  auto join = [&](size_t replaced, std::string_view replacement, bool insertAfter) {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i == replaced && !insertAfter) {
        result.append(replacement).append(lines[i].End);
        continue;
      }
      result.append(lines[i].Text);
      if (i == replaced) {
        // A last line without a line end gets one before the line added after it.
        result.append(lines[i].End.empty() ? lineEnd : lines[i].End).append(replacement).append(lines[i].End);
        continue;
      }
      result.append(lines[i].End);
    }
  };
  const TIniDocument::TSection* found = document.FindSection(section);
  if (found != nullptr) {
    if (const TIniDocument::TEntry* entry = found->Find(key)) {
      // The key as written, so that a diff shows the value alone changed.
      join(entry->Line - 1, std::string(entry->Key) + "=" + IniValue(value), false);
      return result;
    }
    // The section's lines run from its last header to the next header of any section.
    size_t last = found->HeaderLines.back() - 1;
    bool inSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string_view line = TrimView(lines[i].Text);
      if (line.starts_with('[')) {
        inSection = std::find(found->HeaderLines.begin(), found->HeaderLines.end(), i + 1) != found->HeaderLines.end();
        continue;
      }
      if (!inSection) continue;
      if (SameText(MissingKeyOf(line), key)) {
        join(i, entryLine, false);
        return result;
      }
    }
    for (const TIniDocument::TEntry& entry : found->Entries) last = std::max<size_t>(last, entry.Line - 1);
    join(last, entryLine, true);
    return result;
  }
  result.assign(text);
  if (!result.empty() && !result.ends_with('\n') && !result.ends_with('\r')) result.append(lineEnd);
  if (!result.empty()) result.append(lineEnd);
  result.append("[").append(section).append("]").append(lineEnd).append(entryLine).append(lineEnd);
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
  if (onDisk == edit.Value) return false;
  const std::string text = SetEntryText(file.Text, edit.Section, edit.Key, edit.Value, file.LineEnd);
  WriteFileAtomically(lock, file.Encoding == TTextEncoding::Utf8 ? text : EncodeText(text, file.Encoding), options);
  return true;
}

}  // namespace VadiLanguage
