/*
 * Answers section and key reads from a TIniDocument that the first read creates and the object
 * then keeps. Each read goes through Document(), looks its section up there and copies out what it
 * finds, so results don't depend on the document's lifetime. A section that isn't there gives the
 * default value or an empty list.
 */
#include "vadilanguage/core/IniFile.h"

#include <vector>

#include "vadilanguage/core/FileText.h"
#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/core/Strings.h"
#include "vadilanguage/core/TypeInfo.h"

namespace VadiLanguage {

const TClassInfo& TIniFile::StaticClass() {
  static const TClassInfo info("TIniFile", &TObject::StaticClass());
  return info;
}

TIniFile::TIniFile(std::string fileName) : FFileName(std::move(fileName)) {}

// Defined here, where TIniDocument is complete: the header only declares it, and unique_ptr needs
// the whole type to delete it.
TIniFile::~TIniFile() = default;

const TIniDocument& TIniFile::Document() {
  if (FDocument == nullptr) FDocument = std::make_unique<TIniDocument>(DecodeText(ReadFileBytes(FFileName)));
  return *FDocument;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view defaultValue) {
  if (const TIniDocument::TSection* found = Document().FindSection(section))
    if (const TIniDocument::TEntry* entry = found->Find(ident))
      return std::string(TIniDocument::WithoutOuterQuotes(entry->Value));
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
  std::vector<std::string> kept;
  if (const TIniDocument::TSection* found = Document().FindSection(section)) {
    kept.reserve(found->Entries.size());
    // Entries Hint=1 and HINT=2 give the single line "HINT=1": last spelling, first value.
    TIniDocument::VisitValues(*found, [&](std::string_view key, std::string_view value, const TIniDocument::TEntry&) {
      std::string& line = kept.emplace_back();
      line.reserve(key.size() + 1 + value.size());
      line.append(key).append("=").append(value);
    });
  }
  lines.BeginUpdate();
  lines.Clear();
  lines.AddLines(std::move(kept));
  lines.EndUpdate();
}

}  // namespace VadiLanguage
