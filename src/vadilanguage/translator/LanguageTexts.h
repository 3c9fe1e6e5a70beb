#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/core/IniFileCache.h"
#include "vadilanguage/translator/MessageFormat.h"

namespace VadiLanguage {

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
  // The same of a document already read, without outer quotes; valid while the document is.
  static std::string_view LanguageValue(const TIniDocument& document, std::string_view key);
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

  // What those read, for a front end that converts a default only when it is needed: the text of
  // Ident in "Custom" without outer quotes, and the one ReadPluralText chooses for Count; none when
  // the file has no such key. Valid until the next request.
  std::optional<std::string_view> CustomText(const std::string& fileName, std::string_view Ident) const;
  std::optional<std::string_view> PluralText(const std::string& fileName, std::string_view Ident, int64_t Count) const;
  // Whether English, which chooses between the two defaults a program gives, takes the one of one.
  static bool DefaultIsOne(int64_t Count);

 private:
  const TPluralRules& Rules(std::string_view tag) const;
  // The file's "Custom" section, null when it has none, and the rules of its language, worked out
  // once per read of the file; the rules right after the section, of the same document.
  const TIniDocument::TSection* Custom(const std::string& fileName) const;
  const TPluralRules& DocumentRules() const;

  mutable TIniFileCache FFile;
  // The plural rules of the languages asked for, the last first: ICU takes long to make them, and a
  // program switches between a few languages.
  mutable std::vector<std::shared_ptr<const TPluralRules>> FPluralRules;
  static constexpr size_t KeptPluralRules = 8;
  mutable uint64_t FSectionsOf = 0;  // FFile.Reads() when the two below were worked out
  mutable const TIniDocument* FSectionsDocument = nullptr;
  mutable const TIniDocument::TSection* FCustom = nullptr;
  mutable const TPluralRules* FDocumentRules = nullptr;
};

// The text formatted with Args when there is one, else the default formatted, else the default as
// it is, into formatted; onError hears of each that fails. Default is the text, or what makes it
// when called.
template <class TDefault>
void FormatOrDefault(std::string& formatted, const std::string& Ident, std::optional<std::string_view> text,
                     const TDefault& Default, std::span<const TMessageArg> Args,
                     const TLanguageTexts::TMessageError& onError) {
  if (text) {
    try {
      FormatMessage(formatted, *text, Args);
      return;
    } catch (const EMessageFormatError& error) {
      if (onError) onError(Ident, std::string(*text), error.Message());
    }
  }
  const std::string fallback = [&]() -> std::string {
    if constexpr (std::is_invocable_v<const TDefault&>) return Default();
    else return Default;
  }();
  try {
    FormatMessage(formatted, fallback, Args);
  } catch (const EMessageFormatError& error) {
    if (onError) onError(Ident, fallback, error.Message());
    formatted = fallback;
  }
}

template <class TDefault>
std::string FormatOrDefault(const std::string& Ident, std::optional<std::string_view> text, const TDefault& Default,
                            std::span<const TMessageArg> Args, const TLanguageTexts::TMessageError& onError) {
  std::string formatted;
  FormatOrDefault(formatted, Ident, text, Default, Args, onError);
  return formatted;
}

}  // namespace VadiLanguage
