#pragma once

#include <string>
#include <string_view>

#include "vadilanguage/tooling/EntryNotes.h"

namespace VadiLanguage {

// Whether text, written as a value just as it is, would come back from the reader changed: the
// reader trims blanks off both ends of a value and takes a pair of outer quotes off it.
bool NeedsQuotes(std::string_view text);

// text as the value to write after "key=" so that the reader gives text back unchanged: in a pair
// of double quotes where NeedsQuotes says so, else as it is. A text of more than one line has no
// such value: its writers leave it out.
std::string IniValue(std::string_view text);

// A line commented out by one of the tools' marks: "mark line" (MissingMark, ObsoleteMark).
std::string MarkedLine(std::string_view mark, std::string_view line);

// The lines of a language file as the tools write them (extract, po import), each ended with the
// line end given, every value written by IniValue.
class TIniWriter {
 public:
  explicit TIniWriter(std::string_view lineEnd = "\n") : FLineEnd(lineEnd) {}

  // A comment line "; line" for each line of text (";" for an empty one).
  void Comment(std::string_view text);
  // "[name]", after a blank line unless it opens the text or follows one.
  void Section(std::string_view name);
  void Entry(std::string_view key, std::string_view text);
  // An entry commented out by a mark: ";? key=value".
  void MarkedEntry(std::string_view mark, std::string_view key, std::string_view text);
  // The lines of an entry's notes, to stand directly above the entry written next.
  void Notes(const TEntryNotes& notes);
  void BlankLine();

  const std::string& Text() const { return FText; }

 private:
  void Line(std::string_view line);

  std::string FLineEnd;
  std::string FText;
  bool FAfterBlank = true;  // at the start, or just after a blank line
};

}  // namespace VadiLanguage
