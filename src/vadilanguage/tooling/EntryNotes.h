#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VadiLanguage {

// The comment lines the tools keep directly above an entry (or above a MissingMark line), after any
// comment a person wrote there, in this order:
//   ;: demo/MainForm.dfm:42 demo/Sample.cpp:118   where the text shows (blank separated)
//   ;. Shown while the file loads                  a developer's note for the translator
//   ;! Create new file                             needs review; the designed text it was made from
//   ;= Create a new file                           the designed text the translation was made from
// They are comments, so the translator's reader ignores them and the file keeps its meaning. The
// texts of ;! and ;= are written as an entry's value is (IniValue), so that blanks at their ends
// survive; a ;! line with nothing after it marks a translation whose origin is not known.
inline constexpr std::string_view ReferenceMark = ";:";
inline constexpr std::string_view DeveloperCommentMark = ";.";
inline constexpr std::string_view ReviewMark = ";!";
inline constexpr std::string_view RecordMark = ";=";

struct TEntryNotes {
  std::vector<std::string> References{};  // each one place, as "file:line"
  std::vector<std::string> Comments{};    // one line of a developer's note each
  // Present when the translation needs review: the designed text it was made from, empty when
  // that is not known. A person removes the line to say the translation is reviewed.
  std::optional<std::string> Review{};
  // The designed text the translation was made from.
  std::optional<std::string> Record{};

  bool Empty() const { return References.empty() && Comments.empty() && !Review && !Record; }
  bool operator==(const TEntryNotes&) const = default;

  // Takes one line of notes (trimmed or not); false, changing nothing, when it is none.
  bool Read(std::string_view line);
  // The lines, without line ends, in the order above: references on one line.
  std::vector<std::string> Lines() const;
};

// Whether a line, trimmed or not, is one of the notes' lines: one of the four marks, followed by a
// blank or nothing (";.." or ";!!" is a person's comment).
bool IsNoteLine(std::string_view line);

// The notes of every entry of a text, found by the line of the entry (or MissingMark line) they
// stand above: the unbroken run of note lines directly over it. Note lines that stand over anything
// else (a blank line, a person's comment, a section header) belong to no entry and are not kept.
class TFileNotes {
 public:
  struct TBlock {
    uint32_t FirstLine;  // of the notes, counted from 1 as TIniDocument's lines are
    uint32_t EntryLine;  // the line below them
    TEntryNotes Notes;
  };

  explicit TFileNotes(std::string_view text);

  // The notes above line entryLine (counted from 1); null when it has none.
  const TBlock* Above(uint32_t entryLine) const;
  // In the order of the file.
  const std::vector<TBlock>& Blocks() const { return FBlocks; }
  // Whether the text has a record (;=) anywhere, which tells a file update has kept records in.
  bool HasRecords() const { return FHasRecords; }

 private:
  std::vector<TBlock> FBlocks;
  bool FHasRecords = false;
};

}  // namespace VadiLanguage
