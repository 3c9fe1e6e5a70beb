#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "vadilanguage/core/Exceptions.h"

namespace VadiLanguage {

// What the fit check measured of a text that does not fit, for the machine format.
struct TFitMeasure {
  std::string Key;
  std::string Text;
  int32_t Needed = 0;
  int32_t Available = -1;  // -1: the control grows with its text
  std::string Font;
  std::string FontAsked;   // the family the form names, when the machine lacks it
};

// One problem found in a file, at a line (0 when it concerns the whole file).
struct TFinding {
  enum class TSeverity { Error, Warning, Note };
  std::string File;
  uint32_t Line = 0;
  TSeverity Severity = TSeverity::Error;
  std::string Message;
  std::optional<TFitMeasure> Fit = std::nullopt;
  // Of an entry outside a translator's property policy: the category of the property (text,
  // presentation, behaviour) and the property as its class spells it; empty otherwise.
  std::string Category = {};
  std::string Property = {};
};

class EFileError;

// The findings of one run, in the order they were found.
class TFindings {
 public:
  void Error(const std::string& file, uint32_t line, std::string message);
  void Warning(const std::string& file, uint32_t line, std::string message);
  void Warning(const std::string& file, uint32_t line, std::string message, TFitMeasure fit);
  // What a tool did that the user should know of (a change it made, a choice it took): no problem.
  void Note(const std::string& file, uint32_t line, std::string message);
  void Add(TFinding finding);
  // The findings of an error that ended the work on a file.
  void Add(const EFileError& error);
  bool HasErrors() const { return FErrors > 0; }
  const std::vector<TFinding>& All() const { return FAll; }
  // Orders the findings from index first on (those of one file) by line, keeping the order of the
  // findings of one line.
  void SortFrom(size_t first);

 private:
  std::vector<TFinding> FAll;
  size_t FErrors = 0;
};

// A problem that ends the work on a file, such as a file that cannot be read or written: one
// error, or several findings at once (a catalogue's reader reports each fault it meets). Message()
// is their text as PrintText writes it, for code that only prints exceptions.
class EFileError : public VadiLanguage::Exception {
 public:
  EFileError(std::string file, uint32_t line, std::string message);
  // findings holds at least one error.
  explicit EFileError(std::vector<TFinding> findings);
  const std::vector<TFinding>& Findings() const { return *FFindings; }

 private:
  // Shared, so that copying the exception, as throwing may, never throws.
  std::shared_ptr<const std::vector<TFinding>> FFindings;
};

// Compiler-style, one per line: "german.lng:12: error: what" ("german.lng: error: what" without a
// line).
void PrintText(const std::vector<TFinding>& findings, std::ostream& out);
// One JSON array of objects {"file", "line", "severity", "message"}, for editors and CI, with
// "fit": {"key", "text", "needed", "available", "font", "fontAsked"} for a text that does not fit,
// and "category" and "property" for an entry outside a property policy; bytes that are not UTF-8
// become U+FFFD.
void PrintJson(const std::vector<TFinding>& findings, std::ostream& out);

}  // namespace VadiLanguage
