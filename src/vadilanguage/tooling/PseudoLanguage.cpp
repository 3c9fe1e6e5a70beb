#include "vadilanguage/tooling/PseudoLanguage.h"

#include <algorithm>
#include <array>
#include <map>

#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/tooling/TextSections.h"
#include "vadilanguage/translator/PluralRules.h"

namespace VadiLanguage {

namespace {

// An accented look-alike of each ASCII letter that the fonts of desktops carry (DejaVu among them).
constexpr std::array<std::string_view, 26> Lower = {"ȧ", "ƀ", "ƈ", "ḓ", "ḗ", "ƒ", "ɠ", "ħ", "ī", "ĵ", "ķ", "ŀ", "ḿ",
                                                    "ƞ", "ǿ", "ƥ", "ɋ", "ř", "ş", "ŧ", "ŭ", "ṽ", "ẇ", "ẋ", "ẏ", "ẑ"};
constexpr std::array<std::string_view, 26> Upper = {"Ȧ", "Ɓ", "Ƈ", "Ḓ", "Ḗ", "Ƒ", "Ɠ", "Ħ", "Ī", "Ĵ", "Ķ", "Ŀ", "Ḿ",
                                                    "Ƞ", "Ǿ", "Ƥ", "Ɋ", "Ř", "Ş", "Ŧ", "Ŭ", "Ṽ", "Ẇ", "Ẋ", "Ẏ", "Ẑ"};

// The words that lengthen a text: readable, and plainly not the program's.
constexpr std::string_view Padding = " one two three four five six seven eight nine ten eleven twelve thirteen";

constexpr std::string_view RightToLeftOverride = "\u202E";
constexpr std::string_view PopDirectionalFormatting = "\u202C";

// The properties of Qt's widgets that hold what the program parses, not prose: a key sequence, a
// style sheet, an input mask, a date or a progress format. A pseudo-language leaves them as designed.
constexpr std::string_view NoProse[] = {"shortcut", "styleSheet", "inputMask", "displayFormat", "format"};

bool HoldsProse(std::string_view key) {
  const size_t dot = key.rfind('.');
  const std::string_view property = dot == std::string_view::npos ? key : key.substr(dot + 1);
  return std::none_of(std::begin(NoProse), std::end(NoProse), [&](std::string_view name) { return SameText(name, property); });
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (const char c : text) count += IsContinuation(c) ? 0 : 1;
  return count;
}

// The end of the placeholder that starts at text[at] ('{'), nested braces included; text's end when
// it is not closed.
size_t PlaceholderEnd(std::string_view text, size_t at) {
  size_t depth = 0;
  for (size_t i = at; i < text.size(); ++i) {
    if (text[i] == '{') ++depth;
    else if (text[i] == '}' && --depth == 0) return i + 1;
  }
  return text.size();
}

// One line of a text, accented, made longer and bracketed.
std::string PseudoLine(std::string_view line, const TPseudoOptions& options) {
  std::string result = options.RightToLeft ? std::string(RightToLeftOverride) + "[" : "[";
  for (size_t i = 0; i < line.size();) {
    const char c = line[i];
    if ((c == '{' && i + 1 < line.size() && line[i + 1] == '{') || (c == '}' && i + 1 < line.size() && line[i + 1] == '}')) {
      result.append(line.substr(i, 2));
      i += 2;
    } else if (c == '{') {
      const size_t end = PlaceholderEnd(line, i);
      result.append(line.substr(i, end - i));
      i = end;
    } else if (c == '&' && i + 1 < line.size()) {
      // The accelerator's letter stays the one a user presses; "&&" is a '&' of its own.
      result.append(line.substr(i, 2));
      i += 2;
    } else if (const std::string_view word = line.substr(i, line.find(' ', i) - i);
               (i == 0 || line[i - 1] == ' ') && word.find("://") != std::string_view::npos) {
      // A web address the program may open: as written, up to the next blank.
      result.append(word);
      i += word.size();
    } else if (c >= 'a' && c <= 'z') {
      result.append(Lower[static_cast<size_t>(c - 'a')]);
      ++i;
    } else if (c >= 'A' && c <= 'Z') {
      result.append(Upper[static_cast<size_t>(c - 'A')]);
      ++i;
    } else {
      result += c;
      ++i;
    }
  }
  // Longer by the share of the line's characters, rounded up, the words cut where it is reached.
  for (size_t extra = (CharacterCount(line) * static_cast<size_t>(std::max(0, options.Expansion)) + 99) / 100; extra > 0;) {
    const size_t take = std::min(extra, Padding.size());
    result.append(Padding.substr(0, take));
    extra -= take;
  }
  result += ']';
  if (options.RightToLeft) result += PopDirectionalFormatting;
  return result;
}

}  // namespace

std::string PseudoText(std::string_view text, const TPseudoOptions& options) {
  if (text.empty()) return {};
  if (options.Separator.empty()) return PseudoLine(text, options);
  std::string result;
  for (size_t start = 0;;) {
    const size_t end = text.find(options.Separator, start);
    const std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty()) result += PseudoLine(line, options);
    if (end == std::string_view::npos) break;
    result += options.Separator;
    start = end + options.Separator.size();
  }
  return result;
}

