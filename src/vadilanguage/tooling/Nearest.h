#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace VadiLanguage {

// The candidate closest to name by edit distance, ASCII letter case aside, for a "did you mean";
// empty when none is close enough to be a likely slip (about a third of the name's letters).
std::string_view NearestName(std::string_view name, std::span<const std::string_view> candidates);

// The edit distance (insertions, deletions, substitutions) of two names, ASCII letter case aside;
// any value above limit once it is sure to be above it.
size_t EditDistance(std::string_view a, std::string_view b, size_t limit = SIZE_MAX);

}  // namespace VadiLanguage
