/*
 * Converts a language's name between gettext's locale form and a BCP 47 tag, both directions using
 * the same two modifier tables. The way to a tag cuts off modifier and codeset, splits the rest at
 * '_' and joins the pieces again in a tag's order. The way back walks the parts of a tag and pulls
 * at most one script or variant out to the end as the modifier. The first gives nothing for a name
 * it can't map; the second keeps what it can't map as written.
 */
#include "vadilanguage/tooling/LocaleNames.h"

#include <algorithm>
#include <array>
#include <vector>

#include "vadilanguage/core/SysUtils.h"

namespace VadiLanguage {

namespace {

// The modifiers of glibc's and gettext's locale names that stand for a script, with the script's
// ISO 15924 code.
struct TScriptModifier {
  std::string_view Modifier;
  std::string_view Script;
};
constexpr std::array<TScriptModifier, 8> ScriptModifiers = {{
    {"latin", "Latn"},
    {"cyrillic", "Cyrl"},
    {"devanagari", "Deva"},
    {"arabic", "Arab"},
    {"hebrew", "Hebr"},
    {"greek", "Grek"},
    {"shaw", "Shaw"},
    {"adlam", "Adlm"},
}};

// The modifiers that are a registered variant of a tag, written the same in both.
constexpr std::array<std::string_view, 1> VariantModifiers = {"valencia"};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsLetterOrDigit(char c) { return IsLetter(c) || (c >= '0' && c <= '9'); }

bool IsAlpha(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), IsLetter); }
bool IsAlphanumeric(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), IsLetterOrDigit); }

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  // Empty parts are kept, so "de__AT" gives three parts and an empty text gives one: parts[0]
  // exists for both callers. The parts are views into text and live no longer than it does.
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

std::optional<std::string> TagOfGettextLocale(std::string_view locale) {
  if (locale.find_first_of("_@") == std::string_view::npos) return std::nullopt;
  std::string_view modifier;
  // The modifier is cut before the codeset because it comes last: "de_DE.UTF-8@euro" gives "euro",
  // then "de_DE". Cutting at the dot first would lose it.
  if (const size_t at = locale.find('@'); at != std::string_view::npos) {
    modifier = locale.substr(at + 1);
    locale = locale.substr(0, at);
  }
  if (const size_t dot = locale.find('.'); dot != std::string_view::npos) locale = locale.substr(0, dot);
  const std::vector<std::string_view> parts = Split(locale, '_');
  if (parts.size() > 2 || !IsAlpha(parts[0]) || parts[0].size() < 2 || parts[0].size() > 3) return std::nullopt;
  if (parts.size() == 2 && !IsAlphanumeric(parts[1])) return std::nullopt;
  std::string script, variant;
  // A bare '@' at the end counts as no modifier: "de@" becomes "de".
  if (!modifier.empty()) {
    const auto named = std::find_if(ScriptModifiers.begin(), ScriptModifiers.end(),
                                    [&](const TScriptModifier& each) { return VadiLanguage::SameText(each.Modifier, modifier); });
    const auto isVariant = std::find_if(VariantModifiers.begin(), VariantModifiers.end(),
                                        [&](std::string_view each) { return VadiLanguage::SameText(each, modifier); });
    if (named != ScriptModifiers.end()) script = named->Script;
    else if (isVariant != VariantModifiers.end()) variant = *isVariant;
    else if (!VadiLanguage::SameText(modifier, "euro")) return std::nullopt;
  }
  // A tag has its script before the region and its variant after it, so "sr_RS@latin" becomes
  // "sr", "-Latn", "-RS". The letter case of language and region stays as given.
  std::string tag(parts[0]);
  if (!script.empty()) tag += "-" + script;
  if (parts.size() == 2) tag += "-" + std::string(parts[1]);
  if (!variant.empty()) tag += "-" + variant;
  return tag;
}

std::string GettextLocaleOfTag(std::string_view tag) {
  if (tag.find('-') == std::string_view::npos) return std::string(tag);
  const std::vector<std::string_view> parts = Split(tag, '-');
  if (!std::all_of(parts.begin(), parts.end(), IsAlphanumeric)) return std::string(tag);
  std::string locale(parts[0]);
  std::string modifier;
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::string_view part = parts[i];
    const auto named = std::find_if(ScriptModifiers.begin(), ScriptModifiers.end(),
                                    [&](const TScriptModifier& each) { return VadiLanguage::SameText(each.Script, part); });
    const auto isVariant = std::find_if(VariantModifiers.begin(), VariantModifiers.end(),
                                        [&](std::string_view each) { return VadiLanguage::SameText(each, part); });
    // A locale has room for one modifier, so the first match takes it and later parts stay in the
    // name. A script counts only right after the language: "sr-Latn-RS" leaves "sr_RS" and the
    // modifier "latin".
    if (i == 1 && part.size() == 4 && named != ScriptModifiers.end() && modifier.empty()) modifier = named->Modifier;
    else if (isVariant != VariantModifiers.end() && modifier.empty()) modifier = *isVariant;
    else locale += "_" + std::string(part);
  }
  return modifier.empty() ? locale : locale + "@" + modifier;
}

}  // namespace VadiLanguage
