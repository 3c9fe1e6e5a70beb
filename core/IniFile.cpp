#include "core/IniFile.h"

#include <optional>
#include <vector>

#include "core/FileText.h"
#include "core/IniDocument.h"
#include "core/Strings.h"
#include "core/TypeInfo.h"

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
    const auto entry = found->FirstEntry.find(ident);
    if (entry != found->FirstEntry.end()) return std::string(WithoutOuterQuotes(found->Entries[entry->second].Value));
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
  // store it; an index of the names keeps that linear in the number of keys.
  std::vector<std::optional<std::string>> slots;
  std::unordered_map<std::string_view, size_t, TTextHash, TTextEqual> slotOfName;
  if (const TIniDocument::TSection* found = Document().FindSection(section)) {
    for (const TIniDocument::TEntry& entry : found->Entries) {
      const std::string value = ReadString(section, entry.Key, "");
      const auto slot = slotOfName.find(entry.Key);
      if (value.empty()) {
        if (slot != slotOfName.end()) {
          slots[slot->second].reset();
          slotOfName.erase(slot);
        }
        continue;
      }
      std::string line = std::string(entry.Key) + "=" + value;
      if (slot != slotOfName.end()) {
        slots[slot->second] = std::move(line);
      } else {
        slotOfName.emplace(entry.Key, slots.size());
        slots.emplace_back(std::move(line));
      }
    }
  }
  lines.BeginUpdate();
  lines.Clear();
  for (std::optional<std::string>& line : slots)
    if (line) lines.Add(*line);
  lines.EndUpdate();
}

}  // namespace rad
