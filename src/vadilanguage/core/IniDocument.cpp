#include "vadilanguage/core/IniDocument.h"

#include <algorithm>
#include <cstring>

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
  // The next LF and the next CR at or after start, each found once by memchr, which reads the
  // text many bytes at a time.
  const auto next = [text](char c, size_t from) {
    const void* found = from < text.size() ? std::memchr(text.data() + from, c, text.size() - from) : nullptr;
    return found == nullptr ? text.size() : static_cast<size_t>(static_cast<const char*>(found) - text.data());
  };
  size_t nextLineFeed = next('\n', 0);
  size_t nextReturn = next('\r', 0);
  while (start < text.size()) {
    if (nextLineFeed < start) nextLineFeed = next('\n', start);
    if (nextReturn < start) nextReturn = next('\r', start);
    const size_t end = std::min(nextLineFeed, nextReturn);
    const std::string_view line = TrimView(text.substr(start, end - start));
    start = end + (text.substr(end).starts_with("\r\n") ? 2 : 1);

    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      const size_t close = line.rfind(']');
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
  for (TSection& each : FSections) IndexKeys(each);
}

void TIniDocument::IndexKeys(TSection& section) {
  std::vector<TEntry>& entries = section.Entries;
  using TIndex = TNameIndex<uint32_t, TSection::TKeyOf>;
  section.FirstEntry = TIndex(TSection::TKeyOf{&entries});
  section.FirstEntry.Reserve(entries.size());
  // All keys are known before the first is filed: hashing them first lets the slot of each key be
  // loaded while the keys before it are filed, instead of one cache miss after another.
  std::vector<uint32_t> hashes(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) hashes[i] = TIndex::HashOf(entries[i].Key);
  constexpr size_t ahead = 8;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i + ahead < entries.size()) section.FirstEntry.Prefetch(hashes[i + ahead]);
    entries[i].First = section.FirstEntry.Insert(static_cast<uint32_t>(i), hashes[i]);
  }
}

}  // namespace rad
