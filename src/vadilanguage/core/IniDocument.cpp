/*
 * Parses INI text in two passes. Parse cuts the text into lines and files headers, entries and
 * stray lines, then IndexKeys builds for each section the key index that Find answers from. Names,
 * keys and values are views into FText, so Clear drops the parsed content before the text is
 * replaced or given away. Dropped sections wait as spares whose vectors the next Parse fills
 * again.
 */
#include "vadilanguage/core/IniDocument.h"

#include "vadilanguage/core/TextLines.h"

namespace VadiLanguage {

TIniDocument::TIniDocument(std::string text) : FText(std::move(text)) { Parse(); }

void TIniDocument::Reset(std::string text) {
  Clear();
  FText = std::move(text);
  Parse();
}

std::string TIniDocument::TakeText() {
  Clear();
  return std::move(FText);
}

void TIniDocument::Clear() {
  FSectionIndex.clear();
  FStrayLines.clear();
  for (TSection& section : FSections) FSpareSections.push_back(std::move(section));
  FSections.clear();
}

const TIniDocument::TSection* TIniDocument::FindSection(std::string_view name) const {
  const auto found = FSectionIndex.find(name);
  return found == FSectionIndex.end() ? nullptr : &FSections[found->second];
}

const TIniDocument::TEntry* TIniDocument::TSection::Find(std::string_view key) const {
  const uint32_t* first = FirstEntry.Find(key);
  return first == nullptr ? nullptr : &Entries[*first];
}

void TIniDocument::Parse() {
  TSection* section = nullptr;
  TLineCutter lines(FText);
  std::string_view line;
  while (lines.Next(line)) {
    line = TrimView(line);
    if (line.empty() || line.front() == ';') continue;
    const uint32_t number = lines.LineNumber();
    if (line.front() == '[') {
      const size_t close = line.rfind(']');
      if (close != std::string_view::npos) {
        // With "[ Main ]" close is 7, so the cut takes the 6 characters between the brackets and
        // trims them to "Main"; "[]" opens a section with an empty name.
        const std::string_view name = TrimView(line.substr(1, close - 1));
        const auto [found, added] = FSectionIndex.emplace(name, FSections.size());
        if (added) {
          if (FSpareSections.empty()) {
            FSections.emplace_back();
          } else {
            FSections.push_back(std::move(FSpareSections.back()));
            FSpareSections.pop_back();
            TSection& reused = FSections.back();
            reused.HeaderLines.clear();
            reused.Entries.clear();
            reused.RepeatsKeys = false;
          }
          FSections.back().Name = name;
        }
        // Taken anew at each header, because adding a section may move the others. A repeated
        // header leads back to the section already there.
        section = &FSections[found->second];
        section->HeaderLines.push_back(number);
        continue;
      }
    }
    // A line with '[' but no ']' gets here too, so "[a=1" is an entry with the key "[a". In "a = b
    // = c" the value is "b = c".
    const size_t equals = line.find('=');
    const std::string_view key = equals == std::string_view::npos ? std::string_view() : TrimView(line.substr(0, equals));
    if (section == nullptr || key.empty()) {
      const TStrayKind kind = section == nullptr             ? TStrayKind::BeforeFirstSection
                              : equals == std::string_view::npos ? TStrayKind::NoEquals
                                                                 : TStrayKind::NoKey;
      FStrayLines.push_back({number, line, kind});
      continue;
    }
    // First is 0 only until IndexKeys sets it.
    section->Entries.push_back({key, TrimView(line.substr(equals + 1)), 0, number});
  }
  // Runs once FSections has stopped growing: each index keeps the address of its section's
  // Entries, which a move would leave behind.
  for (TSection& each : FSections) IndexKeys(each);
}

void TIniDocument::IndexKeys(TSection& section) {
  std::vector<TEntry>& entries = section.Entries;
  using TIndex = TNameIndex<uint32_t, TSection::TKeyOf>;
  section.FirstEntry.SetKeyOf(TSection::TKeyOf{&entries});
  // Room for every entry up front, so no Insert below rehashes and a prefetched slot stays the
  // right one: 5 entries get 16 slots.
  section.FirstEntry.Clear(entries.size());
  // All keys are known before the first is filed: hashing them first lets the slot of each key be
  // loaded while the keys before it are filed, instead of one cache miss after another.
  std::vector<uint32_t>& hashes = FHashes;
  hashes.resize(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) hashes[i] = TIndex::HashOf(entries[i].Key);
  constexpr size_t ahead = 8;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i + ahead < entries.size()) section.FirstEntry.Prefetch(hashes[i + ahead]);
    // Insert returns the index already filed under an equal key: for Hint, Color, HINT the First
    // values are 0, 1, 0, and the third sets RepeatsKeys.
    entries[i].First = section.FirstEntry.Insert(static_cast<uint32_t>(i), hashes[i]);
    if (entries[i].First != i) section.RepeatsKeys = true;
  }
}

}  // namespace VadiLanguage
