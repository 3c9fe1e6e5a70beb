/*
 * Converts texts between the form a language file stores and the form the translator uses.
 * EscapesOf picks the rule from the document, and its result is handed to the functions that need
 * it, since nothing here keeps state. DecodeValue gives back what EncodeValue was given, except
 * that CR and CR LF return as LF. The two Find functions only report positions.
 */
#include "vadilanguage/translator/ValueEscapes.h"

#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/translator/EntryValue.h"
#include "vadilanguage/translator/LanguageFileWords.h"

namespace VadiLanguage {

namespace {

// The character an escape stands for; 0 for a backslash before anything else.
char Escaped(char c) {
  switch (c) {
    case 'n': return '\n';
    case 't': return '\t';
    case '~': return '~';
    case '\\': return '\\';
    // Zero can mean "no escape" because no case above yields a NUL. Decoding and both Find
    // functions ask here, so an escape added here needs its counterpart in EncodeValue.
    default: return 0;
  }
}

}  // namespace

TValueEscapes EscapesOf(const TIniDocument& document) {
  const TIniDocument::TSection* language = document.FindSection(TLanguageFileWords::LanguageSection);
  // A missing section and a missing key both end as a null entry, which means None.
  const TIniDocument::TEntry* entry = language == nullptr ? nullptr : language->Find(TLanguageFileWords::EscapesKey);
  if (entry == nullptr) return TValueEscapes::None;
  return SameText(TIniDocument::WithoutOuterQuotes(entry->Value), TLanguageFileWords::BackslashEscapes) ? TValueEscapes::Backslash
                                                                                                 : TValueEscapes::None;
}

void DecodeValue(std::string& value, TValueSection section, TValueEscapes escapes) {
  if (escapes == TValueEscapes::None) {
    if (section == TValueSection::Translations) TildesToTabs(value);
    return;
  }
  const bool tildeIsTab = section == TValueSection::Translations;
  // Each step reads one or two characters and writes one, so out never passes in and the value can
  // be rewritten in place. In [Translations], a\~b~ becomes a, '~', b, tab.
  size_t out = 0;
  for (size_t in = 0; in < value.size(); ++in) {
    char c = value[in];
    // A backslash in last place has no partner and is copied as it stands.
    if (c == '\\' && in + 1 < value.size()) {
      if (const char escaped = Escaped(value[in + 1])) {
        value[out++] = escaped;
        ++in;
        continue;
      }
    }
    if (c == '~' && tildeIsTab) c = '\t';
    value[out++] = c;
  }
  value.resize(out);
}

std::optional<std::string> EncodeValue(std::string_view text, TValueSection section, TValueEscapes escapes) {
  const bool translations = section == TValueSection::Translations;
  std::string value;
  value.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (escapes == TValueEscapes::None) {
      // A tab is written as '~' in [Translations]; nothing writes a line break, nor a '~' there.
      if (c == '\r' || c == '\n' || (translations && c == '~')) return std::nullopt;
      value += translations && c == '\t' ? '~' : c;
      continue;
    }
    switch (c) {
      case '\\': value += "\\\\"; break;
      case '\r':
        // CR LF, and a CR alone, end a line as LF does.
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        value += "\\n";
        break;
      case '\n': value += "\\n"; break;
      // A bare '~' would be read back as a tab in [Translations], so a '~' followed by a tab is
      // written \~~ there.
      case '~': value += translations ? "\\~" : "~"; break;
      case '\t': value += translations ? "~" : "\\t"; break;
      default: value += c; break;
    }
  }
  return value;
}

size_t FindTabTilde(std::string_view value, TValueEscapes escapes) {
  if (escapes == TValueEscapes::None) return value.find('~');
  for (size_t at = 0; at < value.size(); ++at) {
    // Steps over the whole escape: in \~ nothing is found, while in \\~ the two backslashes pair
    // up and the '~' at index 2 is reported.
    if (value[at] == '\\' && at + 1 < value.size() && Escaped(value[at + 1]) != 0) ++at;
    else if (value[at] == '~') return at;
  }
  return std::string_view::npos;
}

size_t FindStrayBackslash(std::string_view value) {
  for (size_t at = value.find('\\'); at != std::string_view::npos; at = value.find('\\', at + 2)) {
    if (at + 1 == value.size() || Escaped(value[at + 1]) == 0) return at;
  }
  return std::string_view::npos;
}

}  // namespace VadiLanguage
