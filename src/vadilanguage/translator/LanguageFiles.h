#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

// A language file as a language menu shows it.
struct TLanguageFileInfo {
  std::string FileName;  // the full path
  std::string Code;      // [Language] Code; empty when the file names none
  std::string Name;      // [Language] Name; the file's name without its folder when the file names none
};

// The language files of a folder (regular files whose names end in extension, in any letter case),
// sorted by Name as ICU's root collation orders names (then by file name), so that a program can
// fill a language menu without knowing its files in advance. Files that cannot be read are left out;
// a folder that cannot be read gives none.
std::vector<TLanguageFileInfo> ListLanguageFiles(const std::string& folder, std::string_view extension = ".lng");

}  // namespace VadiLanguage
