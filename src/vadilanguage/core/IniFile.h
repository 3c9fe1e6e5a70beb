#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "vadilanguage/core/Object.h"

namespace VadiLanguage {

class TStrings;
class TIniDocument;

// Reads an INI file by section and key. The reader reads its file once, at its first read, and
// answers every later read from what it read then; a file that is missing, unreadable or not a
// regular file reads as empty. Values and key lists have no length limit.
class TIniFile : public TObject {
 public:
  explicit TIniFile(std::string fileName);
  ~TIniFile() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  const std::string& FileName() const { return FFileName; }

  // The value of the first entry of ident in section, without one pair of matching outer quotes;
  // defaultValue, unchanged, when there is no such entry.
  std::string ReadString(std::string_view section, std::string_view ident, std::string_view defaultValue);
  // Every key of the section in file order, repeats included, spelled as in the file.
  void ReadSection(std::string_view section, TStrings& keys);
  // The keys of ReadSection with their values, as name=value lines: a name keeps the place of its
  // first listing and the letter case of its last; a name whose value reads empty is left out.
  void ReadSectionValues(std::string_view section, TStrings& lines);

 private:
  const TIniDocument& Document();

  std::string FFileName;
  std::unique_ptr<TIniDocument> FDocument;
};

}  // namespace VadiLanguage
