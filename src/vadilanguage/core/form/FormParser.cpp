/*
 * Builds the syntax tree by recursive descent with one token of lookahead. Each parsing method
 * expects the lexer to stand on the first token of its construct and leaves it on the first token
 * after it. Parse reads the top object, ParseObject calls itself for nested objects and
 * ParseProperty for the rest, and ParseValue hands over to the scalar, set and list readers. The
 * lexer's position is the only state the methods share. A fault leaves by exception, so a caller
 * gets a whole tree or none.
 */
#include "vadilanguage/core/form/FormParser.h"

#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/core/form/FormWords.h"
#include "vadilanguage/core/form/ReadError.h"

namespace VadiLanguage {

namespace {

// Names a token for a message. The text of a String token is already decoded, so only its kind is
// told.
std::string Describe(const TFormToken& token) {
  switch (token.Kind) {
    case TFormTokenKind::EndOfText: return "the end of the file";
    case TFormTokenKind::String: return "a string";
    default: return "'" + token.Text + "'";
  }
}

}  // namespace

TFormParser::TFormParser(std::string_view text, std::string_view fileName) : FLexer(text, fileName) {}

void TFormParser::Fail(int line, const std::string& what) const { throw EReadError(FLexer.FileName(), line, what); }

void TFormParser::Unexpected(std::string_view what) const {
  const TFormToken& token = FLexer.Token();
  if (token.Kind == TFormTokenKind::EndOfText) Fail(token.Line, "unexpected end of file");
  Fail(token.Line, "expected " + std::string(what) + ", found " + Describe(token));
}

// Only an Identifier token can be a keyword: a quoted 'end' is a String and never closes an
// object.
bool TFormParser::AtKeyword(std::string_view keyword) const {
  const TFormToken& token = FLexer.Token();
  return token.Kind == TFormTokenKind::Identifier && SameText(token.Text, keyword);
}

std::string TFormParser::ExpectIdentifier(std::string_view what) {
  if (FLexer.Token().Kind != TFormTokenKind::Identifier) Unexpected(what);
  // Copied before Next() moves the lexer on to another token.
  std::string text = FLexer.Token().Text;
  FLexer.Next();
  return text;
}

void TFormParser::ExpectSymbol(char symbol) {
  if (!FLexer.Token().IsSymbol(symbol)) Unexpected(std::string("'") + symbol + "'");
  FLexer.Next();
}

// Good for one call: the lexer is not rewound, so a second call would start at the end of the text
// and fail.
TObjectSyntax TFormParser::Parse() {
  TObjectSyntax top = ParseObject("", 1);
  if (FLexer.Token().Kind != TFormTokenKind::EndOfText) Unexpected("the end of the file after the top object");
  return top;
}

// enclosingPath serves messages only; depth is 1 for the top object and grows by one per level.
TObjectSyntax TFormParser::ParseObject(const std::string& enclosingPath, int depth) {
  const int line = FLexer.Token().Line;
  // Tested before 'object' is demanded, or these words would get the general "expected 'object'"
  // message.
  if (AtKeyword(FormWords::Inherited) || AtKeyword(FormWords::Inline))
    Fail(line, "'" + FLexer.Token().Text + "' objects are not supported");
  if (!AtKeyword(FormWords::Object)) Unexpected("'object'");
  // Refused before the recursion goes on: depth 256 is still read, 257 is not.
  if (depth > MaxNesting) Fail(line, "objects are nested deeper than " + std::to_string(MaxNesting));
  FLexer.Next();

  TObjectSyntax object;
  object.Line = line;
  object.Name = ExpectIdentifier("an object name");
  ExpectSymbol(FormWords::NameSeparator);
  object.ClassName = ExpectIdentifier("a class name");
  const std::string path = enclosingPath.empty() ? object.Name : enclosingPath + "." + object.Name;

  while (true) {
    const TFormToken& token = FLexer.Token();
    // Reported at the line that opened the object, with its path such as Form1.Panel1, because the
    // end of the text tells nothing about which object was left open.
    if (token.Kind == TFormTokenKind::EndOfText) Fail(line, "missing end of object " + path);
    if (AtKeyword(FormWords::End)) {
      FLexer.Next();
      return object;
    }
    // The two unsupported words go to ParseObject as well, which refuses them. Keywords are looked
    // for only at the start of a member, so a property path cannot begin with one but may hold one
    // after a dot.
    if (AtKeyword(FormWords::Object) || AtKeyword(FormWords::Inherited) || AtKeyword(FormWords::Inline))
      object.Children.push_back(ParseObject(path, depth + 1));
    else object.Properties.push_back(ParseProperty());
  }
}

TPropertySyntax TFormParser::ParseProperty() {
  TPropertySyntax property;
  property.Line = FLexer.Token().Line;
  property.Path.push_back(ExpectIdentifier("a property name, 'object' or 'end'"));
  while (FLexer.Token().IsSymbol(FormWords::PathSeparator)) {
    FLexer.Next();
    property.Path.push_back(ExpectIdentifier("a property name after '.'"));
  }
  ExpectSymbol(FormWords::Assignment);
  property.Value = ParseValue();
  return property;
}

// A list is accepted only here, as the whole value of a property; ParseList reads its items with
// ParseScalar, which keeps lists one level deep.
TValueSyntax TFormParser::ParseValue() {
  if (FLexer.Token().IsSymbol(FormWords::ListOpen)) return ParseList();
  return ParseScalar();
}

TValueSyntax TFormParser::ParseScalar() {
  const TFormToken& token = FLexer.Token();
  TValueSyntax value;
  value.Line = token.Line;
  switch (token.Kind) {
    case TFormTokenKind::Integer:
    case TFormTokenKind::Float:
      value.Kind = token.Kind == TFormTokenKind::Integer ? TValueKind::Integer : TValueKind::Float;
      value.Text = token.Text;
      FLexer.Next();
      return value;
    case TFormTokenKind::String:
      value.Kind = TValueKind::String;
      value.Text = token.Text;
      FLexer.Next();
      // A '+' continues the string, usually on the next line.
      while (FLexer.Token().IsSymbol(FormWords::Plus)) {
        FLexer.Next();
        // 'ab' + 'cd' becomes the one text abcd, and the value keeps the line of its first part. A
        // '+' with no string after it is a fault.
        if (FLexer.Token().Kind != TFormTokenKind::String) Unexpected("a string after '+'");
        value.Text += FLexer.Token().Text;
        FLexer.Next();
      }
      return value;
    case TFormTokenKind::Identifier:
      value.Kind = TValueKind::Identifier;
      value.Text = token.Text;
      FLexer.Next();
      while (FLexer.Token().IsSymbol(FormWords::PathSeparator)) {
        FLexer.Next();
        value.Text += FormWords::PathSeparator;
        value.Text += ExpectIdentifier("a name after '.'");
      }
      return value;
    default: break;
  }
  if (token.IsSymbol(FormWords::SetOpen)) return ParseSet();
  if (token.IsSymbol(FormWords::BinaryOpen)) Fail(token.Line, "binary data in braces is not supported");
  if (token.IsSymbol(FormWords::CollectionOpen)) Fail(token.Line, "collections in angle brackets are not supported");
  // Reached only for an item of a list, since ParseValue takes the '(' that begins a property's
  // value.
  if (token.IsSymbol(FormWords::ListOpen)) Fail(token.Line, "a list cannot hold another list");
  // Needs no return after it: Unexpected always throws.
  Unexpected("a value");
}

// [] gives no Elements and [a, b] gives two. After a comma the loop demands another name, so [a,]
// is refused. Repeated names are kept.
TValueSyntax TFormParser::ParseSet() {
  TValueSyntax value;
  value.Kind = TValueKind::Set;
  value.Line = FLexer.Token().Line;
  FLexer.Next();
  if (FLexer.Token().IsSymbol(FormWords::SetClose)) {
    FLexer.Next();
    return value;
  }
  while (true) {
    value.Elements.push_back(ExpectIdentifier("the name of a set element"));
    if (FLexer.Token().IsSymbol(FormWords::SetClose)) {
      FLexer.Next();
      return value;
    }
    if (!FLexer.Token().IsSymbol(FormWords::SetSeparator)) Unexpected("',' or ']'");
    FLexer.Next();
  }
}

// Items follow one another without separators: (8 16) gives two Integer items, and a comma is
// refused as no value. When the ')' is missing, ParseScalar meets the end of the text and throws,
// which ends the loop.
TValueSyntax TFormParser::ParseList() {
  TValueSyntax value;
  value.Kind = TValueKind::List;
  value.Line = FLexer.Token().Line;
  FLexer.Next();
  while (!FLexer.Token().IsSymbol(FormWords::ListClose)) value.Items.push_back(ParseScalar());
  FLexer.Next();
  return value;
}

}  // namespace VadiLanguage
