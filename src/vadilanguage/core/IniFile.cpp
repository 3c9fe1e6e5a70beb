#include "vadilanguage/core/IniFile.h"

#include <vector>

#include "vadilanguage/core/FileText.h"
#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/core/Strings.h"
#include "vadilanguage/core/TypeInfo.h"

namespace rad {

namespace {

std::string_view WithoutOuterQuotes(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

const TClassInfo& TIniFile::StaticClass() {
  static const TClassInfo info("TIniFile", &TObject::StaticClass());
  return info;
}

TIniFile::TIniFile(std::string fileName) : FFileName(std::move(fileName)) {}

TIniFile::~TIniFile() = default;

const TIniDocument& TIniFile::Document() {
  if (FDocument == nullptr) FDocument = std::make_unique<TIniDocument>(DecodeText(ReadFileBytes(FFileName)));
  return *FDocument;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view defaultValue) {
  if (const TIniDocument::TSection* found = Document().FindSection(section)) {
    if (const uint32_t* first = found->FirstEntry.Find(ident))
      return std::string(WithoutOuterQuotes(found->Entries[*first].Value));
  }
  return std::string(defaultValue);
}

void TIniFile::ReadSection(std::string_view section, TStrings& keys) {
  keys.BeginUpdate();
  keys.Clear();
  if (const TIniDocument::TSection* found = Document().FindSection(section))
    for (const TIniDocument::TEntry& entry : found->Entries) keys.Add(std::string(entry.Key));
  keys.EndUpdate();
}

void TIniFile::ReadSectionValues(std::string_view section, TStrings& lines) {
  // Each listed key is read by that key and stored as name=value, as TStrings::SetValues would
  // store it. Every key of one name reads the value of the name's first entry, and the index of
  // that entry tells the names apart, so this takes no look-up per key. A line is never empty, so
  // an empty one marks a name whose line was removed.
  std::vector<std::string> kept;
  if (const TIniDocument::TSection* found = Document().FindSection(section)) {
    constexpr uint32_t none = static_cast<uint32_t>(-1);
    std::vector<uint32_t> slotOfName(found->Entries.size(), none);
    kept.reserve(found->Entries.size());
    size_t removed = 0;
    for (const TIniDocument::TEntry& entry : found->Entries) {
      const std::string_view value = WithoutOuterQuotes(found->Entries[entry.First].Value);
      uint32_t& slot = slotOfName[entry.First];
      if (value.empty()) {
        if (slot != none) {
          kept[slot].clear();
          ++removed;
        }
        slot = none;
        continue;
      }
      if (slot == none) {
        slot = static_cast<uint32_t>(kept.size());
        kept.emplace_back();
      }
      std::string& line = kept[slot];
      line.clear();
      line.reserve(entry.Key.size() + 1 + value.size());
      line.append(entry.Key).append("=").append(value);
    }
    if (removed > 0) std::erase_if(kept, [](const std::string& line) { return line.empty(); });
  }
  lines.BeginUpdate();
  lines.Clear();
  lines.AddLines(std::move(kept));
  lines.EndUpdate();
}

}  // namespace rad
