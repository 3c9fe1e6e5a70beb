/*
 * Builds the text of a language file in memory, line by line. The writer's methods put their
 * output through Line, which ends each line and remembers whether it was blank, so that Section
 * knows if a separating line is due. Values go through IniValue, which quotes only those the
 * reader would alter.
 */
#include "vadilanguage/tooling/IniWriter.h"

#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/core/SysUtils.h"

namespace VadiLanguage {

bool NeedsQuotes(std::string_view text) {
  // Comparing lengths is enough, as both calls only cut characters off: " a" trims from 2 to 1 and
  // so needs quotes.
  return TrimView(text).size() != text.size() || TIniDocument::WithoutOuterQuotes(text).size() != text.size();
}

std::string IniValue(std::string_view text) {
  if (!NeedsQuotes(text)) return std::string(text);
  std::string value;
  value.reserve(text.size() + 2);
  value.append("\"").append(text).append("\"");
  return value;
}

std::string MarkedLine(std::string_view mark, std::string_view line) {
  std::string marked(mark);
  marked.append(" ").append(line);
  return marked;
}

void TIniWriter::Line(std::string_view line) {
  FText.append(line).append(FLineEnd);
  FAfterBlank = line.empty();
}

void TIniWriter::Comment(std::string_view text) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view comment = text.substr(0, end);
    // A final line break adds no empty comment: "a\n" leaves nothing after the cut and gives just
    // "; a".
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    Line(comment.empty() ? std::string(";") : "; " + std::string(comment));
  }
}

void TIniWriter::Section(std::string_view name) {
  if (!FAfterBlank) BlankLine();
  Line("[" + std::string(name) + "]");
}

void TIniWriter::Entry(std::string_view key, std::string_view text) { Line(std::string(key) + "=" + IniValue(text)); }

void TIniWriter::MarkedEntry(std::string_view mark, std::string_view key, std::string_view text) {
  Line(MarkedLine(mark, std::string(key) + "=" + IniValue(text)));
}

void TIniWriter::Notes(const TEntryNotes& notes) {
  for (const std::string& line : notes.Lines()) Line(line);
}

void TIniWriter::BlankLine() { Line(""); }

}  // namespace VadiLanguage
