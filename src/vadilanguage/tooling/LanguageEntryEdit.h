#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "vadilanguage/tooling/AtomicFile.h"

namespace VadiLanguage {

// The text of a language file with the value of one key of one section set, everything else kept
// as it was: the key's first entry (the one the translator reads) gets the new value, its key and
// line end as written; a key the file only has as a MissingMark line is translated in that line's
// place; any other key is added after the section's last entry, or at the end of the file under a
// new header when the file lacks the section. The entry counts as reviewed: the review mark among
// the notes above it goes, and record, when given, becomes the record of the designed text it was
// made from (the other notes stay). Lines added end with lineEnd. A value of more than one line
// cannot be an INI value: EConvertError.
std::string SetEntryText(std::string_view text, std::string_view section, std::string_view key, std::string_view value,
                         std::string_view lineEnd, const std::optional<std::string>& record = std::nullopt);

// The value of key in section as the translator reads it; none when the file has no such entry.
std::optional<std::string> EntryTextOf(std::string_view text, std::string_view section, std::string_view key);

// One entry to be written into a language file by someone who read it earlier.
struct TEntryEdit {
  std::string Section;
  std::string Key;
  std::string Value;
  // The entry's value when it was read (none: the file had no entry). When the file on disk says
  // otherwise now, someone else changed this entry meanwhile, and the write is refused; changes of
  // other lines are kept, since the entry is set in the file as it is now.
  std::optional<std::string> ReadValue;
  // The designed text the value was made from, recorded above the entry; none: the record stays.
  std::optional<std::string> Designed = {};
};

// Writes edit into the file at path, holding its lock from the read to the rename and keeping its
// encoding, line ends, comments, order, owner and permissions; the file is replaced at once or not
// at all. Throws EFileError naming the file when it cannot be read or written, or when the entry
// changed on disk since it was read. False when the file already says so (the value, no review
// mark, the record) and nothing was written.
bool SaveEntry(const std::string& path, const TEntryEdit& edit, const TWriteOptions& options = {});

}  // namespace VadiLanguage
