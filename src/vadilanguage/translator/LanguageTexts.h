#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vadilanguage/core/IniFileCache.h"
#include "vadilanguage/translator/MessageFormat.h"

namespace VadiLanguage {

class TIniDocument;
class TPluralRules;

// What a language file says besides its "Translations": the free texts of "Custom" (plain,
// formatted, by plural form) and the "Language" section. Every translator reads them through one
// of these, whatever object tree it writes into; it keeps the file last read and reads it again
// only when it changed or another file is named.
class TLanguageTexts {
 public:
  // Told of a free text that cannot be formatted: its Ident, the text, and what is wrong with it.
  using TMessageError = std::function<void(const std::string& Ident, const std::string& Text, const std::string& Problem)>;
  // The "Language" section's Direction, read as a translator acts on it.
  enum class TDirection { Unnamed, LeftToRight, RightToLeft, Unknown };

  TLanguageTexts();
  ~TLanguageTexts();
  TLanguageTexts(const TLanguageTexts&) = delete;
  TLanguageTexts& operator=(const TLanguageTexts&) = delete;

  // The parsed file; it stays whole for its holders when a later request reads the file again.
  std::shared_ptr<const TIniDocument> Document(const std::string& fileName) const;

  // The value of key in the "Language" section of the file; empty when there is none.
  std::string LanguageValue(const std::string& fileName, std::string_view key) const;
  static TDirection Direction(const TIniDocument& document);
  // The language whose plural rules choose between the forms of the document's texts: its
  // [Language] Code, or English when it names none (no Code, or an empty one). English also
  // chooses between the two defaults a program gives.
  static std::string_view PluralLanguage(const TIniDocument& document);
  static constexpr std::string_view DefaultLanguage = "en";

  // As TVadiLanguage's methods of the same names describe them, for the file fileName.
  std::string ReadCustomText(const std::string& fileName, const std::string& Ident, const std::string& Default) const;
  std::string FormatCustomText(const std::string& fileName, const std::string& Ident, const std::string& Default,
                               std::span<const TMessageArg> Args, const TMessageError& onError) const;
  std::string ReadPluralText(const std::string& fileName, const std::string& Ident, int64_t Count,
                             const std::string& DefaultOne, const std::string& DefaultOther) const;
  std::string FormatPluralText(const std::string& fileName, const std::string& Ident, int64_t Count,
                               const std::string& DefaultOne, const std::string& DefaultOther,
                               std::span<const TMessageArg> Args, const TMessageError& onError) const;

 private:
  // The text of Ident[category] in "Custom", else of Ident[other], else of Ident; false when the
  // file has none of them.
  bool FindPluralText(const std::string& fileName, const std::string& Ident, int64_t Count, std::string& text) const;
  const TPluralRules& Rules(std::string_view tag) const;

  mutable TIniFileCache FFile;
  // The plural rules of the languages asked for, the last first: ICU takes long to make them, and a
  // program switches between a few languages.
  mutable std::vector<std::shared_ptr<const TPluralRules>> FPluralRules;
  static constexpr size_t KeptPluralRules = 8;
};

// The text formatted with Args when found, else Default formatted, else Default as it is; onError
// hears of each that fails.
std::string FormatOrDefault(const std::string& Ident, const std::string& text, bool found, const std::string& Default,
                            std::span<const TMessageArg> Args, const TLanguageTexts::TMessageError& onError);

}  // namespace VadiLanguage
