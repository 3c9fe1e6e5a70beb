// Arbitrary bytes as an INI file. Every input goes through DecodeText straight into TIniDocument;
// one in four also goes through a real file into TIniFile. What they read is held against a plain
// reader of the same rules written here, and against what must hold of any reading.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "vadilanguage/tooling/TemporaryFolder.h"
#include "vadilanguage/core/FileText.h"
#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/core/IniFile.h"
#include "vadilanguage/core/Strings.h"

namespace {

using namespace VadiLanguage;
using namespace VadiLanguage::fuzz;

// The cast matters where char is signed: bytes from 0x80 up would be negative, count as blank, and
// Strip would eat UTF-8 letters at the ends of a text. NUL, tab and the other control characters
// do count.
bool IsBlankByte(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view Strip(std::string_view text) {
  while (!text.empty() && IsBlankByte(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankByte(text.back())) text.remove_suffix(1);
  return text;
}

// The empty test comes first because front() and back() need at least one character; an empty
// value therefore passes as trimmed.
bool HasOuterBlank(std::string_view text) {
  return !text.empty() && (IsBlankByte(text.front()) || IsBlankByte(text.back()));
}



std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = FoldAscii(c);
  return lower;
}


// Takes off one pair of equal quotes and nothing more: "a" in double quotes gives a, while a text
// with differing ends stays whole. The size test keeps a lone quote from serving as both ends.
// Blanks inside the quotes survive, since trimming came earlier.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// Both views point into the text given to PlainRead, so that string must outlive the TPlainFile
// and stay unchanged.
struct TPlainEntry {
  std::string_view Key;
  std::string_view Value;
};
struct TPlainSection {
  std::string_view Name;
  std::vector<TPlainEntry> Entries;
};
// The map holds indexes, not pointers, because Sections moves its elements as it grows. Each name
// in the map has exactly one section.
struct TPlainFile {
  std::vector<TPlainSection> Sections;
  std::map<std::string, size_t> SectionOfName;  // by the name in lower case

  const TPlainSection* Find(std::string_view name) const {
    const auto found = SectionOfName.find(LowerAscii(name));
    return found == SectionOfName.end() ? nullptr : &Sections[found->second];
  }
};

// The reading rules of TIniDocument, plainly.
TPlainFile PlainRead(std::string_view text) {
  TPlainFile file;
  std::optional<size_t> current;
  size_t start = 0;
  while (start < text.size()) {
    // CR, LF and CRLF each end a line. In "a\r\nb" end is 1, start becomes 2 and then 3, so the
    // pair counts once. A last line without a break ends at text.size(), which puts start beyond
    // the text and stops the loop.
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Strip(text.substr(start, end - start));
    start = end + 1;
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++start;

    if (line.empty() || line.front() == ';') continue;
    // A '[' without a ']' is no header and falls through to the entry rules, so "[a=b" is the key
    // "[a". With a ']' it is a header even if a '=' follows: "[a]=b" opens section a.
    if (line.front() == '[' && line.find(']') != std::string_view::npos) {
      // The last ']' closes the name and what follows it is ignored: "[a]b] x" names "a]b". The
      // line starts with '[', so rfind gives at least 1 and the length cannot wrap; "[]" gives the
      // empty name, which is a section like the others.
      const std::string_view name = Strip(line.substr(1, line.rfind(']') - 1));
      // emplace leaves a known name alone, so a repeated header in another letter case reopens the
      // first section, keeps its spelling and appends to its entries. For a new name the size
      // taken before push_back is the index it will get.
      const auto [found, added] = file.SectionOfName.emplace(LowerAscii(name), file.Sections.size());
      if (added) file.Sections.push_back({name, {}});
      current = found->second;
      continue;
    }
    const size_t equals = line.find('=');
    // Entries ahead of the first header belong to no section and are dropped, as are lines without
    // '='.
    if (!current || equals == std::string_view::npos) continue;
    // The first '=' divides the line: "a=b=c" is key a with value "b=c", and no key can hold a
    // '='. A line such as "=x" has an empty key and is dropped.
    const std::string_view key = Strip(line.substr(0, equals));
    if (!key.empty()) file.Sections[*current].Entries.push_back({key, Strip(line.substr(equals + 1))});
  }
  return file;
}

// For every entry of a section, the index of the section's first entry of that key.
std::vector<size_t> FirstOfKeys(const TPlainSection& section) {
  // emplace hands back the index already stored when the key is known, in whatever letter case:
  // keys A, b, a give 0, 1, 0.
  std::map<std::string, size_t> firstOfName;
  std::vector<size_t> firsts;
  for (size_t i = 0; i < section.Entries.size(); ++i)
    firsts.push_back(firstOfName.emplace(LowerAscii(section.Entries[i].Key), i).first->second);
  return firsts;
}

std::string Where(std::string_view section, std::string_view key) {
  return "section " + Quoted(section) + ", key " + Quoted(key);
}

// Code points of well-formed UTF-8 (shortest forms, no surrogates, nothing beyond U+10FFFF).
std::optional<std::vector<uint32_t>> CodePoints(std::string_view text) {
  std::vector<uint32_t> codes;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The leading bits give the sequence length; 0 marks a continuation byte or a lead byte of no
    // valid form.
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return std::nullopt;
    // The shift leaves just the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3
    // and 4. E2 82 AC starts with 2, becomes 0x82 and then 0x20AC.
    uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next >> 6) != 0x2) return std::nullopt;
      code = code << 6 | (next & 0x3F);
    }
    // Indexed by length. A code below its length's minimum was written too long: C0 80 decodes to
    // 0, less than 0x80, and is refused.
    const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    codes.push_back(code);
    i += length;
  }
  return codes;
}

