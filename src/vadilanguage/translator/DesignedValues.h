#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

class TComponent;
class TObject;
struct TPropInfo;

// The values that properties had before a translator first wrote them, kept so that they can be
// written back exactly: a text, an ordinal, a floating-point number, a reference to a component, or
// the lines of a list.
class TDesignedValues {
 public:
  using TValue = std::variant<std::string, int64_t, double, TComponent*, std::vector<std::string>>;
  struct TKept {
    TComponent* Component;
    const TPropInfo* Prop;
    TValue Value;
    uint64_t Order;  // when it was kept, so that values are written back in that order
  };

  // Keeps the present value of the property, unless one is kept for it already; false when nothing
  // new was kept. A component it keeps a value of or refers to must tell Forget when it goes.
  bool Keep(TComponent& component, const TPropInfo& prop);
  bool Contains(const TComponent* component, const TPropInfo* prop) const;
  // The value kept for the property; null when none is.
  const TKept* Find(const TComponent* component, const TPropInfo* prop) const;
  // Forgets every value of the component and every value that refers to it.
  void Forget(const TComponent* component);
  void Erase(const TComponent* component, const TPropInfo* prop);
  bool Empty() const { return FKept.empty(); }
  // In the order they were kept.
  std::vector<TKept> Values() const;

  // Writes a kept value back into its property.
  static void WriteBack(const TKept& kept);
  // The kept value as text, for events: as ValueText gives it, and lines joined by separator.
  static std::string Text(const TKept& kept, const std::string& separator);
  // The text a text or a list of lines was designed with: the value kept for it, else the one it
  // has now (which no translation has touched, or one that a translation wrote while nothing was
  // kept); empty for a property of another kind.
  std::string DesignedText(const TComponent& component, const TPropInfo& prop, const std::string& separator) const;

 private:
  struct TKeyHash {
    size_t operator()(const std::pair<const TComponent*, const TPropInfo*>& key) const;
  };
  std::unordered_map<std::pair<const TComponent*, const TPropInfo*>, TKept, TKeyHash> FKept;
  uint64_t FNextOrder = 0;
};

}  // namespace VadiLanguage
