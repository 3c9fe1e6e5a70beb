#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "vadilanguage/translator/EntryPath.h"

namespace VadiLanguage {

class TComponent;

// Walks the paths of one language file's entries in turn, as ResolveEntryPath does, and keeps the
// components the last path passed through: a path that begins with the same segments, byte for
// byte, goes on from the last of them instead of looking each up again. What it keeps holds only
// while TComponent::Generation() stays as it was; a rename, a new owner or a freed component
// anywhere (a setter may do any of these) makes the next path walk from the root again.
class TEntryPathWalker {
 public:
  explicit TEntryPathWalker(TComponent& root) : FRoot(&root) {}

  // The views point into path. Each path must stay as it is until the next call, which compares
  // with it: the paths of one document's entries do.
  TEntryTarget Resolve(std::string_view path);
  // Starts loading, for a path a few entries further on, the slot its first segment after the
  // segments it shares with the last path will be looked up in. It pays only among many
  // components, whose index the caches do not hold; AmongMany tells when.
  void Prefetch(std::string_view path) const;
  bool AmongMany() const { return FAmongMany; }
  // From how many owned components on a look-up is taken to miss the cache (their index is then
  // larger than a core's own cache).
  static constexpr int ManyComponents = 16384;

 private:
  // The component a segment of the last path led to, and where the dot after that segment is.
  struct TStep {
    size_t Dot;
    TComponent* Component;
  };

  // How many of the last path's steps path shares.
  size_t SharedSteps(std::string_view path) const;
  // Walks rest, a trimmed tail of path, from the component from; with steps, notes each step, and
  // with amongMany, whether the last component was looked up among many.
  static TEntryTarget Walk(TComponent* from, std::string_view path, std::string_view rest,
                           std::vector<TStep>* steps, bool* amongMany);
  friend TEntryTarget ResolveEntryPath(TComponent& root, std::string_view path);

  TComponent* FRoot;
  std::string_view FLastPath;
  std::vector<TStep> FSteps;
  uint64_t FGeneration = 0;
  bool FAmongMany = false;
};

}  // namespace VadiLanguage
