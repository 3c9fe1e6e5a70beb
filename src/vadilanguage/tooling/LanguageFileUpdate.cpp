#include "vadilanguage/tooling/LanguageFileUpdate.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "vadilanguage/tooling/IniWriter.h"
#include "vadilanguage/tooling/TextSections.h"
#include "vadilanguage/core/TextLines.h"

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
  bool Restored = false;  // back in its section: no longer in the block
};

class TUpdate {
 public:
  // The lines are views into the document's own text, which it never changes.
  TUpdate(std::string text, const TIniDocument& templateFile, std::string_view lineEnd)
      : FFile(std::move(text)), FLines(CutLines(FFile.Text())), FTemplate(templateFile), FLineEnd(lineEnd),
        FRemove(FLines.size(), false) {}

  std::string Run();

 private:
  std::optional<std::string_view> SectionOfLine(size_t line) const;
  void TakeOldBlock(const TMarkedLines& obsolete);
  void UpdateSection(std::string_view name, const TIniDocument::TSection& designed, const TMarkedLines& missing);
  std::optional<std::string> Restore(std::string_view section, std::string_view key);
  std::string Join() const;

  TIniDocument FFile;
  std::vector<TLine> FLines;
  const TIniDocument& FTemplate;
  std::string_view FLineEnd;
  std::vector<bool> FRemove;
  std::map<size_t, std::string> FReplace;  // few: renewed marks
  std::map<size_t, std::vector<std::string>> FInsertAfter;
  std::vector<std::string> FAppend;  // sections the file lacks, at the end of its text
  std::vector<TObsolete> FObsolete;
  // The keys of the block as the file had it, by section and key, for those that come back.
  std::unordered_multimap<std::string, size_t, VadiLanguage::TTextHash, VadiLanguage::TTextEqual> FOldBlock;
  // Section header lines of the file, in order, with their section's name.
  std::vector<std::pair<size_t, std::string_view>> FHeaders;
};

std::optional<std::string_view> TUpdate::SectionOfLine(size_t line) const {
  const auto after = std::upper_bound(FHeaders.begin(), FHeaders.end(), std::pair<size_t, std::string_view>{line, {}},
                                      [](const auto& a, const auto& b) { return a.first < b.first; });
  if (after == FHeaders.begin()) return std::nullopt;
  return std::prev(after)->second;
}

void TUpdate::TakeOldBlock(const TMarkedLines& obsolete) {
  for (const size_t line : obsolete.Lines) FRemove[line] = true;
  for (const TIniDocument::TSection& section : obsolete.Document->Sections()) {
    // Only keys the template has can come back.
    const TIniDocument::TSection* designed = FTemplate.FindSection(section.Name);
    for (const TIniDocument::TEntry& entry : section.Entries) {
      const std::string_view line = VadiLanguage::TrimView(FLines[obsolete.LineOf(entry)].Text);
      if (designed != nullptr && designed->Find(entry.Key) != nullptr)
        FOldBlock.emplace(std::string(section.Name) + "\n" + std::string(entry.Key), FObsolete.size());
      FObsolete.push_back({section.Name, entry.Key, VadiLanguage::TrimView(line.substr(ObsoleteMark.size()))});
    }
  }
}

std::optional<std::string> TUpdate::Restore(std::string_view section, std::string_view key) {
  // The block's first line of the key comes back; any other stays in the block.
  const auto [first, last] = FOldBlock.equal_range(std::string(section) + "\n" + std::string(key));
  if (first == last) return std::nullopt;
  size_t index = first->second;
  for (auto each = first; each != last; ++each) index = std::min(index, each->second);
  FObsolete[index].Restored = true;
  return std::string(FObsolete[index].Line);
}

void TUpdate::UpdateSection(std::string_view name, const TIniDocument::TSection& designed,
                            const TMarkedLines& missing) {
  const TIniDocument::TSection* section = FFile.FindSection(name);
  const TIniDocument::TSection* marked = missing.Document->FindSection(name);

  // Keys gone from the template leave for the block at the end; marks of gone or translated keys go.
  TInOrderFinder inTemplate(&designed);
  const TListedProperties listed(name, &designed);
  if (section != nullptr)
    for (const TIniDocument::TEntry& entry : section->Entries)
      if (FindDesigned(inTemplate, entry.Key) == nullptr && listed.Lists(entry.Key)) {
        FRemove[entry.Line - 1] = true;
        FObsolete.push_back({name, entry.Key, VadiLanguage::TrimView(FLines[entry.Line - 1].Text)});
      }
  if (marked != nullptr)
    for (uint32_t i = 0; i < marked->Entries.size(); ++i) {
      const TIniDocument::TEntry& entry = marked->Entries[i];
      if (entry.First != i || designed.Find(entry.Key) == nullptr ||
          (section != nullptr && section->Find(entry.Key) != nullptr))
        FRemove[missing.LineOf(entry)] = true;
    }

  // Every key of the template in its order, each after the one before it.
  std::optional<size_t> anchor;
  if (section != nullptr) anchor = section->HeaderLines.front() - 1;
  std::vector<std::string> added;  // for a section the file lacks
  TInOrderFinder inFile(section);
  VisitKeys(designed, [&](const TIniDocument::TEntry& key) {
    if (const TIniDocument::TEntry* entry = inFile.Find(key.Key)) {
      anchor = entry->Line - 1;
      return;
    }
    std::string markedLine = MarkedLine(MissingMark, std::string(key.Key) + "=" + std::string(key.Value));
    if (const TIniDocument::TEntry* entry = marked == nullptr ? nullptr : marked->Find(key.Key)) {
      const size_t line = missing.LineOf(*entry);
      if (VadiLanguage::TrimView(FLines[line].Text) != markedLine) FReplace[line] = std::move(markedLine);
      anchor = line;
      return;
    }
    std::string line = Restore(name, key.Key).value_or(std::move(markedLine));
    if (anchor) FInsertAfter[*anchor].push_back(std::move(line));
    else added.push_back(std::move(line));
  });
  if (!added.empty()) {
    FAppend.push_back("[" + std::string(name) + "]");
    for (std::string& line : added) FAppend.push_back(std::move(line));
  }
}

std::string TUpdate::Run() {
  for (const TIniDocument::TSection& section : FFile.Sections())
    for (const uint32_t header : section.HeaderLines) FHeaders.push_back({header - 1, section.Name});
  std::sort(FHeaders.begin(), FHeaders.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  const TMarkedLines obsolete(FLines, ObsoleteMark, [](size_t) { return std::optional<std::string_view>(); });
  TakeOldBlock(obsolete);
  const TMarkedLines missing(FLines, MissingMark, [this](size_t line) { return SectionOfLine(line); });
  for (const std::string_view name : TextSections)
    if (const TIniDocument::TSection* designed = FTemplate.FindSection(name)) UpdateSection(name, *designed, missing);
  return Join();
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
  for (size_t i = 0; i < FLines.size(); ++i) {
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
        if (!each.Restored && VadiLanguage::SameText(each.Section, section))
          block.push_back(MarkedLine(ObsoleteMark, each.Line));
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

std::string UpdateLanguageText(std::string text, const VadiLanguage::TIniDocument& templateFile, std::string_view lineEnd) {
  return TUpdate(std::move(text), templateFile, lineEnd).Run();
}

}  // namespace VadiLanguage
