#pragma once

#include <cstdint>
#include <initializer_list>

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

// A set of the values of an enumeration with at most 32 values, kept as a bit mask.
template <class E>
class TSet {
 public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> values) {
    for (E value : values) Include(value);
  }
  static constexpr TSet FromBits(uint32_t bits) {
    TSet set;
    set.FBits = bits;
    return set;
  }

  constexpr bool Contains(E value) const { return (FBits & Bit(value)) != 0; }
  constexpr TSet& Include(E value) {
    FBits |= Bit(value);
    return *this;
  }
  constexpr TSet& Exclude(E value) {
    FBits &= ~Bit(value);
    return *this;
  }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr uint32_t Bits() const { return FBits; }
  friend constexpr bool operator==(TSet, TSet) = default;

 private:
  static constexpr uint32_t Bit(E value) { return uint32_t{1} << static_cast<unsigned>(value); }
  uint32_t FBits = 0;
};

}  // namespace VadiLanguage
