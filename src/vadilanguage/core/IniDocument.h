#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vadilanguage/core/NameIndex.h"
#include "vadilanguage/core/SysUtils.h"

namespace rad {

// The parsed content of an INI file.
//
// Rules: a line ends at LF, CR or CR LF. A blank line, and a line whose first non-blank character is
// ';', is skipped ('#' is no comment, and a value has no trailing comment). A line that, trimmed,
// starts with '[' and holds a ']' opens the section named by the trimmed text between the '[' and
// the last ']'. Any other line with a '=' before which there is a non-blank key is an entry: key and
// value are the trimmed text before and after the first '='. Lines before the first section belong
// to none. Section and key names compare without regard to ASCII letter case; sections of the same
// name count as one, their entries in file order.
class TIniDocument {
 public:
  struct TEntry {
    std::string_view Key;
    std::string_view Value;
    uint32_t First;  // the index of the section's first entry with this key, in any letter case
  };
  struct TSection {
    // The key of an entry given by its index.
    struct TKeyOf {
      const std::vector<TEntry>* Entries;
      std::string_view operator()(uint32_t index) const { return (*Entries)[index].Key; }
    };
    std::vector<TEntry> Entries;
    // The index of the first entry of each key.
    TNameIndex<uint32_t, TKeyOf> FirstEntry{TKeyOf{nullptr}};
  };

  // text is UTF-8, as DecodeText gives it.
  explicit TIniDocument(std::string text);
  // The key indexes point into the sections, which therefore never move.
  TIniDocument(const TIniDocument&) = delete;
  TIniDocument& operator=(const TIniDocument&) = delete;

  const TSection* FindSection(std::string_view name) const;

 private:
  void Parse();
  static void IndexKeys(TSection& section);

  std::string FText;  // the entries' keys and values point into it
  std::vector<TSection> FSections;
  std::unordered_map<std::string_view, size_t, TTextHash, TTextEqual> FSectionIndex;
};

}  // namespace rad
