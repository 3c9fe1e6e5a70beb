#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/translator/ApplyState.h"
#include "vadilanguage/translator/EntryPolicy.h"
#include "vadilanguage/translator/EntryValue.h"
#include "vadilanguage/translator/LanguageFileWords.h"

namespace VadiLanguage {

// How every translator applies a language file, whatever it writes into: TVadiLanguage into the
// published properties of the application's components, WidgetTranslator into the Q_PROPERTYs of
// Qt objects. The steps, their order, the events and what a handler may change are the same for
// both; what differs is the target, the front end's view of its object tree, its properties and
// its events, handed in as WalkPathSegments is handed its find. A target provides:
//
//   Gone()                     true once a handler destroyed the translator: nothing more is done,
//                              nor is anything of the translator touched
//   ResourceFile()             the file an empty name means
//   Document(fileName)         the parsed file, from the translator's TLanguageTexts
//   BeforeTranslation(), AfterTranslation()   the events around a file
//   BeginFile()                called once the file is read, before anything is written
//   SetReadingDirection(d)     lays the windows out in direction d
//   BeginEntries()             an object held while the entries are written
//   Resolve(path)              a TResolved: where the path leads; Reached(resolved) when somewhere
//   LookAhead(entries, entry)  hears of each entry before it is resolved
//   Value(bytes)               the entry's text as the events take it: the bytes, or a copy
//   FindProperty(resolved)     the property the path names; Exists(property) when there is one
//   Passes(property, bytes)    true when the translator's policy lets the value through without
//                              a look at the object (nearly always): told inline, for nothing
//   Refusal(resolved, property, bytes)          why the policy refuses the value (a TEntryRefusal),
//                                                or nothing; nothing for a property that is not
//                                                there or cannot be written
//   Refuse(source, resolved, refusal)            reports a refused entry; it is not written
//   Announces()                whether a handler listens to the event of each value
//   ReadText(resolved, property)                 the property's present value as text, for the event
//   Translate(resolved, property, old, value)    the event; the handler may change value
//   StillThere(resolved)       false when the event destroyed the translator or the object
//   Writable(resolved, property)
//   Convert(resolved, property, value)           the value for the property; raises what a value
//                                                the property cannot take raises
//   Write(resolved, property, converted)         keeps the designed value, when designed values
//                                                are restored, and writes
//
// and, for the designed values written back (RestoresDesigned() when there are any to write back),
// each told apart by a TKeptKey, a pair:
//   KeyOf(resolved, property), KeptValues() in the order they were kept, IsKept(kept),
//   KeptKey(kept), DesignedText(kept), KeptText(kept) (the present value as text),
//   TranslateKept(kept, old, text), WriteKeptText(kept, text), RestoreKept(kept).

// Where an entry comes from, for what is said of it: the file and the line (none for an entry a
// program applies itself), and the entry's key.
struct TEntrySource {
  std::string_view File;
  uint32_t Line = 0;
  std::string_view Key;