std::string Utf16(const std::vector<uint32_t>& codes, bool bigEndian) {
  std::string bytes;
  auto unit = [&](uint32_t value) {
    const char high = static_cast<char>(value >> 8);
    const char low = static_cast<char>(value & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  };
  for (const uint32_t code : codes) {
    if (code < 0x10000) {
      unit(code);
    } else {
      // Beyond U+FFFF a code becomes two surrogates of ten bits each: 0x1F600 less 0x10000 is
      // 0xF600, which gives D83D and DE00. Codes must not exceed 0x10FFFF, which CodePoints
      // ensures.
      unit(0xD800 + ((code - 0x10000) >> 10));
      unit(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
  }
  return bytes;
}

void CheckDecoded(std::string_view bytes, const std::string& text) {
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    Require(text == bytes.substr(3), "DecodeText did not just drop the UTF-8 byte-order mark");
    return;
  }
  const bool little = bytes.starts_with("\xFF\xFE");
  if (!little && !bytes.starts_with("\xFE\xFF")) {
    Require(text == bytes, "DecodeText changed text without a byte-order mark");
    return;
  }
  // UTF-16 is checked by encoding the result again and comparing it with the input after its mark.
  // An odd last byte can never match that way, so it needs a U+FFFD in the text. Using codes
  // afterwards relies on Fail not returning.
  const std::optional<std::vector<uint32_t>> codes = CodePoints(text);
  if (!codes) Fail("DecodeText made UTF-16 into malformed UTF-8: " + Quoted(text));
  // Only what became U+FFFD may fail to come back.
  if (Utf16(*codes, !little) != bytes.substr(2) && text.find("\xEF\xBF\xBD") == std::string::npos)
    Fail("DecodeText lost UTF-16 text: " + Quoted(bytes) + " became " + Quoted(text));
}

void CheckDocument(const TIniDocument& document, const TPlainFile& plain, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const TPlainSection* expected = plain.Find(name);
    const TIniDocument::TSection* section = document.FindSection(name);
    // Presence must agree in both directions; after this check, section and expected are either
    // both null or both set.
    if ((section == nullptr) != (expected == nullptr))
      Fail("FindSection(" + Quoted(name) + ") " + (section ? "found a section the rules do not open" : "found nothing"));
    if (section == nullptr) continue;
    const std::vector<size_t> firsts = FirstOfKeys(*expected);
    if (section->Entries.size() != expected->Entries.size())
      Fail("section " + Quoted(name) + " has " + std::to_string(section->Entries.size()) + " entries, not " +
           std::to_string(expected->Entries.size()));
    for (size_t i = 0; i < section->Entries.size(); ++i) {
      const TIniDocument::TEntry& entry = section->Entries[i];
      const TPlainEntry& wanted = expected->Entries[i];
      if (entry.Key.empty() || HasOuterBlank(entry.Key) || HasOuterBlank(entry.Value))
        Fail("untrimmed or empty entry: " + Where(name, entry.Key) + ", value " + Quoted(entry.Value));
      if (entry.Key != wanted.Key || entry.Value != wanted.Value)
        Fail("entry " + std::to_string(i) + " of section " + Quoted(name) + " is " + Quoted(entry.Key) + "=" +
             Quoted(entry.Value) + ", not " + Quoted(wanted.Key) + "=" + Quoted(wanted.Value));
      const size_t first = firsts[i];
      if (entry.First != first) Fail("wrong first entry for " + Where(name, entry.Key));
      // The lookup must give the first entry even when this one is a later duplicate, both as
      // spelled and with its letter case flipped.
      for (const std::string& key : {std::string(entry.Key), FlipCase(entry.Key)}) {
        const uint32_t* found = section->FirstEntry.Find(key);
        if (found == nullptr || *found != first) Fail("key index does not find the first entry of " + Where(name, key));
      }
    }
  }
}

void CheckSectionValues(TIniFile& ini, const TPlainSection* expected, const std::string& name) {
  // A name keeps the place of its first listing and the spelling of its last.
  std::vector<std::string_view> spellings;
  // Runs parallel to spellings, one slot for each distinct key.
  std::vector<std::string_view> values;
  if (expected != nullptr) {
    std::map<std::string, size_t> slotOfName;
    for (const TPlainEntry& entry : expected->Entries) {
      const auto [slot, added] = slotOfName.emplace(LowerAscii(entry.Key), spellings.size());
      if (added) {
        spellings.push_back(entry.Key);
        values.push_back(Unquote(entry.Value));
      } else {
        // Only the spelling changes; the first value stays. Entries a=1, b=2, A=3 are expected as
        // "A=1" and "b=2".
        spellings[slot->second] = entry.Key;
      }
    }
  }
  // Keys whose unquoted first value is empty get no line, even if a later duplicate has a value:
  // a= followed by a=5 lists nothing.
  std::vector<std::string> wanted;
  for (size_t i = 0; i < spellings.size(); ++i)
    if (!values[i].empty()) wanted.push_back(std::string(spellings[i]) + "=" + std::string(values[i]));

  TStringList lines;
  // Shows whether ReadSectionValues empties the list first: left in place, this line has no '='
  // and fails the check below.
  lines.Add("stale line");
  ini.ReadSectionValues(name, lines);
  std::set<std::string> listed;
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string& line = lines.Strings(i);
    const size_t equals = line.find('=');
    if (equals == 0 || equals == std::string::npos || equals + 1 == line.size())
      Fail("ReadSectionValues(" + Quoted(name) + ") gave the line " + Quoted(line));
    if (!listed.insert(LowerAscii(line.substr(0, equals))).second)
      Fail("ReadSectionValues(" + Quoted(name) + ") lists " + Quoted(line.substr(0, equals)) + " twice");
  }
  // The counts must agree before the lines are compared, because wanted is indexed by the position
  // in lines.
  if (lines.Count() != static_cast<int>(wanted.size()))
    Fail("ReadSectionValues(" + Quoted(name) + ") gave " + std::to_string(lines.Count()) + " lines, not " +
         std::to_string(wanted.size()));
  for (int i = 0; i < lines.Count(); ++i)
    if (lines.Strings(i) != wanted[static_cast<size_t>(i)])
      Fail("ReadSectionValues(" + Quoted(name) + ") line " + std::to_string(i) + " is " + Quoted(lines.Strings(i)) +
           ", not " + Quoted(wanted[static_cast<size_t>(i)]));
}

