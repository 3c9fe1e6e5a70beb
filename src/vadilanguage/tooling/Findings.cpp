/*
 * Collects findings, carries them in exceptions and prints them as text or JSON. TFindings keeps a
 * list together with a count of its errors, and an EFileError can be poured into it through Add.
 * AppendText shapes a finding for both PrintText and the exception's message, so the two read
 * alike. Both printers gather their output in a block and hand it to the stream in large pieces.
 */
#include "vadilanguage/tooling/Findings.h"

#include <algorithm>

#include "vadilanguage/tooling/JsonString.h"

namespace VadiLanguage {

namespace {

std::string_view SeverityName(TFinding::TSeverity severity) {
  switch (severity) {
    case TFinding::TSeverity::Error: return "error";
    case TFinding::TSeverity::Warning: return "warning";
    case TFinding::TSeverity::Note: break;
  }
  return "note";
}

void AppendText(const TFinding& finding, std::string& block) {
  block += finding.File;
  if (finding.Line > 0) block += ':' + std::to_string(finding.Line);
  block += ": ";
  block += SeverityName(finding.Severity);
  block += ": ";
  block += finding.Message;
}

// Line ends go between findings and not after the last, unlike PrintText, so an exception's
// message ends without one.
std::string TextOf(const std::vector<TFinding>& findings) {
  std::string text;
  for (const TFinding& finding : findings) {
    if (!text.empty()) text += '\n';
    AppendText(finding, text);
  }
  return text;
}

}  // namespace

void TFindings::Error(const std::string& file, uint32_t line, std::string message) {
  FAll.push_back({file, line, TFinding::TSeverity::Error, std::move(message)});
  // FErrors must equal the number of errors in FAll, since HasErrors looks at nothing else;
  // whatever adds a finding has to keep the two in step.
  ++FErrors;
}

void TFindings::Warning(const std::string& file, uint32_t line, std::string message) {
  FAll.push_back({file, line, TFinding::TSeverity::Warning, std::move(message)});
}

void TFindings::Add(TFinding finding) {
  if (finding.Severity == TFinding::TSeverity::Error) ++FErrors;
  FAll.push_back(std::move(finding));
}

void TFindings::Warning(const std::string& file, uint32_t line, std::string message, TFitMeasure fit) {
  FAll.push_back({file, line, TFinding::TSeverity::Warning, std::move(message), std::move(fit)});
}

void TFindings::Note(const std::string& file, uint32_t line, std::string message) {
  FAll.push_back({file, line, TFinding::TSeverity::Note, std::move(message)});
}

void TFindings::Add(const EFileError& error) {
  for (const TFinding& finding : error.Findings()) {
    FAll.push_back(finding);
    // An exception may carry warnings and notes beside its errors, so the severity is looked at
    // for each finding.
    if (finding.Severity == TFinding::TSeverity::Error) ++FErrors;
  }
}

void TFindings::SortFrom(size_t first) {
  // An index past the end is cut to the size, which leaves an empty range and sorts nothing.
  std::stable_sort(FAll.begin() + static_cast<std::ptrdiff_t>(std::min(first, FAll.size())), FAll.end(),
                   [](const TFinding& a, const TFinding& b) { return a.Line < b.Line; });
}

EFileError::EFileError(std::string file, uint32_t line, std::string message)
    : EFileError(std::vector<TFinding>{{std::move(file), line, TFinding::TSeverity::Error, std::move(message)}}) {}

// The base class is initialised before the member, so TextOf reads the findings before they are
// moved away.
EFileError::EFileError(std::vector<TFinding> findings)
    : VadiLanguage::Exception(TextOf(findings)),
      FFindings(std::make_shared<const std::vector<TFinding>>(std::move(findings))) {}

void PrintText(const std::vector<TFinding>& findings, std::ostream& out) {
  // Written a block at a time: standard error writes each piece at once otherwise.
  std::string block;
  for (const TFinding& finding : findings) {
    AppendText(finding, block);
    block += '\n';
    // Checked after a whole finding is appended, so a piece is at least 65536 bytes and may exceed
    // that by part of a finding, but never splits one.
    if (block.size() >= 1 << 16) {
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
      block.clear();
    }
  }
  out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

void PrintJson(const std::vector<TFinding>& findings, std::ostream& out) {
  std::string block = "[";
  for (size_t i = 0; i < findings.size(); ++i) {
    const TFinding& finding = findings[i];
    // The comma goes before each object but the first. It depends on the index and not on the
    // block, which may just have been emptied.
    block += i == 0 ? "\n  {\"file\": " : ",\n  {\"file\": ";
    AppendJsonString(block, finding.File);
    // A finding on the whole file keeps its "line": 0 here, where the text form leaves the number
    // out.
    block += ", \"line\": " + std::to_string(finding.Line) + ", \"severity\": \"";
    block += SeverityName(finding.Severity);
    block += "\", \"message\": ";
    AppendJsonString(block, finding.Message);
    if (const std::optional<TFitMeasure>& fit = finding.Fit) {
      block += ", \"fit\": {\"key\": ";
      AppendJsonString(block, fit->Key);
      block += ", \"text\": ";
      AppendJsonString(block, fit->Text);
      block += ", \"needed\": " + std::to_string(fit->Needed) + ", \"available\": " + std::to_string(fit->Available);
      block += ", \"font\": ";
      AppendJsonString(block, fit->Font);
      block += ", \"fontAsked\": ";
      AppendJsonString(block, fit->FontAsked);
      block += '}';
    }
    // Category decides for both fields: a Property without a Category is not written.
    if (!finding.Category.empty()) {
      block += ", \"category\": ";
      AppendJsonString(block, finding.Category);
      block += ", \"property\": ";
      AppendJsonString(block, finding.Property);
    }
    block += '}';
    if (block.size() >= 1 << 16) {
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
      block.clear();
    }
  }
  // Without findings the block still holds just "[", so the output is "[]" on one line.
  block += findings.empty() ? "]\n" : "\n]\n";
  out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

}  // namespace VadiLanguage
