#include "vadilanguage/tooling/Findings.h"

#include <algorithm>

namespace VadiLanguage {

namespace {

std::string_view SeverityName(TFinding::TSeverity severity) {
  return severity == TFinding::TSeverity::Error ? "error" : "warning";
}

// The length of the UTF-8 sequence at text[at], 0 when it is not a well-formed one.
size_t Utf8Length(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  size_t length = 0;
  unsigned minimum = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, minimum = 0x80;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, minimum = 0x800;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, minimum = 0x10000;
  else return 0;
  if (at + length > text.size()) return 0;
  unsigned code = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

void PrintJsonString(std::string_view text, std::ostream& out) {
  static constexpr char Hex[] = "0123456789abcdef";
  out << '"';
  for (size_t at = 0; at < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    const size_t length = Utf8Length(text, at);
    if (length == 0) {
      out << "\\ufffd";
      ++at;
      continue;
    }
    if (c == '"' || c == '\\') out << '\\' << c;
    else if (c == '\n') out << "\\n";
    else if (c == '\t') out << "\\t";
    else if (c == '\r') out << "\\r";
    else if (c < 0x20) out << "\\u00" << Hex[c >> 4] << Hex[c & 15];
    else out.write(text.data() + at, static_cast<std::streamsize>(length));
    at += length;
  }
  out << '"';
}

}  // namespace

void TFindings::Error(const std::string& file, uint32_t line, std::string message) {
  FAll.push_back({file, line, TFinding::TSeverity::Error, std::move(message), {}, {}});
  ++FErrors;
}

void TFindings::Warning(const std::string& file, uint32_t line, std::string message) {
  FAll.push_back({file, line, TFinding::TSeverity::Warning, std::move(message), {}, {}});
}

void TFindings::Add(TFinding finding) {
  if (finding.Severity == TFinding::TSeverity::Error) ++FErrors;
  FAll.push_back(std::move(finding));
}

void TFindings::SortFrom(size_t first) {
  std::stable_sort(FAll.begin() + static_cast<std::ptrdiff_t>(std::min(first, FAll.size())), FAll.end(),
                   [](const TFinding& a, const TFinding& b) { return a.Line < b.Line; });
}

void PrintText(const std::vector<TFinding>& findings, std::ostream& out) {
  // Written a block at a time: standard error writes each piece at once otherwise.
  std::string block;
  for (const TFinding& finding : findings) {
    block += finding.File;
    if (finding.Line > 0) block += ':' + std::to_string(finding.Line);
    block += ": ";
    block += SeverityName(finding.Severity);
    block += ": ";
    block += finding.Message;
    block += '\n';
    if (block.size() >= 1 << 16) {
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
      block.clear();
    }
  }
  out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

void PrintJson(const std::vector<TFinding>& findings, std::ostream& out) {
  out << '[';
  for (size_t i = 0; i < findings.size(); ++i) {
    const TFinding& finding = findings[i];
    out << (i == 0 ? "\n  " : ",\n  ") << "{\"file\": ";
    PrintJsonString(finding.File, out);
    out << ", \"line\": " << finding.Line << ", \"severity\": \"" << SeverityName(finding.Severity)
        << "\", \"message\": ";
    PrintJsonString(finding.Message, out);
    if (!finding.Category.empty()) {
      out << ", \"category\": ";
      PrintJsonString(finding.Category, out);
      out << ", \"property\": ";
      PrintJsonString(finding.Property, out);
    }
    out << '}';
  }
  out << (findings.empty() ? "]\n" : "\n]\n");
}

}  // namespace VadiLanguage