std::string PseudoLanguageText(const TIniDocument& templateFile, const TPseudoOptions& options, std::string_view lineEnd) {
  const std::string code = options.RightToLeft ? "ar-XB" : "en-XA";
  const std::string end(lineEnd);
  std::string text = "; A pseudo-language made by lngtool pseudo from a template: every text accented, " +
                     std::to_string(options.Expansion) + " % longer and bracketed." + end +
                     "; A text the program shows without these marks never reached a language file." + end + end + "[" +
                     std::string(TLanguageFileWords::LanguageSection) + "]" + end + std::string(TLanguageFileWords::LanguageCodeKey) + "=" + code + end +
                     std::string(TLanguageFileWords::LanguageNameKey) + "=" + (options.RightToLeft ? "Pseudo, right to left (" + code + ")" : "Pseudo (" + code + ")") + end;
  if (options.RightToLeft) text += std::string(TLanguageFileWords::LanguageDirectionKey) + "=" + std::string(TLanguageFileWords::RightToLeft) + end;
  const TPluralRules rules(code);
  for (const std::string_view name : TextSections) {
    const TIniDocument::TSection* section = templateFile.FindSection(name);
    if (section == nullptr) continue;
    text += end + "[" + std::string(name) + "]" + end;
    std::map<std::string, bool, std::less<>> pluralsDone;
    VisitKeys(*section, [&](const TIniDocument::TEntry& entry) {
      const std::string_view designed = TextOf(entry);
      const std::string_view ident = PluralIdent(entry.Key);
      if (ident.empty() || name != TLanguageFileWords::CustomSection) {
        if (!designed.empty() && (name != TLanguageFileWords::TranslationsSection || HoldsProse(entry.Key)))
          text += std::string(entry.Key) + "=" + PseudoText(designed, options) + end;
        return;
      }
      // Every form the pseudo-language needs, from the template's form of that name, else its other.
      if (!pluralsDone.emplace(std::string(ident), true).second) return;
      const auto formText = [&](std::string_view category) {
        const TIniDocument::TEntry* form = section->Find(std::string(ident) + "[" + std::string(category) + "]");
        if (form == nullptr) form = section->Find(std::string(ident) + "[other]");
        if (form == nullptr) form = &entry;
        return TextOf(*form);
      };
      for (const std::string& category : rules.Categories())
        if (const std::string_view form = formText(category); !form.empty())
          text += std::string(ident) + "[" + category + "]=" + PseudoText(form, options) + end;
    });
  }
  return text;
}

}  // namespace VadiLanguage
