#include "vadilanguage/translator/EntryPathWalker.h"

#include <cstring>

#include "vadilanguage/core/Component.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/translator/EntryPathSegments.h"

namespace VadiLanguage {

namespace {

// How many leading bytes two texts share, found eight bytes at a time.
size_t CommonPrefix(std::string_view a, std::string_view b) {
  const size_t length = std::min(a.size(), b.size());
  size_t i = 0;
  for (; i + 8 <= length; i += 8) {
    uint64_t left;
    uint64_t right;
    std::memcpy(&left, a.data() + i, 8);
    std::memcpy(&right, b.data() + i, 8);
    if (left != right) return i + static_cast<size_t>(__builtin_ctzll(left ^ right)) / 8;
  }
  while (i < length && a[i] == b[i]) ++i;
  return i;
}

}  // namespace

[[gnu::always_inline]] inline size_t TEntryPathWalker::SharedSteps(std::string_view path) const {
  size_t kept = 0;
  if (FGeneration == TComponent::Generation() && !FSteps.empty()) {
    const size_t common = CommonPrefix(path, FLastPath);
    while (kept < FSteps.size() && FSteps[kept].Dot < common) ++kept;
  }
  return kept;
}

TEntryTarget TEntryPathWalker::Resolve(std::string_view path) {
  // The path is walked in place, a trimmed segment at a time, without copying what is left of it.
  std::string_view rest = TrimView(path);
  TComponent* current = FRoot;

  // The same bytes up to and including a dot, in the same tree, lead to the same component.
  const size_t kept = SharedSteps(path);
  if (kept > 0) {
    const size_t dot = FSteps[kept - 1].Dot;
    current = FSteps[kept - 1].Component;
    const size_t end = static_cast<size_t>(rest.data() - path.data()) + rest.size();
    rest = TrimView(path.substr(dot + 1, end - (dot + 1)));
  }
  FSteps.resize(kept);
  FLastPath = path;
  FGeneration = TComponent::Generation();
  return Walk(current, path, rest, &FSteps, &FAmongMany);
}

void TEntryPathWalker::Prefetch(std::string_view path) const {
  const size_t kept = SharedSteps(path);
  if (kept == 0) return;
  const TStep& step = FSteps[kept - 1];
  const std::string_view rest = path.substr(step.Dot + 1);
  const size_t dot = rest.find('.');
  if (dot != std::string_view::npos) step.Component->PrefetchComponent(TrimView(rest.substr(0, dot)));
}

TEntryTarget TEntryPathWalker::Walk(TComponent* from, std::string_view path, std::string_view rest,
                                    std::vector<TStep>* steps, bool* amongMany) {
  // Every walk starts at a component: then the walk's end is null only where a segment named none.
  if (from == nullptr) __builtin_unreachable();
  const TSegmentWalk<TComponent> walk = WalkPathSegments(
      from, rest, [](TComponent* owner, std::string_view segment) { return owner->FindComponent(segment); },
      [&](TComponent* found, const char* dot) {
        if (steps != nullptr) steps->push_back({static_cast<size_t>(dot - path.data()), found});
      });
  if (walk.Node == nullptr) return {nullptr, {}, walk.SearchedIn, walk.Segment};
  if (amongMany != nullptr)
    *amongMany = walk.SearchedIn != nullptr && walk.SearchedIn->ComponentCount() >= ManyComponents;
  return {walk.Node, walk.Segment, nullptr, {}};
}

}  // namespace VadiLanguage
