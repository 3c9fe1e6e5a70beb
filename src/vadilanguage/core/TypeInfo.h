#pragma once

// Run-time type information: published properties and methods, found and used by name. Each class
// declares one static table of its own properties; look-up walks from the most derived class up.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "vadilanguage/core/Event.h"
#include "vadilanguage/core/Object.h"
#include "vadilanguage/core/Set.h"

namespace VadiLanguage {

class TComponent;
struct TClassInfo;

enum class TTypeKind { Integer, Char, Enumeration, Float, String, Set, Class, Method };

// Storage width and signedness of an ordinal type: an ordinal write keeps as many low bytes as the
// type is wide.
enum class TOrdType { SByte, UByte, SWord, UWord, SLong, ULong };

// A name that a stored form may use in place of an integer value (clBlue, crHandPoint).
struct TIdentMapEntry {
  int32_t Value;
  std::string_view Name;
};

struct TTypeInfo {
  TTypeKind Kind;
  std::string_view Name;
  TOrdType OrdType = TOrdType::SLong;
  // Enumeration: the value names by ordinal. Set: the names of its elements, by bit.
  std::span<const std::string_view> ValueNames = {};
  // Integer: identifiers a stored form may write for some values.
  std::span<const TIdentMapEntry> Idents = {};
  // Class: the class of the object the property holds.
  const TClassInfo* ClassType = nullptr;
};

// Type-erased accessors; the property's kind decides which alternative a property carries.
template <class T>
struct TPropAccess {
  T (*Get)(const TObject&);
  void (*Set)(TObject&, const T&);
};
using TPropAccessor = std::variant<TPropAccess<int64_t>, TPropAccess<double>, TPropAccess<std::string>,
                                   TPropAccess<TObject*>, TPropAccess<TMethod>>;

// What a published property is for, as a language file sees it: what a control says, how it says
// it, or what it does. Declared where the property is registered: its author knows, and a property
// registered without one is taken for state or behaviour, which a careful policy refuses.
enum TPropertyCategory : uint8_t {
  pcText,          // captions, hints, texts, the lines of lists
  pcPresentation,  // sizes, positions, alignment, fonts, direction, shortcuts, colours
  pcBehaviour,     // everything else: state (checked, enabled, visible, values) and behaviour (names,
                   // references to components, events, files)
};

struct TPropInfo {
  std::string_view Name;
  const TTypeInfo* PropType;
  TPropAccessor Access;
  TPropertyCategory Category = pcBehaviour;
};

// A published method that a stored form can bind to an event of the same type.
struct TMethodInfo {
  std::string_view Name;
  const TTypeInfo* EventType;
  TMethod::TCode Code;
};

// A published field of a form: the loader stores the component of that name in it, and the form
// clears it when that component goes.
struct TFieldInfo {
  std::string_view Name;
  const TClassInfo* FieldClass;
  TComponent* (*Get)(const TObject& instance);
  void (*Set)(TObject& instance, TComponent* component);
};

struct TClassInfo {
  using TPropertyTable = std::span<const TPropInfo> (*)();
  using TMethodTable = std::span<const TMethodInfo> (*)();
  using TFieldTable = std::span<const TFieldInfo> (*)();
  using TCreator = TComponent* (*)(TComponent* owner);

  // The tables are functions so that a class's properties may name classes declared after it; they
  // are built on first use.
  TClassInfo(std::string_view name, const TClassInfo* parent, TPropertyTable properties = nullptr,
             TCreator creator = nullptr, TMethodTable methods = nullptr, TFieldTable fields = nullptr);
  TClassInfo(const TClassInfo&) = delete;
  TClassInfo& operator=(const TClassInfo&) = delete;

  std::string_view Name;
  const TClassInfo* Parent;
  TPropertyTable Properties;
  TCreator Create;  // set for classes a stored form may create
  TMethodTable Methods;
  TFieldTable Fields;
  TTypeInfo TypeInfo;  // for properties that hold an object of this class

