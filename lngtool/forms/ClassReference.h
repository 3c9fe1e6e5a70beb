#pragma once

#include <string>
#include <vector>

namespace VadiLanguage {
struct TClassInfo;
}

namespace VadiLanguage::lngtool {

// One published property as a stored form or a language file sees it.
struct TPropertyReference {
  std::string Name;     // Font.Style for a property of an object the component holds
  std::string Kind;     // integer, text, enumeration, set, list of lines, component reference, ...
  std::string Category; // text, presentation or behaviour: what a translator's property policy sees
  std::string Type;     // the type's name: Integer, TAlign, TFont
  std::string Values;   // the value names of an enumeration or a set; "identifiers of TColor"
  std::string Default;  // the value of a new component, as a stored form writes it; empty for none
};

struct TEventReference {
  std::string Name;
  std::string Type;
};

// What a stored form may write of a class: every published property, those of the objects it
// holds (Font.Name), and the events, from the class tables and from a new component's values.
struct TClassReference {
  std::string Name;
  std::vector<std::string> Ancestors;  // nearest first
  std::vector<TPropertyReference> Properties;
  std::vector<TEventReference> Events;
};

// The identifiers a stored form may write for the values of an integer type (clBlue).
struct TIdentifierReference {
  std::string Type;
  std::string Names;
};

struct TReference {
  // Every class a stored form can create (the registered ones), in name order.
  std::vector<TClassReference> Classes;
  // The integer types with identifiers that their properties have, in the order first met.
  std::vector<TIdentifierReference> Identifiers;
};

// Creates one component of each class (the visual classes need the application's backend).
TReference CreatableClasses();

}  // namespace VadiLanguage::lngtool
