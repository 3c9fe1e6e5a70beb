#include "vadilanguage/tooling/Nearest.h"

#include <algorithm>
#include <vector>


namespace VadiLanguage {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

size_t EditDistance(std::string_view a, std::string_view b, size_t limit) {
  // One row of the table, kept for the next call: names are compared by the thousand.
  thread_local std::vector<size_t> row;
  row.resize(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    size_t smallest = row[0];
    const char left = Lower(a[i - 1]);
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      const size_t cost = diagonal + (left == Lower(b[j - 1]) ? 0 : 1);
      row[j] = std::min(cost, std::min(above, row[j - 1]) + 1);
      diagonal = above;
      smallest = std::min(smallest, row[j]);
    }
    // A row never gets smaller further down.
    if (smallest > limit) return smallest;
  }
  return row[b.size()];
}

std::string_view NearestName(std::string_view name, std::span<const std::string_view> candidates) {
  // Names far longer than any identifier are no slips of a hand.
  constexpr size_t longest = 200;
  if (name.empty() || name.size() > longest) return {};
  const size_t allowed = std::max<size_t>(1, name.size() / 3);
  std::string_view best;
  size_t bestDistance = allowed + 1;
  for (std::string_view candidate : candidates) {
    if (candidate.size() > name.size() + allowed || candidate.size() + allowed < name.size()) continue;
    const size_t distance = EditDistance(name, candidate, bestDistance - 1);
    if (distance < bestDistance) best = candidate, bestDistance = distance;
  }
  return best;
}

}  // namespace VadiLanguage
