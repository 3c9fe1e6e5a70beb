#pragma once

#include <string_view>

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

// The words of the language file format: its sections and the keys of [Language].
struct TLanguageFileWords {
  static constexpr std::string_view TranslationsSection = "Translations";
  static constexpr std::string_view CustomSection = "Custom";
  static constexpr std::string_view LanguageSection = "Language";
  static constexpr std::string_view LanguageCodeKey = "Code";
  static constexpr std::string_view LanguageNameKey = "Name";
  static constexpr std::string_view LanguageDirectionKey = "Direction";
  static constexpr std::string_view RightToLeft = "RightToLeft";
  static constexpr std::string_view LeftToRight = "LeftToRight";
  static constexpr std::string_view EscapesKey = "Escapes";
  static constexpr std::string_view BackslashEscapes = "Backslash";
};

}  // namespace VadiLanguage
