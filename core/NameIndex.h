#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/SysUtils.h"

namespace rad {

// A hash index of values by name, names compared like SameText. The name is not stored: KeyOf
// gives it from the value. Open addressing in one array, so that a look-up among many names costs
// about one cache miss, and a value that is found is often the only other memory touched.
template <class T, class KeyOf>
class TNameIndex {
 public:
  explicit TNameIndex(KeyOf keyOf = KeyOf()) : FKeyOf(keyOf) {}

  // Makes room for count names without growing.
  void Reserve(size_t count) {
    if (count * 2 > FSlots.size()) Rehash(Capacity(count * 2));
  }

  // The value of that name, or null.
  const T* Find(std::string_view name) const {
    if (FSlots.empty()) return nullptr;
    const uint32_t hash = HashOf(name);
    for (size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      const TSlot& slot = FSlots[i];
      if (!slot.Used) return nullptr;
      if (slot.Hash == hash && SameText(FKeyOf(slot.Value), name)) return &slot.Value;
    }
  }

  // Adds value unless a value of the same name is there; returns the one kept.
  const T& Insert(const T& value) {
    if ((FCount + 1) * 2 > FSlots.size()) Rehash(Capacity((FCount + 1) * 2));
    const std::string_view name = FKeyOf(value);
    const uint32_t hash = HashOf(name);
    for (size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      TSlot& slot = FSlots[i];
      if (!slot.Used) {
        slot = {hash, true, value};
        ++FCount;
        return slot.Value;
      }
      if (slot.Hash == hash && SameText(FKeyOf(slot.Value), name)) return slot.Value;
    }
  }

  // Removes exactly this value, if it is indexed under its current name.
  void Erase(const T& value) {
    if (FSlots.empty()) return;
    const uint32_t hash = HashOf(FKeyOf(value));
    size_t i = hash & Mask();
    for (;; i = (i + 1) & Mask()) {
      if (!FSlots[i].Used) return;
      if (FSlots[i].Value == value) break;
    }
    // Shift the following slots of the probe run back, so that no look-up stops early.
    for (size_t next = (i + 1) & Mask(); FSlots[next].Used; next = (next + 1) & Mask()) {
      const size_t home = FSlots[next].Hash & Mask();
      const bool movable = i <= next ? (home <= i || home > next) : (home <= i && home > next);
      if (movable) {
        FSlots[i] = FSlots[next];
        i = next;
      }
    }
    FSlots[i].Used = false;
    --FCount;
  }

  size_t Count() const { return FCount; }

 private:
  struct TSlot {
    uint32_t Hash = 0;
    bool Used = false;
    T Value{};
  };

  // The low bits pick the slot, so mix the high bits of the hash into them.
  static uint32_t HashOf(std::string_view name) {
    uint64_t hash = TTextHash()(name);
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDu;
    hash ^= hash >> 33;
    return static_cast<uint32_t>(hash);
  }
  static size_t Capacity(size_t atLeast) {
    size_t capacity = 8;
    while (capacity < atLeast) capacity *= 2;
    return capacity;
  }
  size_t Mask() const { return FSlots.size() - 1; }

  void Rehash(size_t capacity) {
    std::vector<TSlot> old(capacity);
    old.swap(FSlots);
    FCount = 0;
    for (const TSlot& slot : old) {
      if (!slot.Used) continue;
      for (size_t i = slot.Hash & Mask();; i = (i + 1) & Mask()) {
        if (!FSlots[i].Used) {
          FSlots[i] = slot;
          ++FCount;
          break;
        }
      }
    }
  }

  KeyOf FKeyOf;
  std::vector<TSlot> FSlots;
  size_t FCount = 0;
};

}  // namespace rad
