/*
 * Finds the language files of one folder, reads each for its code and name, and sorts the result
 * for display. Errors don't leave as exceptions from the folder walk: they end it or skip an
 * entry, and what was found until then is still sorted and returned.
 */
#include "vadilanguage/translator/LanguageFiles.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "vadilanguage/core/FileText.h"
#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/translator/LanguageFileWords.h"
#include "vadilanguage/translator/LanguageTexts.h"

namespace VadiLanguage {

namespace {

bool EndsWithText(std::string_view name, std::string_view ending) {
  // The size is tested first, since the subtraction would wrap round for a name shorter than the
  // ending.
  return name.size() >= ending.size() && SameText(name.substr(name.size() - ending.size()), ending);
}

}  // namespace

std::vector<TLanguageFileInfo> ListLanguageFiles(const std::string& folder, std::string_view extension) {
  std::vector<TLanguageFileInfo> files;
  std::error_code error;
  // A folder that can't be opened sets error at once, so the body never runs; a failing increment
  // ends the loop with the files found so far.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::error_code typeError;
    // The type check has an error code of its own, so that one entry that fails it is skipped
    // without ending the walk.
    if (!EndsWithText(name, extension) || !it->is_regular_file(typeError)) continue;
    const std::string path = it->path().string();
    TFileStamp stamp;
    std::string bytes = ReadFileBytes(path, &stamp);
    if (bytes.empty() && stamp.Size > 0) continue;  // there, but not to be read
    const TIniDocument document(DecodeText(std::move(bytes)));
    TLanguageFileInfo& file = files.emplace_back();
    file.FileName = path;
    file.Code = TLanguageTexts::LanguageValue(document, TLanguageFileWords::LanguageCodeKey);
    file.Name = TLanguageTexts::LanguageValue(document, TLanguageFileWords::LanguageNameKey);
    if (file.Name.empty()) file.Name = name;
  }

  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getRoot(), status));
  const auto before = [&](const TLanguageFileInfo& a, const TLanguageFileInfo& b) {
    if (collator != nullptr && U_SUCCESS(status)) {
      UErrorCode compareStatus = U_ZERO_ERROR;
      const UCollationResult order = collator->compareUTF8(a.Name, b.Name, compareStatus);
      if (U_SUCCESS(compareStatus) && order != UCOL_EQUAL) return order == UCOL_LESS;
    } else if (a.Name != b.Name) {
      return a.Name < b.Name;
    }
    // Names that compare equal, or whose comparison fails, are ordered by path, so two files with
    // the same name don't swap places between calls.
    return a.FileName < b.FileName;
  };
  std::sort(files.begin(), files.end(), before);
  return files;
}

}  // namespace VadiLanguage
