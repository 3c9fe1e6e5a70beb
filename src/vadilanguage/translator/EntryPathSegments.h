#pragma once

#include <string_view>

#include "vadilanguage/core/SysUtils.h"

namespace VadiLanguage {

// Where a walk over the segments of an entry's path ended.
template <class TNode>
struct TSegmentWalk {
  // The node the segments before the last led to; null when a segment names nothing.
  TNode* Node = nullptr;
  // The node the last segment looked up was looked for in: Node's parent, or where a segment
  // named nothing (null when the path has a single segment).
  TNode* SearchedIn = nullptr;
  // The last segment, trimmed, when the walk reached a node; else the segment that named nothing.
  std::string_view Segment;
};

// The one walk over a path for every kind of object tree a language file is applied to: rest, a
// trimmed path, is cut at its dots; each segment but the last, trimmed, is handed to find(node,
// segment), which gives the node it names below node or null; the last segment names a property.
// step(found, dot) hears of each node found, with where the dot after its segment lies in rest's
// text. The rules of the segments themselves (trimmed, compared without regard to ASCII letter
// case, an empty one naming nothing) are find's, which compares names by SameText.
template <class TNode, class TFind, class TStep>
[[gnu::always_inline]] inline TSegmentWalk<TNode> WalkPathSegments(TNode* from, std::string_view rest, TFind&& find,
                                                                  TStep&& step) {
  TNode* current = from;
  TNode* parent = nullptr;
  for (size_t dot = rest.find('.'); dot != std::string_view::npos; dot = rest.find('.')) {
    const std::string_view segment = TrimView(rest.substr(0, dot));
    TNode* found = find(current, segment);
    if (found == nullptr) return {nullptr, current, segment};
    parent = current;
    current = found;
    step(found, rest.data() + dot);
    rest = TrimView(rest.substr(dot + 1));
  }
  return {current, parent, rest};
}

}  // namespace VadiLanguage
