/*
 * Run-time type information: finds a class's published members by name and reads or writes
 * properties through the accessors stored in their descriptions. A look-up climbs from the
 * object's own class through its parents. Each property holds accessors for one kind of value, and
 * the typed getters and setters first check that kind, then, for a write, that a setter exists.
 * Both failures raise EPropertyError before the object is touched.
 */
#include "vadilanguage/core/TypeInfo.h"

#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/SysUtils.h"

namespace VadiLanguage {

// TypeInfo points back to this object, so a class description has to stay at its address; the
// StaticClass functions of the string lists keep theirs in static variables for the life of the
// program.
TClassInfo::TClassInfo(std::string_view name, const TClassInfo* parent, TPropertyTable properties,
                       TCreator creator, TMethodTable methods, TFieldTable fields)
    : Name(name),
      Parent(parent),
      Properties(properties),
      Create(creator),
      Methods(methods),
      Fields(fields),
      TypeInfo{.Kind = TTypeKind::Class, .Name = name, .ClassType = this} {}

// A class counts as inheriting from itself. Descriptions are compared by address, not by name, so
// each class needs exactly one.
bool TClassInfo::InheritsFrom(const TClassInfo& ancestor) const {
  for (const TClassInfo* c = this; c != nullptr; c = c->Parent)
    if (c == &ancestor) return true;
  return false;
}

namespace {

// Walks a class and its ancestors, most derived first, through one of their tables.
template <class Table>
auto FindByName(const TClassInfo* info, Table TClassInfo::*table, std::string_view name)
    -> decltype(&(info->*table)()[0]) {
  // The first match wins, so a member that a derived class declares again hides its ancestor's row
  // of the same name. Names match in any ASCII letter case.
  for (const TClassInfo* c = info; c != nullptr; c = c->Parent) {
    // A class that adds no members of this sort may leave the table null; the search goes on with
    // its parent.
    if (c->*table == nullptr) continue;
    for (const auto& row : (c->*table)())
      if (SameText(row.Name, name)) return &row;
  }
  return nullptr;
}

}  // namespace

const TPropInfo* TClassInfo::FindProperty(std::string_view name) const {
  return FindByName(this, &TClassInfo::Properties, name);
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view name) const {
  return FindByName(this, &TClassInfo::Methods, name);
}

const TFieldInfo* TClassInfo::FindField(std::string_view name) const {
  return FindByName(this, &TClassInfo::Fields, name);
}

const TPropInfo* GetPropInfo(const TObject& instance, std::string_view name) {
  // Starts from the class the object really has, not the static type of the reference, so
  // properties of derived classes are found through a TObject.
  return instance.ClassType().FindProperty(name);
}

namespace {

// Kept out of line so that building the message does not weigh on the callers' ordinary path.
[[noreturn, gnu::noinline]] void RaiseNotOfKind(const TPropInfo& prop, const char* what) {
  throw EPropertyError("Property " + std::string(prop.Name) + " of type " + std::string(prop.PropType->Name) +
                       " is not " + what);
}

// Every property write of the translator passes here: the error stays out of the way.
template <class T>
const TPropAccess<T>& AccessOf(const TPropInfo& prop, const char* what) {
  if (const auto* access = std::get_if<TPropAccess<T>>(&prop.Access)) [[likely]]
    return *access;
  RaiseNotOfKind(prop, what);
}

// The writer of a property, which must have one.
template <class T>
auto WriterOf(const TPropInfo& prop, const char* what) {
  // The kind is checked first: a read-only property of the wrong kind is reported as the wrong
  // kind, not as read-only.
  const auto set = AccessOf<T>(prop, what).Set;
  if (set == nullptr) throw EPropertyError("Property " + std::string(prop.Name) + " is read-only");
  return set;
}

}  // namespace

bool IsWritable(const TPropInfo& prop) {
  // Works for a property of any kind, because each alternative of Access has a Set that is null
  // when the property cannot be written.
  return std::visit([](const auto& access) { return access.Set != nullptr; }, prop.Access);
}

// Keeps the low bits that fit the storage type and reads them with its sign: 300 as UByte becomes
// 44, and 200 as SByte becomes -56. Nothing is raised for a value out of range.
int64_t TruncateOrdinal(int64_t value, TOrdType type) {
  switch (type) {
    case TOrdType::SByte: return static_cast<int8_t>(value);
    case TOrdType::UByte: return static_cast<uint8_t>(value);
    case TOrdType::SWord: return static_cast<int16_t>(value);
    case TOrdType::UWord: return static_cast<uint16_t>(value);
    case TOrdType::SLong: return static_cast<int32_t>(value);
    case TOrdType::ULong: return static_cast<uint32_t>(value);
  }
  return value;
}

int64_t GetOrdProp(const TObject& instance, const TPropInfo& prop) {
  return AccessOf<int64_t>(prop, "an ordinal").Get(instance);
}

void SetOrdProp(TObject& instance, const TPropInfo& prop, int64_t value) {
  // The setter receives the value already narrowed to the property's storage type, so -1 written
  // to a UByte property arrives as 255.
  WriterOf<int64_t>(prop, "an ordinal")(instance, TruncateOrdinal(value, prop.PropType->OrdType));
}

std::string GetStrProp(const TObject& instance, const TPropInfo& prop) {
  return AccessOf<std::string>(prop, "a text").Get(instance);
}

void SetStrProp(TObject& instance, const TPropInfo& prop, const std::string& value) {
  WriterOf<std::string>(prop, "a text")(instance, value);
}

double GetFloatProp(const TObject& instance, const TPropInfo& prop) {
  return AccessOf<double>(prop, "a floating-point number").Get(instance);
}

void SetFloatProp(TObject& instance, const TPropInfo& prop, double value) {
  WriterOf<double>(prop, "a floating-point number")(instance, value);
}

TObject* GetObjectProp(const TObject& instance, const TPropInfo& prop) {
  return AccessOf<TObject*>(prop, "an object").Get(instance);
}

void SetObjectProp(TObject& instance, const TPropInfo& prop, TObject* value) {
  // Only the kind of the property is checked here, not whether the object is of the property's
  // class.
  WriterOf<TObject*>(prop, "an object")(instance, value);
}

void SetMethodProp(TObject& instance, const TPropInfo& prop, const TMethod& value) {
  WriterOf<TMethod>(prop, "an event")(instance, value);
}

void RaiseAssignError(const TObject* source, std::string_view destinationClassName) {
  // A null source is allowed and appears as "nil" in the message.
  const std::string_view sourceName = source != nullptr ? source->ClassName() : "nil";
  throw EConvertError("Cannot assign a " + std::string(sourceName) + " to a " + std::string(destinationClassName));
}

}  // namespace VadiLanguage
