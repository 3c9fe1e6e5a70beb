#include "vadilanguage/tooling/Findings.h"

#include "vadilanguage/tooling/JsonString.h"

#include <algorithm>

namespace VadiLanguage {

namespace {

std::string_view SeverityName(TFinding::TSeverity severity) {
  return severity == TFinding::TSeverity::Error ? "error" : "warning";
}

}  // namespace

void TFindings::Error(const std::string& file, uint32_t line, std::string message) {
  FAll.push_back({file, line, TFinding::TSeverity::Error, std::move(message)});
  ++FErrors;
}

void TFindings::Warning(const std::string& file, uint32_t line, std::string message) {
  FAll.push_back({file, line, TFinding::TSeverity::Warning, std::move(message)});
}

void TFindings::Warning(const std::string& file, uint32_t line, std::string message, TFitMeasure fit) {
  FAll.push_back({file, line, TFinding::TSeverity::Warning, std::move(message), std::move(fit)});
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
    out << JsonString(finding.File);
    out << ", \"line\": " << finding.Line << ", \"severity\": \"" << SeverityName(finding.Severity)
        << "\", \"message\": ";
    out << JsonString(finding.Message);
    if (const std::optional<TFitMeasure>& fit = finding.Fit) {
      out << ", \"fit\": {\"key\": " << JsonString(fit->Key) << ", \"text\": " << JsonString(fit->Text)
          << ", \"needed\": " << fit->Needed << ", \"available\": " << fit->Available
          << ", \"font\": " << JsonString(fit->Font) << ", \"fontAsked\": " << JsonString(fit->FontAsked) << '}';
    }
    out << '}';
  }
  out << (findings.empty() ? "]\n" : "\n]\n");
}

}  // namespace VadiLanguage
