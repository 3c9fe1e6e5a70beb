/*
 * Decides which new key, if any, the translation of each gone key moves to. The new keys are
 * indexed first, then each gone key looks up its candidates and claims a target only when exactly
 * one is left. Since two gone keys may claim the same target, a second pass withdraws such moves
 * once all claims are counted. The result has one entry for each gone key, at the same index.
 */
#include "vadilanguage/tooling/Renames.h"

#include <algorithm>
#include <unordered_map>

#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/tooling/Nearest.h"
#include "vadilanguage/tooling/TextSections.h"

namespace VadiLanguage {

namespace {

std::string_view FormOf(std::string_view key) { return key.substr(0, key.find('.')); }

// A key without a dot has no property; SameFormAndProperty then says no, and FindRenames keeps
// such a key out of byPlace.
std::string_view PropertyOf(std::string_view key) {
  const size_t dot = key.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : key.substr(dot + 1);
}

bool SameFormAndProperty(std::string_view a, std::string_view b) {
  return !PropertyOf(a).empty() && SameText(FormOf(a), FormOf(b)) && SameText(PropertyOf(a), PropertyOf(b));
}

bool Near(std::string_view a, std::string_view b) {
  // The division rounds down, so texts shorter than four bytes have a limit of 0 and are not near
  // anything. "Save" and "Safe" have a limit of 1 and a distance of 1: near. Passing the limit on
  // lets EditDistance stop early.
  const size_t limit = std::max(a.size(), b.size()) / 4;
  return limit > 0 && EditDistance(a, b, limit) <= limit;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string KeyList(std::span<const TRenameKey> added, const std::vector<size_t>& candidates) {
  std::string list;
  for (const size_t index : candidates) list += (list.empty() ? "" : ", ") + std::string(added[index].Key);
  return list;
}

}  // namespace

std::vector<TRename> FindRenames(std::span<const TRenameKey> gone, std::span<const TRenameKey> added, bool custom) {
  std::vector<TRename> renames(gone.size());
  if (gone.empty() || added.empty()) return renames;
  // The new keys by designed text, and by form and property for the near texts.
  std::unordered_multimap<std::string_view, size_t> byText;
  // The place is form and property in lower case, so that a lookup ignores ASCII letter case as
  // SameText does.
  std::unordered_multimap<std::string, size_t> byPlace;
  for (size_t i = 0; i < added.size(); ++i) {
    if (!PluralIdent(added[i].Key).empty()) continue;
    byText.emplace(added[i].Designed, i);
    if (!custom && !PropertyOf(added[i].Key).empty())
      byPlace.emplace(AsciiLowerCase(FormOf(added[i].Key)) + "." + AsciiLowerCase(PropertyOf(added[i].Key)), i);
  }
  std::vector<size_t> claims(added.size(), 0);
  for (size_t g = 0; g < gone.size(); ++g) {
    const TRenameKey& from = gone[g];
    // Without a designed text there is nothing to compare, and an empty one would match each new
    // key that has none either.
    if (!PluralIdent(from.Key).empty() || from.Designed.empty()) continue;
    std::vector<size_t> same, elsewhere;
    const auto [first, last] = byText.equal_range(from.Designed);
    for (auto each = first; each != last; ++each)
      (!custom && SameFormAndProperty(from.Key, added[each->second].Key) ? same : elsewhere).push_back(each->second);
    TRename& rename = renames[g];
    // One match in the same place wins even if the text also occurs elsewhere; those other keys
    // are not looked at.
    if (same.size() == 1) {
      rename = {TRename::TKind::Same, same.front(), "the same designed text for the same property of the same form"};
    } else if (same.size() > 1) {
      rename.Reason = "not moved: " + std::to_string(same.size()) + " new keys of the same form and property have its "
                      "designed text " + Quoted(from.Designed) + " (" + KeyList(added, same) + ")";
    } else {
      std::vector<size_t> near;
      if (!custom && !PropertyOf(from.Key).empty()) {
        const auto [begin, end] =
            byPlace.equal_range(AsciiLowerCase(FormOf(from.Key)) + "." + AsciiLowerCase(PropertyOf(from.Key)));
        for (auto each = begin; each != end; ++each)
          if (added[each->second].Designed != from.Designed && Near(from.Designed, added[each->second].Designed))
            near.push_back(each->second);
      }
      // Equal texts elsewhere and near texts in place weigh the same: one of each makes two
      // candidates, and nothing moves.
      std::vector<size_t> candidates = elsewhere;
      candidates.insert(candidates.end(), near.begin(), near.end());
      if (candidates.size() == 1) {
        rename = {TRename::TKind::Review, candidates.front(),
                  !elsewhere.empty() ? (custom ? "the same designed text under another identifier"
                                               : "the same designed text under another property or form")
                                     : "a near designed text (" + Quoted(from.Designed) + " before, " +
                                           Quoted(added[candidates.front()].Designed) + " now) for the same property"};
      } else if (candidates.size() > 1) {
        rename.Reason = "not moved: " + std::to_string(candidates.size()) + " new keys have its designed text " +
                        Quoted(from.Designed) + " or one near it (" + KeyList(added, candidates) + ")";
      }
    }
    // Only real moves are counted: Target is 0 without one too, and would add a false claim to the
    // first new key.
    if (rename.Kind != TRename::TKind::None) ++claims[rename.Target];
  }
  // Claims are not lowered here, so all rivals lose their move, whether Same or Review. If two
  // gone keys with the text "Open" both claim one new key, its count is 2 and both stay.
  for (size_t g = 0; g < gone.size(); ++g) {
    TRename& rename = renames[g];
    if (rename.Kind == TRename::TKind::None || claims[rename.Target] == 1) continue;
    // The new value is built in full before it is assigned, so the message still reads the old
    // Target.
    rename = {TRename::TKind::None, 0,
              "not moved: " + std::to_string(claims[rename.Target]) + " keys that are gone could go to " +
                  std::string(added[rename.Target].Key)};
  }
  return renames;
}

}  // namespace VadiLanguage
