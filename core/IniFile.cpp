/*
 * Answers queries on an INI file from one parsed document, which the first query reads and later
 * ones share. Single reads and the listing of values both take a repeated key's first entry and
 * strip one pair of outer quotes; the listing of keys gives one line per entry, repeats included.
 * Both listings replace what the given list held, even when the section is missing.
 */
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
  // The size test keeps a lone quote whole, as it is both front and back.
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
  // Once set, the document is kept, so later changes of the file are not seen here.
  if (FDocument == nullptr) FDocument = std::make_unique<TIniDocument>(DecodeText(ReadFileBytes(FFileName)));
  return *FDocument;
}

// The default is for a missing section or key only; a key with an empty value gives an empty
// string.
std::string TIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view defaultValue) {
  if (const TIniDocument::TSection* found = Document().FindSection(section)) {
    if (const size_t* first = found->FirstEntry.Find(ident))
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
  // that entry tells the names apart, so this takes no look-up per key.
  std::vector<std::optional<std::string>> slots;
  if (const TIniDocument::TSection* found = Document().FindSection(section)) {
    constexpr size_t none = static_cast<size_t>(-1);
    std::vector<size_t> slotOfName(found->Entries.size(), none);
    for (const TIniDocument::TEntry& entry : found->Entries) {
      // For a=1, b=2, a=3 the third entry has First 0, so it reads 1 and meets slot 0 again: the
      // result is a=1, b=2.
      const std::string_view value = WithoutOuterQuotes(found->Entries[entry.First].Value);
      size_t& slot = slotOfName[entry.First];
      // A name whose first value is empty is left out, even if a later entry of it has a value.
      if (value.empty()) {
        if (slot != none) slots[slot].reset();
        slot = none;
        continue;
      }
      std::string line;
      line.reserve(entry.Key.size() + 1 + value.size());
      line.append(entry.Key).append("=").append(value);
      if (slot != none) {
        // The line keeps its first position but takes the later entry's spelling of the key.
        slots[slot] = std::move(line);
      } else {
        slot = slots.size();
        slots.emplace_back(std::move(line));
      }
    }
  }
  std::vector<std::string> kept;
  kept.reserve(slots.size());
  for (std::optional<std::string>& line : slots)
    if (line) kept.push_back(std::move(*line));
  lines.BeginUpdate();
  lines.Clear();
  lines.AddLines(std::move(kept));
  lines.EndUpdate();
}

}  // namespace rad