void CheckFile(TIniFile& ini, const TPlainFile& plain, const std::vector<std::string>& names) {
  // No value reads as either default: both start with a blank, which the reader trims away.
  const std::string missingA = "\x01" "A";
  // The literal is in two pieces because B is a hex digit too: written together, the escape would
  // run on and make the single character 0x1B.
  const std::string missingB = "\x01" "B";
  for (const std::string& name : names) {
    const TPlainSection* expected = plain.Find(name);
    TStringList keys;
    keys.Add("stale line");
    ini.ReadSection(name, keys);
    // A section the plain reader does not have must list no keys, so the loop below, which uses
    // expected, does not run when it is null.
    const size_t count = expected != nullptr ? expected->Entries.size() : 0;
    const std::vector<size_t> firsts = expected != nullptr ? FirstOfKeys(*expected) : std::vector<size_t>();
    // Repeated keys count each time here, unlike in ReadSectionValues: a=1 and a=2 list two keys.
    if (keys.Count() != static_cast<int>(count))
      Fail("ReadSection(" + Quoted(name) + ") listed " + std::to_string(keys.Count()) + " keys, not " +
           std::to_string(count));
    for (int i = 0; i < keys.Count(); ++i) {
      const std::string& key = keys.Strings(i);
      if (key.empty() || HasOuterBlank(key) || key.find('=') != std::string::npos)
        Fail("ReadSection(" + Quoted(name) + ") listed the key " + Quoted(key));
      if (key != expected->Entries[static_cast<size_t>(i)].Key)
        Fail("ReadSection(" + Quoted(name) + ") key " + std::to_string(i) + " is " + Quoted(key));
      const std::string a = ini.ReadString(name, key, missingA);
      const std::string b = ini.ReadString(name, key, missingB);
      if (a == missingA && b == missingB) Fail("ReadString does not find the listed " + Where(name, key));
      // A duplicate reads as the first entry's value: for a=1, a=2 both listed keys must give 1.
      const std::string_view value = Unquote(expected->Entries[firsts[static_cast<size_t>(i)]].Value);
      if (a != value) Fail("ReadString gave " + Quoted(a) + ", not " + Quoted(value) + ", for " + Where(name, key));
      if (ini.ReadString(FlipCase(name), FlipCase(key), missingA) != value)
        Fail("ReadString depends on letter case for " + Where(name, key));
    }
    // Starts with a blank, so no trimmed key can equal it. The default has outer blanks to show
    // that it comes back untrimmed.
    const std::string unknown = "\x01 no such key";
    if (ini.ReadString(name, unknown, " default ") != " default ")
      Fail("ReadString did not return the default unchanged in section " + Quoted(name));
    CheckSectionValues(ini, expected, name);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const VadiLanguage::TTemporaryFolder scratch("vadilanguage-ini-fuzz");
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = DecodeText(bytes);
  CheckDecoded(bytes, text);

  // The plain sections are views into text, which is declared earlier and so outlives them.
  const TPlainFile plain = PlainRead(text);
  // These names are asked for whether or not the input has them, which also tests absent sections,
  // the empty name and a lookup in another letter case.
  std::vector<std::string> names = {"Translations", "Custom", "", "translations"};
  for (const TPlainSection& section : plain.Sections) names.emplace_back(section.Name);
  // A few in other letter cases; all of them would make a file of many sections slow to check.
  for (size_t i = 0; i < plain.Sections.size() && i < 8; ++i) names.push_back(FlipCase(plain.Sections[i].Name));

  const TIniDocument document(text);
  CheckDocument(document, plain, names);

  // The choice depends on the input itself, not on chance or on earlier runs, so a failing input
  // takes the same path when run again.
  if (InputHash(data, size) % 4 == 0) {
    // The file gets the undecoded bytes, so TIniFile must do its own decoding and still agree with
    // the plain reading of the decoded text.
    TIniFile ini(scratch.Write("input.ini", bytes));
    CheckFile(ini, plain, names);
  }
  return 0;
}