  // "german.lng:12: ", or nothing without a file.
  std::string Place() const {
    return File.empty() ? std::string() : std::string(File) + (Line > 0 ? ":" + std::to_string(Line) : "") + ": ";
  }
};

// Writes the entry's value, the bytes of a file's entry, into what resolved reached: '~' becomes a
// tab, a value the translator's policy refuses is reported and skipped, the event may change the
// value, and the property's type decides how it is written. An entry that reached nothing, or whose
// value is empty, changes nothing. source() gives the entry's TEntrySource, asked for only to
// report a refusal.
template <class TTarget, class TResolved, class TSource>
[[gnu::always_inline]] inline void ApplyEntryValue(TTarget& target, const TResolved& resolved, std::string& bytes, TSource&& source) {
  if (!target.Reached(resolved) || bytes.empty()) return;
  TildesToTabs(bytes);
  const auto property = target.FindProperty(resolved);
  // The file's own value is judged, before a handler sees it: what the program's handler makes of
  // it is the program's.
  if (!target.Passes(property, bytes)) {
    if (const std::optional<TEntryRefusal> refusal = target.Refusal(resolved, property, bytes)) {
      target.Refuse(source(), resolved, *refusal);
      return;
    }
  }
  auto&& value = target.Value(bytes);
  if (target.Announces()) {
    target.Translate(resolved, property, target.ReadText(resolved, property), value);
    if (!target.StillThere(resolved)) return;
  }
  // A property that can only be read is as good as none: a language file cannot change it.
  if (!target.Writable(resolved, property)) return;
  target.Write(resolved, property, target.Convert(resolved, property, value));
}

// Writes back the designed value of every property an earlier file changed and document does not
// name, each announced as a file's value is. A value the handler changes is written as a file's
// would be, and the designed one is kept for later.
template <class TTarget>
void WriteBackUnnamed(TTarget& target, const TIniDocument& document) {
  using TKey = typename TTarget::TKeptKey;
  struct TKeyHash {
    size_t operator()(const TKey& key) const {
      return std::hash<decltype(key.first)>()(key.first) * 31 + std::hash<decltype(key.second)>()(key.second);
    }
  };
  std::unordered_set<TKey, TKeyHash> named;
  if (const TIniDocument::TSection* section = document.FindSection(TLanguageFileWords::TranslationsSection)) {
    TIniDocument::VisitValues(*section, [&](std::string_view key, std::string_view, const auto&) {
      const auto resolved = target.Resolve(key);
      if (!target.Reached(resolved)) return;
      const auto property = target.FindProperty(resolved);
      if (target.Exists(property)) named.insert(target.KeyOf(resolved, property));
    });
  }
  for (const auto& kept : target.KeptValues()) {
    // A write-back before this one, or its event, may have freed the object.
    if (!target.IsKept(kept) || named.contains(target.KeptKey(kept))) continue;
    if (target.Announces()) {
      const auto designed = target.DesignedText(kept);
      auto text = designed;
      target.TranslateKept(kept, target.KeptText(kept), text);
      if (target.Gone()) return;
      if (!target.IsKept(kept)) continue;
      if (text != designed) {
        target.WriteKeptText(kept, text);
        if (target.Gone()) return;
        continue;
      }
    }
    target.RestoreKept(kept);
    if (target.Gone()) return;
  }
}

// Applies the "Translations" of file, in the order the reader lists them.
template <class TTarget>
void ApplyEntries(TTarget& target, std::string_view file, const TIniDocument::TSection& section) {
  [[maybe_unused]] const auto held = target.BeginEntries();
  std::string value;  // one buffer for every entry's value
  TIniDocument::VisitValues(section, [&](std::string_view key, std::string_view text, const TIniDocument::TEntry& entry) {
    if (target.Gone()) return;
    target.LookAhead(section.Entries, entry);
    value.assign(text);
    ApplyEntryValue(target, target.Resolve(key), value, [&] { return TEntrySource{file, entry.Line, key}; });
  });
}

// Applies the file named fileName, or the target's resource file when the name is empty: the
// event before, the reading direction, the designed values back, the entries, the event after. A
// failing entry stops the file: the entries before it stay applied, the event after is not raised,
// and the error passes on.
template <class TTarget>
void ApplyFile(TTarget& target, TApplyState& state, const std::string& fileName) {
  // A file that sets the resource file of a translator whose automatic translation is on applies
  // that file from inside itself; two files that name each other would do so until the stack runs
  // out.
  state.Enter(fileName.empty() ? target.ResourceFile() : fileName);
  // Counts the file out, also when it fails, unless the translator went with its state.
  struct TLevel {
    TTarget& Target;
    TApplyState& State;
    ~TLevel() {
      if (!Target.Gone()) State.Leave();
    }
  } const level{target, state};

  target.BeforeTranslation();
  if (target.Gone()) return;
  // Only now: the event may have changed the resource file.
  const std::string file = fileName.empty() ? target.ResourceFile() : fileName;
  state.Applying(file);
  // Held here: an entry that applies another file replaces the translator's document meanwhile.
  const std::shared_ptr<const TIniDocument> document = target.Document(file);
  target.BeginFile();
  if (const std::optional<TReadingDirection> direction = state.DirectionToSet(*document)) {
    target.SetReadingDirection(*direction);
    if (target.Gone()) return;
    state.DirectionSet(*direction);
  }
  if (target.RestoresDesigned()) {
    WriteBackUnnamed(target, *document);
    if (target.Gone()) return;
  }
  if (const TIniDocument::TSection* section = document->FindSection(TLanguageFileWords::TranslationsSection)) {
    ApplyEntries(target, file, *section);
    if (target.Gone()) return;
  }
  target.AfterTranslation();
}

}  // namespace VadiLanguage
