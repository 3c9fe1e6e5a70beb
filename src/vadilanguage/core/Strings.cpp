/*
 * Builds the higher-level list operations (look-up by name, splitting and joining text, copying
 * from another list) on a few virtual primitives such as Insert, Delete and Strings, so that they
 * work for other kinds of list too. The in-memory list supplies those primitives over a vector and
 * calls Changed after each edit. Batches share a counter: while it is above zero that list holds
 * its event back, and the EndUpdate that brings it to zero reports once. Bulk operations therefore
 * wrap their edits in BeginUpdate and EndUpdate.
 */
#include "vadilanguage/core/Strings.h"

#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/core/TypeInfo.h"

namespace VadiLanguage {

const TClassInfo& TStrings::StaticClass() {
  static const TClassInfo info("TStrings", &TPersistent::StaticClass());
  return info;
}

int TStrings::Add(const std::string& line) {
  const int index = Count();
  Insert(index, line);
  return index;
}

void TStrings::AddLines(std::vector<std::string> lines) {
  BeginUpdate();
  for (const std::string& line : lines) Add(line);
  EndUpdate();
}

// Ignores ASCII letter case and gives the first of several equal lines, or -1.
int TStrings::IndexOf(std::string_view line) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(Strings(i), line)) return i;
  return -1;
}

std::string TStrings::Names(int index) const {
  const std::string& line = Strings(index);
  const size_t equals = line.find('=');
  return equals == std::string::npos ? std::string() : line.substr(0, equals);
}

std::string TStrings::ValueFromIndex(int index) const {
  const std::string& line = Strings(index);
  // Only the first '=' separates, so "a=b=c" has the name "a" and the value "b=c".
  const size_t equals = line.find('=');
  return equals == std::string::npos ? std::string() : line.substr(equals + 1);
}

int TStrings::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string_view line = Strings(i);
    const size_t equals = line.find('=');
    if (equals != std::string_view::npos && SameText(line.substr(0, equals), name)) return i;
  }
  return -1;
}

// A missing name and a name with nothing after its '=' both give an empty text; IndexOfName tells
// them apart.
std::string TStrings::Values(std::string_view name) const {
  const int index = IndexOfName(name);
  return index < 0 ? std::string() : ValueFromIndex(index);
}

void TStrings::SetValues(std::string_view name, std::string_view value) {
  // When a name occurs more than once, only its first line is rewritten or deleted.
  const int index = IndexOfName(name);
  if (value.empty()) {
    if (index >= 0) Delete(index);
    return;
  }
  std::string line = std::string(name) + "=" + std::string(value);
  if (index < 0) Add(line);
  else SetStrings(index, line);
}

std::string TStrings::Text() const {
  std::string text;
  for (int i = 0; i < Count(); ++i) {
    text += Strings(i);
    text += '\n';
  }
  return text;
}

void TStrings::SetText(std::string_view text) {
  BeginUpdate();
  Clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    Add(std::string(text.substr(start, end - start)));
    // Steps onto the LF of a CR LF pair so that the pair ends one line: "a\r\nb\n" gives "a" and
    // "b", while "a\n\nb" keeps its empty middle line.
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  EndUpdate();
}

void TStrings::Assign(const TPersistent& source) {
  const auto* lines = dynamic_cast<const TStrings*>(&source);
  if (lines == nullptr) {
    TPersistent::Assign(source);
    return;
  }
  // Assigning a list to itself must stop here, since Clear would empty the source before it is
  // copied.
  if (lines == this) return;
  BeginUpdate();
  Clear();
  for (int i = 0; i < lines->Count(); ++i) Add(lines->Strings(i));
  EndUpdate();
}

void TStrings::BeginUpdate() { ++FUpdateCount; }

void TStrings::EndUpdate() {
  // The count drops before Changed is called, so Updating is already false and the event can go
  // out. An inner EndUpdate of a nested batch only lowers the count, and a call without a matching
  // BeginUpdate does nothing.
  if (FUpdateCount > 0 && --FUpdateCount == 0) Changed();
}

const TClassInfo& TStringList::StaticClass() {
  static const TClassInfo info("TStringList", &TStrings::StaticClass());
  return info;
}

// Turns an index into a vector position or raises EListError. With three lines, Insert passes
// endAllowed and may use 0 to 3, the last meaning append; the other callers may use 0 to 2.
size_t TStringList::Checked(int index, bool endAllowed) const {
  const size_t limit = FLines.size() + (endAllowed ? 1 : 0);
  if (index < 0 || static_cast<size_t>(index) >= limit)
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return static_cast<size_t>(index);
}

const std::string& TStringList::Strings(int index) const { return FLines[Checked(index, false)]; }

void TStringList::SetStrings(int index, const std::string& line) {
  FLines[Checked(index, false)] = line;
  Changed();
}

void TStringList::Insert(int index, const std::string& line) {
  FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(Checked(index, true)), line);
  Changed();
}

void TStringList::Delete(int index) {
  FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(Checked(index, false)));
  Changed();
}

void TStringList::Clear() {
  // Clearing an empty list reports no change.
  if (FLines.empty()) return;
  FLines.clear();
  Changed();
}

void TStringList::AddLines(std::vector<std::string> lines) {
  // An empty list takes over the whole vector; otherwise the strings are moved one by one behind
  // the existing lines. Either way Changed runs once, without the batch counter.
  if (FLines.empty()) FLines = std::move(lines);
  else FLines.insert(FLines.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
  Changed();
}

void TStringList::Changed() {
  if (!Updating() && OnChange.Assigned()) OnChange(this);
}

}  // namespace VadiLanguage
