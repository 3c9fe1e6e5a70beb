#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "vadilanguage/core/SysUtils.h"

namespace VadiLanguage {

// A hash index of values by name, names compared like SameText. The name is not stored: KeyOf
// gives it from the value. Open addressing in one array of small slots, so that a look-up among
// many names costs about one cache miss, and a value that is found is often the only other memory
// touched.
template <class T, class KeyOf>
class TNameIndex {
 public:
  explicit TNameIndex(KeyOf keyOf = KeyOf()) : FKeyOf(keyOf) {}

  // The hash a name is filed under; never 0, which marks a free slot.
  static uint32_t HashOf(std::string_view name) {
    // The low bits pick the slot, so mix the high bits of the hash into them.
    uint64_t hash = TTextHash()(name);
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDu;
    hash ^= hash >> 33;
    return static_cast<uint32_t>(hash) | 1u;
  }

  // Empties the index and makes room for count names, in the memory it has when that is the size
  // it needs: an index filled anew with about as many names allocates nothing.
  void Clear(size_t count) {
    FSlots.assign(Capacity(count * 2), TSlot{});
    FCount = 0;
  }
  void SetKeyOf(KeyOf keyOf) { FKeyOf = keyOf; }

  // The value of that name, or null.
  const T* Find(std::string_view name) const {
    if (FSlots.empty()) return nullptr;
    const uint32_t hash = HashOf(name);
    for (size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      const TSlot& slot = FSlots[i];
      if (slot.Hash == 0) return nullptr;
      if (slot.Hash == hash && SameText(FKeyOf(slot.Value), name)) return &slot.Value;
    }
  }

  // Adds value unless a value of the same name is there; returns the one kept.
  const T& Insert(const T& value) { return Insert(value, HashOf(FKeyOf(value))); }

  // The same, for a value whose name's hash is known.
  const T& Insert(const T& value, uint32_t hash) {
    if ((FCount + 1) * 2 > FSlots.size()) Rehash(Capacity((FCount + 1) * 2));
    const std::string_view name = FKeyOf(value);
    for (size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      TSlot& slot = FSlots[i];
      if (slot.Hash == 0) {
        slot = {hash, value};
        ++FCount;
        return slot.Value;
      }
      if (slot.Hash == hash && SameText(FKeyOf(slot.Value), name)) return slot.Value;
    }
  }

  // Starts loading the slot a name of that hash goes to, so that inserting it soon after finds it
  // in the cache: a caller that knows its names in advance hides the misses behind other work.
  void Prefetch(uint32_t hash) const {
    if (!FSlots.empty()) __builtin_prefetch(&FSlots[hash & Mask()], 1);
  }

  // Removes exactly this value, if it is indexed under its current name.
  void Erase(const T& value) {
    if (FSlots.empty()) return;
    const uint32_t hash = HashOf(FKeyOf(value));
    size_t i = hash & Mask();
    for (;; i = (i + 1) & Mask()) {
      if (FSlots[i].Hash == 0) return;
      if (FSlots[i].Value == value) break;
    }
    // Shift the following slots of the probe run back, so that no look-up stops early.
    for (size_t next = (i + 1) & Mask(); FSlots[next].Hash != 0; next = (next + 1) & Mask()) {
      const size_t home = FSlots[next].Hash & Mask();
      const bool movable = i <= next ? (home <= i || home > next) : (home <= i && home > next);
      if (movable) {
        FSlots[i] = FSlots[next];
        i = next;
      }
    }
    FSlots[i].Hash = 0;
    --FCount;
  }

  size_t Count() const { return FCount; }

 private:
  struct TSlot {
    uint32_t Hash = 0;  // 0: free
    T Value{};
  };

  static size_t Capacity(size_t atLeast) {
    size_t capacity = 8;
    while (capacity < atLeast) capacity *= 2;
    return capacity;
  }
  size_t Mask() const { return FSlots.size() - 1; }

  void Rehash(size_t capacity) {
    std::vector<TSlot> old(capacity);
    old.swap(FSlots);
    for (const TSlot& slot : old) {
      if (slot.Hash == 0) continue;
      for (size_t i = slot.Hash & Mask();; i = (i + 1) & Mask()) {
        if (FSlots[i].Hash == 0) {
          FSlots[i] = slot;
          break;
        }
      }
    }
  }

  KeyOf FKeyOf;
  std::vector<TSlot> FSlots;
  size_t FCount = 0;
};

}  // namespace VadiLanguage