  bool InheritsFrom(const TClassInfo& ancestor) const;
  // Most derived class first, names compared without regard to ASCII case; null when there is none.
  const TPropInfo* FindProperty(std::string_view name) const;
  const TMethodInfo* FindMethod(std::string_view name) const;
  const TFieldInfo* FindField(std::string_view name) const;
};

// The standard types.
inline constexpr TTypeInfo TypeInfoInteger{.Kind = TTypeKind::Integer, .Name = "Integer"};
inline constexpr TTypeInfo TypeInfoSmallInt{.Kind = TTypeKind::Integer, .Name = "SmallInt", .OrdType = TOrdType::SWord};
inline constexpr TTypeInfo TypeInfoWord{.Kind = TTypeKind::Integer, .Name = "Word", .OrdType = TOrdType::UWord};
inline constexpr TTypeInfo TypeInfoShortInt{.Kind = TTypeKind::Integer, .Name = "ShortInt", .OrdType = TOrdType::SByte};
inline constexpr TTypeInfo TypeInfoByte{.Kind = TTypeKind::Integer, .Name = "Byte", .OrdType = TOrdType::UByte};
inline constexpr TTypeInfo TypeInfoCardinal{.Kind = TTypeKind::Integer, .Name = "Cardinal", .OrdType = TOrdType::ULong};
inline constexpr std::string_view BooleanNames[] = {"False", "True"};
inline constexpr TTypeInfo TypeInfoBoolean{
    .Kind = TTypeKind::Enumeration, .Name = "Boolean", .OrdType = TOrdType::UByte, .ValueNames = BooleanNames};
inline constexpr TTypeInfo TypeInfoChar{.Kind = TTypeKind::Char, .Name = "Char", .OrdType = TOrdType::UByte};
inline constexpr TTypeInfo TypeInfoString{.Kind = TTypeKind::String, .Name = "string"};
inline constexpr TTypeInfo TypeInfoDouble{.Kind = TTypeKind::Float, .Name = "Double"};
inline constexpr TTypeInfo TypeInfoNotifyEvent{.Kind = TTypeKind::Method, .Name = "TNotifyEvent"};

// False for a property that can only be read.
bool IsWritable(const TPropInfo& prop);

// Reading and writing published properties; each raises EPropertyError when the property is of
// another representation than asked for, and a write when the property can only be read.
const TPropInfo* GetPropInfo(const TObject& instance, std::string_view name);
int64_t GetOrdProp(const TObject& instance, const TPropInfo& prop);
// Keeps as many low bytes of value as the property's type is wide.
void SetOrdProp(TObject& instance, const TPropInfo& prop, int64_t value);
std::string GetStrProp(const TObject& instance, const TPropInfo& prop);
void SetStrProp(TObject& instance, const TPropInfo& prop, const std::string& value);
double GetFloatProp(const TObject& instance, const TPropInfo& prop);
void SetFloatProp(TObject& instance, const TPropInfo& prop, double value);
TObject* GetObjectProp(const TObject& instance, const TPropInfo& prop);
void SetObjectProp(TObject& instance, const TPropInfo& prop, TObject* value);
void SetMethodProp(TObject& instance, const TPropInfo& prop, const TMethod& value);

int64_t TruncateOrdinal(int64_t value, TOrdType type);

// "Cannot assign a <source class> to a <destination class>", as EConvertError.
[[noreturn]] void RaiseAssignError(const TObject* source, std::string_view destinationClassName);

namespace detail {

template <class M>
struct TGetterTraits;
template <class C, class R>
struct TGetterTraits<R (C::*)() const> {
  using Class = C;
  using Value = std::remove_cvref_t<R>;
};

template <class M>
struct TSetterTraits;
template <class C, class P>
struct TSetterTraits<void (C::*)(P)> {
  using Class = C;
  using Param = P;
  using Value = std::remove_cvref_t<P>;
};

template <class M>
struct TMethodTraits;
template <class C, class... A>
struct TMethodTraits<void (C::*)(A...)> {
  using Class = C;
  using Event = TEvent<A...>;
};

template <class M>
struct TFieldTraits;
template <class C, class F>
struct TFieldTraits<F* C::*> {
  using Class = C;
  using Target = F;
};

template <class T>
struct IsSet : std::false_type {};
template <class E>
struct IsSet<TSet<E>> : std::true_type {};

template <class T>
concept EventType = requires(const T& event, const TMethod& method) {
  { event.Method() } -> std::same_as<TMethod>;
  { T::FromMethod(method) } -> std::same_as<T>;
};

template <class T>
int64_t ToOrdinal(T value) {
  if constexpr (IsSet<T>::value) return value.Bits();
  else if constexpr (std::is_same_v<T, char>) return static_cast<unsigned char>(value);
  else return static_cast<int64_t>(value);
}

template <class T>
T FromOrdinal(int64_t value) {
  if constexpr (IsSet<T>::value) return T::FromBits(static_cast<uint32_t>(value));
  else if constexpr (std::is_same_v<T, bool>) return value != 0;
  else return static_cast<T>(value);
}

}  // namespace detail

// Builds the table row of a published property from its getter and setter:
//   Property<&TControl::Left, &TControl::SetLeft>("Left", TypeInfoInteger, pcPresentation)
// The C++ type of the getter decides the representation: integers, characters, enumerations and
// sets are ordinals; double is a float; std::string is text; pointers are objects; events are methods.
template <auto Getter, auto Setter>
TPropInfo Property(std::string_view name, const TTypeInfo& type, TPropertyCategory category = pcBehaviour) {
  using Get = detail::TGetterTraits<decltype(Getter)>;
  using Set = detail::TSetterTraits<decltype(Setter)>;
  using C = typename Get::Class;
  using S = typename Set::Class;
  using T = typename Get::Value;
  using P = typename Set::Value;

  if constexpr (std::is_same_v<T, std::string>) {
    return {name, &type, TPropAccess<std::string>{
        [](const TObject& o) -> std::string { return (static_cast<const C&>(o).*Getter)(); },
        [](TObject& o, const std::string& v) { (static_cast<S&>(o).*Setter)(v); }}, category};
  } else if constexpr (std::is_floating_point_v<T>) {
    return {name, &type, TPropAccess<double>{
        [](const TObject& o) -> double { return (static_cast<const C&>(o).*Getter)(); },
        [](TObject& o, const double& v) { (static_cast<S&>(o).*Setter)(static_cast<P>(v)); }}, category};
  } else if constexpr (std::is_pointer_v<T>) {
    return {name, &type, TPropAccess<TObject*>{
        [](const TObject& o) -> TObject* { return (static_cast<const C&>(o).*Getter)(); },
        [](TObject& o, TObject* const& v) {
          using Target = std::remove_cv_t<std::remove_pointer_t<P>>;
          auto* typed = dynamic_cast<P>(v);
          // A setter only ever sees an object of the class it declares.
          if (v != nullptr && typed == nullptr) RaiseAssignError(v, Target::StaticClass().Name);
          (static_cast<S&>(o).*Setter)(typed);
        }}, category};
  } else if constexpr (detail::EventType<T>) {
    return {name, &type, TPropAccess<TMethod>{
        [](const TObject& o) -> TMethod { return (static_cast<const C&>(o).*Getter)().Method(); },
        [](TObject& o, const TMethod& v) { (static_cast<S&>(o).*Setter)(P::FromMethod(v)); }}, category};
  } else {
    return {name, &type, TPropAccess<int64_t>{
        [](const TObject& o) -> int64_t { return detail::ToOrdinal((static_cast<const C&>(o).*Getter)()); },
        [](TObject& o, const int64_t& v) { (static_cast<S&>(o).*Setter)(detail::FromOrdinal<P>(v)); }}, category};
  }
}

// Builds the table row of a published property that can be read but not written, a text or an
// ordinal. No file writes it, so it keeps the default category:
//   ReadOnlyProperty<&TVadiLanguage::LanguageCode>("LanguageCode", TypeInfoString)
template <auto Getter>
TPropInfo ReadOnlyProperty(std::string_view name, const TTypeInfo& type) {
  using Get = detail::TGetterTraits<decltype(Getter)>;
  using C = typename Get::Class;
  using T = typename Get::Value;
  if constexpr (std::is_same_v<T, std::string>) {
    return {name, &type, TPropAccess<std::string>{
        [](const TObject& o) -> std::string { return (static_cast<const C&>(o).*Getter)(); }, nullptr}};
  } else {
    static_assert(std::is_integral_v<T> || std::is_enum_v<T>, "a read-only property is a text or an ordinal");
    return {name, &type, TPropAccess<int64_t>{
        [](const TObject& o) -> int64_t { return detail::ToOrdinal((static_cast<const C&>(o).*Getter)()); },
        nullptr}};
  }
}

// Builds the table row of a published method that events of eventType can be bound to.
//   PublishedMethod<&TfrmMain::btnClickClick>("btnClickClick", TypeInfoNotifyEvent)
template <auto Method>
TMethodInfo PublishedMethod(std::string_view name, const TTypeInfo& eventType) {
  using Traits = detail::TMethodTraits<decltype(Method)>;
  using E = typename Traits::Event;
  return {name, &eventType,
          reinterpret_cast<TMethod::TCode>(&E::template CallMethod<Method, typename Traits::Class>)};
}

// Builds the table row of a published field, a pointer to a component:
//   PublishedField<&TfrmMain::btnClick>("btnClick")
template <auto Field>
TFieldInfo PublishedField(std::string_view name) {
  using Traits = detail::TFieldTraits<decltype(Field)>;
  using C = typename Traits::Class;
  using F = typename Traits::Target;
  return {name, &F::StaticClass(),
          [](const TObject& instance) -> TComponent* { return static_cast<const C&>(instance).*Field; },
          [](TObject& instance, TComponent* component) {
            static_cast<C&>(instance).*Field = dynamic_cast<F*>(component);
          }};
}

}  // namespace VadiLanguage
