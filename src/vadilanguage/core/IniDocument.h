#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vadilanguage/core/NameIndex.h"
#include "vadilanguage/core/SysUtils.h"

namespace VadiLanguage {

// The parsed content of an INI file, with the line of everything in it.
//
// Rules: lines are cut at LF, CR or CR LF (TLineCutter). A blank line, and a line whose first
// non-blank character is ';', is skipped ('#' is no comment, and a value has no trailing comment).
// A line that, trimmed, starts with '[' and holds a ']' opens the section named by the trimmed text
// between the '[' and the last ']'. Any other line with a '=' before which there is a non-blank key
// is an entry: key and value are the trimmed text before and after the first '='. Lines before the
// first section belong to none. Section and key names compare without regard to ASCII letter case;
// sections of the same name count as one, their entries in file order.
class TIniDocument {
 public:
  struct TEntry {
    std::string_view Key;
    std::string_view Value;  // as written, outer quotes included
    uint32_t First;          // the index of the section's first entry with this key, in any letter case
    uint32_t Line;
  };
  struct TSection {
    // The key of an entry given by its index.
    struct TKeyOf {
      const std::vector<TEntry>* Entries;
      std::string_view operator()(uint32_t index) const { return (*Entries)[index].Key; }
    };
    std::string_view Name;             // as its first header spells it
    std::vector<uint32_t> HeaderLines;  // one for each header of this name
    std::vector<TEntry> Entries;
    // The index of the first entry of each key.
    TNameIndex<uint32_t, TKeyOf> FirstEntry{TKeyOf{nullptr}};
    bool RepeatsKeys = false;  // some key has more than one entry

    // The first entry of the key, in any letter case; null when there is none.
    const TEntry* Find(std::string_view key) const;
  };
  // A line that is neither blank, a comment, a section header nor an entry of a section, and so
  // changes nothing.
  enum class TStrayKind { BeforeFirstSection, NoEquals, NoKey };
  struct TStrayLine {
    uint32_t Line;
    std::string_view Text;  // trimmed
    TStrayKind Kind;
  };

  // text is UTF-8, as DecodeText gives it.
  explicit TIniDocument(std::string text);
  // Parses text in place of the present content, in the memory of the present content where it
  // is large enough: a document read anew at every language switch allocates next to nothing once
  // it has held a file of that size. Every view into the old content goes.
  void Reset(std::string text);
  // Gives the text up, to be read into again and handed back to Reset; the document is left empty.
  std::string TakeText();
  // The key indexes point into the sections, which therefore never move.
  TIniDocument(const TIniDocument&) = delete;
  TIniDocument& operator=(const TIniDocument&) = delete;

  const TSection* FindSection(std::string_view name) const;
  // In the order of their first headers.
  const std::vector<TSection>& Sections() const { return FSections; }
  const std::vector<TStrayLine>& StrayLines() const { return FStrayLines; }
  const std::string& Text() const { return FText; }

  // A value as a reader gives it: without one pair of matching outer quotes (' or ").
  static std::string_view WithoutOuterQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      return value.substr(1, value.size() - 2);
    return value;
  }

  // Calls visit(key, value, entry) for the section's entries as a section read lists them, name by
  // name: each key once, at the place of its first entry and spelled as its last, with the value of
  // its first entry (the one a read by that key finds) without outer quotes; a key whose value is
  // empty is left out. entry is that first entry.
  template <class Visit>
  static void VisitValues(const TSection& section, Visit visit);

 private:
  void Parse();
  void Clear();
  void IndexKeys(TSection& section);

  std::string FText;  // the entries' keys and values point into it
  std::vector<TSection> FSections;
  std::unordered_map<std::string_view, size_t, TTextHash, TTextEqual> FSectionIndex;
  std::vector<TStrayLine> FStrayLines;
  // Kept for the next Reset: sections of an earlier content, and the key hashes of IndexKeys.
  std::vector<TSection> FSpareSections;
  std::vector<uint32_t> FHashes;
};

template <class Visit>
void TIniDocument::VisitValues(const TSection& section, Visit visit) {
  const std::vector<TEntry>& entries = section.Entries;
  // Every key of one name reads the value of the name's first entry, so the names whose value is
  // empty are left out wherever they are listed, and the others keep the place of their first entry.
  std::vector<uint32_t> lastOfName;
  if (section.RepeatsKeys) {
    lastOfName.resize(entries.size());
    for (uint32_t i = 0; i < entries.size(); ++i) lastOfName[entries[i].First] = i;
  }
  for (uint32_t i = 0; i < entries.size(); ++i) {
    const TEntry& entry = entries[i];
    if (entry.First != i) continue;
    const std::string_view value = WithoutOuterQuotes(entry.Value);
    if (value.empty()) continue;
    visit(section.RepeatsKeys ? entries[lastOfName[i]].Key : entry.Key, value, entry);
  }
}

}  // namespace VadiLanguage
