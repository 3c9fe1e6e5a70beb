/*
 * Builds a reference of the classes a stored form can create, from the class tables and from the
 * values of a freshly created component. CreatableClasses registers the classes, creates one
 * component of each and lets AddProperties write a row per property, going down into the objects
 * the component holds. The helpers above it turn a type or a value into words. The identifier
 * lists are shared by all the classes, so a type used by many of them is listed once.
 */
#include "lngtool/forms/ClassReference.h"

#include <algorithm>
#include <memory>
#include <set>

#include "vadilanguage/core/ClassRegistry.h"
#include "vadilanguage/core/Component.h"
#include "vadilanguage/core/PropertyText.h"
#include "vadilanguage/core/Strings.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/translator/EntryPolicy.h"
#include "vadilanguage/translator/TranslatorClasses.h"
#include "vadilanguage/visual/VisualClasses.h"

namespace VadiLanguage::lngtool {

namespace {

using VadiLanguage::TTypeKind;

// Every published property of a class, the root class's first; a property a derived class
// publishes again keeps the place of the first and takes the derived row.
std::vector<const VadiLanguage::TPropInfo*> PublishedProperties(const VadiLanguage::TClassInfo& info) {
  // The chain is collected from the class up to its root and then walked backwards, which puts
  // inherited properties first. The pointers returned lead into the class tables, so they are good
  // only as long as those are.
  std::vector<const VadiLanguage::TClassInfo*> chain;
  for (const VadiLanguage::TClassInfo* at = &info; at != nullptr; at = at->Parent) chain.push_back(at);
  std::vector<const VadiLanguage::TPropInfo*> properties;
  for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
    // A class without a property table of its own adds nothing but stays in the chain.
    if ((*at)->Properties == nullptr) continue;
    for (const VadiLanguage::TPropInfo& prop : (*at)->Properties()) {
      bool replaced = false;
      // Overwriting the pointer keeps the position. If a base publishes Caption and Font, and a
      // derived class publishes Font and Width, the result is Caption, the derived Font, Width.
      for (const VadiLanguage::TPropInfo*& known : properties)
        if (VadiLanguage::SameText(known->Name, prop.Name)) known = &prop, replaced = true;
      if (!replaced) properties.push_back(&prop);
    }
  }
  return properties;
}

// A class type may come without its class information, so that is tested before the ancestry is
// asked for.
bool IsListOfLines(const VadiLanguage::TTypeInfo& type) {
  return type.Kind == TTypeKind::Class && type.ClassType != nullptr &&
         type.ClassType->InheritsFrom(VadiLanguage::TStrings::StaticClass());
}

// Component references are told apart before lists and objects, because all three have the kind
// Class. A kind the switch does not name is called a value.
std::string KindName(const VadiLanguage::TPropInfo& prop) {
  const VadiLanguage::TTypeInfo& type = *prop.PropType;
  switch (type.Kind) {
    case TTypeKind::Integer: return "integer";
    case TTypeKind::Char: return "character";
    case TTypeKind::Enumeration: return "enumeration";
    case TTypeKind::Float: return "floating-point number";
    case TTypeKind::String: return "text";
    case TTypeKind::Set: return "set";
    case TTypeKind::Method: return "event";
    case TTypeKind::Class:
      if (VadiLanguage::IsComponentReference(prop)) return "component reference";
      return IsListOfLines(type) ? "list of lines" : "object";
  }
  return "value";
}

// Gives the names in table order, parted by commas, or an empty text for a type without value
// names: Left and Right become "Left, Right".
std::string ValueNames(const VadiLanguage::TTypeInfo& type) {
  std::string names;
  for (std::string_view name : type.ValueNames) names += (names.empty() ? "" : ", ") + std::string(name);
  return names;
}

std::string IdentifierNames(const VadiLanguage::TTypeInfo& type) {
  std::string names;
  for (const VadiLanguage::TIdentMapEntry& ident : type.Idents) names += (names.empty() ? "" : ", ") + std::string(ident.Name);
  return names;
}

// The value as a stored form writes it: a text quoted, an integer by its identifier where it has one.
std::string StoredValue(const VadiLanguage::TObject& instance, const VadiLanguage::TPropInfo& prop) {
  const VadiLanguage::TTypeInfo& type = *prop.PropType;
  // This has to come before the test for objects, since a list of lines is a class type too and
  // would otherwise get no value at all.
  if (IsListOfLines(type)) {
    const auto* lines = dynamic_cast<const VadiLanguage::TStrings*>(VadiLanguage::GetObjectProp(instance, prop));
    // A missing list and an empty one both read as (), while a list of three gives "3 lines": the
    // number stands in for the contents.
    return lines == nullptr || lines->Count() == 0 ? "()" : std::to_string(lines->Count()) + " lines";
  }
  // A held object has no value of its own to show; AddProperties lists its properties in rows of
  // their own.
  if (type.Kind == TTypeKind::Class && !VadiLanguage::IsComponentReference(prop)) return {};
  const std::string text = VadiLanguage::ValueText(instance, prop);
  if (type.Kind == TTypeKind::String || type.Kind == TTypeKind::Char) return "'" + text + "'";
  if (type.Kind == TTypeKind::Integer)
    for (const VadiLanguage::TIdentMapEntry& ident : type.Idents)
      if (std::to_string(ident.Value) == text) return std::string(ident.Name);
  // Spelled out because an empty result means that the property has no value to show.
  if (VadiLanguage::IsComponentReference(prop) && text.empty()) return "none";
  return text;
}

// Appends to reference and identifiers, and calls itself for held objects with a longer prefix.
// The component is depth 0 and the descent stops at depth 2, so a name has at most three parts,
// such as A.B.C. The limit also ends the recursion when objects hold each other in a circle.
void AddProperties(const VadiLanguage::TObject& instance, const VadiLanguage::TClassInfo& info, const std::string& prefix,
                   TClassReference& reference, std::vector<TIdentifierReference>& identifiers, int depth) {
  for (const VadiLanguage::TPropInfo* prop : PublishedProperties(info)) {
    const VadiLanguage::TTypeInfo& type = *prop->PropType;
    const std::string name = prefix + std::string(prop->Name);
    // Events go to their own list, and the instance is not asked for their value.
    if (type.Kind == TTypeKind::Method) {
      reference.Events.push_back({name, std::string(type.Name)});
      continue;
    }
    std::string values = ValueNames(type);
    // The row only points to the identifiers by the type's name. The names themselves are added
    // the first time any class shows the type, which gives the list its order.
    if (!type.Idents.empty()) {
      values = "identifiers of " + std::string(type.Name);
      if (std::none_of(identifiers.begin(), identifiers.end(),
                       [&](const TIdentifierReference& known) { return known.Type == type.Name; }))
        identifiers.push_back({std::string(type.Name), IdentifierNames(type)});
    }
    const std::string kind = KindName(*prop) + (VadiLanguage::IsWritable(*prop) ? "" : ", read-only");
    reference.Properties.push_back({name, kind, std::string(VadiLanguage::CategoryName(prop->Category)),
                                    std::string(type.Name), values, StoredValue(instance, *prop)});
    // The properties of an object the component holds are written through it: Font.Name.
    const bool object = type.Kind == TTypeKind::Class && !VadiLanguage::IsComponentReference(*prop) && !IsListOfLines(type);
    // The held object's actual class is used, not the declared type, so properties added by a
    // derived class are listed too. A null object keeps only the row already written above.
    if (object && depth < 2 && type.ClassType != nullptr)
      if (const VadiLanguage::TObject* held = VadiLanguage::GetObjectProp(instance, *prop))
        AddProperties(*held, held->ClassType(), name + ".", reference, identifiers, depth + 1);
  }
}

}  // namespace

TReference CreatableClasses() {
  // Registration has to come first, as the loop below sees only the classes registered by then.
  VadiLanguage::RegisterVisualClasses();
  VadiLanguage::RegisterTranslatorClasses();
  TReference all;
  for (const VadiLanguage::TClassInfo* info : VadiLanguage::RegisteredClasses()) {
    TClassReference reference;
    reference.Name = info->Name;
    for (const VadiLanguage::TClassInfo* at = info->Parent; at != nullptr; at = at->Parent) reference.Ancestors.emplace_back(at->Name);
    // Nothing is set on the component before it is read, so its values are the defaults. It is
    // destroyed at the end of each round, which is fine because the reference keeps strings only.
    const std::unique_ptr<VadiLanguage::TComponent> component(info->Create(nullptr));
    AddProperties(*component, *info, "", reference, all.Identifiers, 0);
    all.Classes.push_back(std::move(reference));
  }
  return all;
}

}  // namespace VadiLanguage::lngtool
