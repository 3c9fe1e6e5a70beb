/*
 * Splits INI text into sections and key entries in one pass, then indexes each section's keys by
 * name. The entries are views into FText, which must outlive them unchanged. Repeated sections
 * merge into one, while repeated keys all stay listed.
 */
#include "core/IniDocument.h"

namespace rad {

TIniDocument::TIniDocument(std::string text) : FText(std::move(text)) { Parse(); }

const TIniDocument::TSection* TIniDocument::FindSection(std::string_view name) const {
  const auto found = FSectionIndex.find(name);
  return found == FSectionIndex.end() ? nullptr : &FSections[found->second];
}

void TIniDocument::Parse() {
  const std::string_view text = FText;
  TSection* section = nullptr;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = start;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
    const std::string_view line = TrimView(text.substr(start, end - start));
    start = end + (text.substr(end).starts_with("\r\n") ? 2 : 1);

    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      const size_t close = line.rfind(']');
      // Without a closing bracket the line is tried as an entry: "[a=1" gives key "[a".
      if (close != std::string_view::npos) {
        const std::string_view name = TrimView(line.substr(1, close - 1));
        const auto [found, added] = FSectionIndex.emplace(name, FSections.size());
        if (added) FSections.emplace_back();
        section = &FSections[found->second];
        continue;
      }
    }
    const size_t equals = line.find('=');
    if (section == nullptr || equals == std::string_view::npos) continue;
    const std::string_view key = TrimView(line.substr(0, equals));
    if (key.empty()) continue;
    section->Entries.push_back({key, TrimView(line.substr(equals + 1)), 0});
  }
  // Each index keeps the address of its section's Entries, so it is built only after the last
  // section was added.
  for (TSection& each : FSections) IndexKeys(each);
}

void TIniDocument::IndexKeys(TSection& section) {
  section.FirstEntry = TNameIndex<size_t, TSection::TKeyOf>(TSection::TKeyOf{&section.Entries});
  section.FirstEntry.Reserve(section.Entries.size());
  // Insert returns the index already kept for an equal name: keys a, b, a get First 0, 1, 0.
  for (size_t i = 0; i < section.Entries.size(); ++i) section.Entries[i].First = section.FirstEntry.Insert(i);
}

}  // namespace rad
