#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "vadilanguage/tooling/Findings.h"

namespace VadiLanguage {
class TComponent;
class TForm;
class TVadiLanguage;
}  // namespace VadiLanguage

namespace VadiLanguage::lngtool {

// A stored form description read from a file.
struct TFormFile {
  std::string Name;
  std::string Text;
};

// Reads the descriptions; raises EFileError for one that is missing, no regular file or unreadable.
std::vector<TFormFile> ReadFormFiles(std::span<const std::string> names);

// The forms of a program as the tool sees them: each stored description loaded into a plain form
// owned by the application, whatever class its root names (the program's own form classes are
// unknown here), with components of the registered classes and no event handler bound. The forms
// are the tool's own to write into; they go with the object, and with them every event posted in
// the application but not yet delivered.
class TToolForms {
 public:
  // Loads the descriptions in the order given; raises EFileError for one that does not load.
  explicit TToolForms(std::span<const TFormFile> files);
  ~TToolForms();
  TToolForms(const TToolForms&) = delete;
  TToolForms& operator=(const TToolForms&) = delete;

  const std::vector<std::unique_ptr<VadiLanguage::TForm>>& Forms() const { return FForms; }
  // The first translator that one of the forms holds; null when none does.
  VadiLanguage::TVadiLanguage* Translator() const;

 private:
  std::vector<std::unique_ptr<VadiLanguage::TForm>> FForms;
};

}  // namespace VadiLanguage::lngtool
