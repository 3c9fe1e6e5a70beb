#pragma once

// The syntax tree of a stored form description, as the parser reads it and the loader applies it.

#include <string>
#include <vector>

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

enum class TValueKind { Integer, Float, String, Identifier, Set, List };

struct TValueSyntax {
  TValueKind Kind = TValueKind::Identifier;
  // Integer and Float: the number as written, sign included. String: the decoded text.
  // Identifier: the name, with its dots when it was written dotted. Set and List: empty.
  std::string Text;
  std::vector<std::string> Elements;  // Set: the element names in file order
  std::vector<TValueSyntax> Items;    // List: the values in file order
  int Line = 0;
};

struct TPropertySyntax {
  std::vector<std::string> Path;  // Font.Name is {"Font", "Name"}
  TValueSyntax Value;
  int Line = 0;
};

struct TObjectSyntax {
  std::string Name;
  std::string ClassName;
  int Line = 0;
  std::vector<TPropertySyntax> Properties;  // in file order
  std::vector<TObjectSyntax> Children;      // in file order
};

}  // namespace VadiLanguage
