#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "vadilanguage/core/form/FormToken.h"

namespace VadiLanguage {

// Cuts a stored form description into tokens. It never reads outside the text, whatever its bytes;
// a byte it cannot place raises EReadError.
class TFormLexer {
 public:
  // Reads the first token at once; fileName is only for messages.
  TFormLexer(std::string_view text, std::string_view fileName);

  const TFormToken& Token() const { return FToken; }
  void Next();

  const std::string& FileName() const { return FFileName; }

 private:
  bool Has(size_t ahead = 0) const { return FPosition + ahead < FText.size(); }
  char At(size_t ahead = 0) const { return FText[FPosition + ahead]; }
  void SkipBlanks();
  void ReadIdentifier();
  void ReadNumber();
  void ReadString();
  void ReadQuoted(std::string& text);
  void ReadCharCode(std::string& text);
  [[noreturn]] void Fail(int line, const std::string& what) const;

  std::string_view FText;
  std::string FFileName;
  size_t FPosition = 0;
  int FLine = 1;
  TFormToken FToken;
};

}  // namespace VadiLanguage
