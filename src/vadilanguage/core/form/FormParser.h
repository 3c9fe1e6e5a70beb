#pragma once

#include <string>
#include <string_view>

#include "vadilanguage/core/form/FormLexer.h"
#include "vadilanguage/core/form/FormSyntax.h"

namespace VadiLanguage {

// Reads a stored form description into its syntax tree: one top object, nothing after it.
// Every fault raises EReadError with the line it was found on.
class TFormParser {
 public:
  // Objects nested deeper than this are refused, so that no text can exhaust the stack.
  static constexpr int MaxNesting = 256;

  TFormParser(std::string_view text, std::string_view fileName);

  TObjectSyntax Parse();

 private:
  TObjectSyntax ParseObject(const std::string& enclosingPath, int depth);
  TPropertySyntax ParseProperty();
  TValueSyntax ParseValue();
  TValueSyntax ParseScalar();
  TValueSyntax ParseSet();
  TValueSyntax ParseList();
  std::string ExpectIdentifier(std::string_view what);
  void ExpectSymbol(char symbol);
  bool AtKeyword(std::string_view keyword) const;
  [[noreturn]] void Fail(int line, const std::string& what) const;
  // "unexpected end of file" at the end, else "expected <what>, found <token>".
  [[noreturn]] void Unexpected(std::string_view what) const;

  TFormLexer FLexer;
};

}  // namespace VadiLanguage
