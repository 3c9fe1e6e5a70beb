#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "vadilanguage/translator/EntryPath.h"

namespace rad {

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

 private:
  // The component a segment of the last path led to, and where the dot after that segment is.
  struct TStep {
    size_t Dot;
    TComponent* Component;
  };

  // Walks rest, a trimmed tail of path, from the component from; with steps, notes each step.
  static TEntryTarget Walk(TComponent* from, std::string_view path, std::string_view rest,
                           std::vector<TStep>* steps);
  friend TEntryTarget ResolveEntryPath(TComponent& root, std::string_view path);

  TComponent* FRoot;
  std::string_view FLastPath;
  std::vector<TStep> FSteps;
  uint64_t FGeneration = 0;
};

}  // namespace rad
