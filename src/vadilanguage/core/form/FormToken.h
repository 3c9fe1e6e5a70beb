#pragma once

#include <string>

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

enum class TFormTokenKind { EndOfText, Identifier, Integer, Float, String, Symbol };

// One token of a stored form description.
struct TFormToken {
  TFormTokenKind Kind = TFormTokenKind::EndOfText;
  // Identifier, Integer, Float, Symbol: the bytes as written (a number with its sign). String: the
  // decoded text of a run of quoted parts and character codes.
  std::string Text;
  int Line = 1;

  bool IsSymbol(char symbol) const { return Kind == TFormTokenKind::Symbol && Text.size() == 1 && Text[0] == symbol; }
};

}  // namespace VadiLanguage
