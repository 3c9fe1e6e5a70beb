/*
 * Finds the HTML tags and link addresses in a text, and compares those of a translation with those
 * of its designed text. FindMarkup walks the text once by index; a branch that has read an address
 * or a tag moves the index on, and what no branch recognises stays plain text. Tags pass the text
 * after their name to ReadAttributes, which adds to the same list of links and returns how far it
 * read. MarkupProblem uses this walk on both texts and reports the first difference that matters.
 */
#include "vadilanguage/translator/TextMarkup.h"

#include <algorithm>
#include <iterator>

#include "vadilanguage/core/SysUtils.h"

namespace VadiLanguage {

namespace {

// The elements of HTML, old and new, in lower case and in order: a tag of any of them makes a text
// rich text where it would otherwise be plain. Kept wide on purpose: a name that only looks like a
// tag ("<Enter>", "<Ctrl>") stays text.
constexpr std::string_view Elements[] = {
    "a", "abbr", "acronym", "address", "applet", "area", "article", "aside", "audio", "b", "base", "basefont",
    "bdi", "bdo", "big", "blink", "blockquote", "body", "br", "button", "canvas", "caption", "center", "cite",
    "code", "col", "colgroup", "dd", "del", "details", "dfn", "dialog", "dir", "div", "dl", "dt", "em",
    "embed", "fieldset", "figure", "font", "footer", "form", "frame", "frameset", "h1", "h2", "h3", "h4",
    "h5", "h6", "head", "header", "hr", "html", "i", "iframe", "img", "input", "ins", "kbd", "label",
    "legend", "li", "link", "main", "map", "mark", "marquee", "menu", "meta", "meter", "nav", "nobr",
    "noscript", "object", "ol", "optgroup", "option", "output", "p", "param", "picture", "pre", "progress",
    "q", "qt", "s", "samp", "script", "section", "select", "small", "source", "span", "strike", "strong",
    "style", "sub", "summary", "sup", "svg", "table", "tbody", "td", "template", "textarea", "tfoot", "th",
    "thead", "time", "title", "tr", "track", "tt", "u", "ul", "var", "video", "wbr",
};
// IsElement searches this table by halves, which needs it sorted: a name added out of order stops
// the build here.
static_assert(std::is_sorted(std::begin(Elements), std::end(Elements)));

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool StartsWithText(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

bool IsElement(std::string_view name) {
  const std::string lowered = AsciiLowerCase(name);
  return std::binary_search(std::begin(Elements), std::end(Elements), std::string_view(lowered));
}

void AddLink(std::vector<std::string>& links, std::string_view link) {
  link = TrimView(link);
  if (!link.empty()) links.emplace_back(link);
}

// The addresses of every url(...) in text, a style.
void AddStyleLinks(std::vector<std::string>& links, std::string_view text) {
  // Positions found in the lowered copy are used in text itself, so URL( is found in any letter
  // case while the address keeps its own.
  const std::string lowered = AsciiLowerCase(text);
  for (size_t at = 0;;) {
    const size_t found = lowered.find("url(", at);
    if (found == std::string::npos) return;
    const size_t start = found + 4;
    const size_t end = text.find(')', start);
    std::string_view link = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    link = TrimView(link);
    // A lone quote is its own front and back, hence the size test: without it size() - 2 would
    // wrap round.
    if (link.size() >= 2 && (link.front() == '"' || link.front() == '\'') && link.back() == link.front())
      link = link.substr(1, link.size() - 2);
    AddLink(links, link);
    if (end == std::string_view::npos) return;
    at = end + 1;
  }
}

// Reads the attributes of a tag from text, which starts after the tag's name, up to the '>' that
// ends it (or the end of the text); returns where it stopped.
size_t ReadAttributes(std::string_view text, std::vector<std::string>& links) {
  size_t at = 0;
  while (at < text.size() && text[at] != '>') {
    if (IsSpace(text[at]) || text[at] == '/') {
      ++at;
      continue;
    }
    // A stray '=' gives an empty name here, but is stepped over below, so each turn of the loop
    // moves on.
    const size_t nameStart = at;
    while (at < text.size() && !IsSpace(text[at]) && text[at] != '=' && text[at] != '>') ++at;
    const std::string_view name = text.substr(nameStart, at - nameStart);
    while (at < text.size() && IsSpace(text[at])) ++at;
    if (at >= text.size() || text[at] != '=') continue;
    ++at;
    while (at < text.size() && IsSpace(text[at])) ++at;
    std::string_view value;
    if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
      // A '>' inside quotes belongs to the value and does not end the tag. A quote that is never
      // closed takes the rest of the text.
      const size_t close = text.find(text[at], at + 1);
      const size_t end = close == std::string_view::npos ? text.size() : close;
      value = text.substr(at + 1, end - at - 1);
      at = close == std::string_view::npos ? text.size() : close + 1;
    } else {
      const size_t valueStart = at;
      while (at < text.size() && !IsSpace(text[at]) && text[at] != '>') ++at;
      value = text.substr(valueStart, at - valueStart);
    }
    // Attributes other than these three are searched for url(...) whatever their name, not only
    // style.
    if (SameText(name, "href") || SameText(name, "src") || SameText(name, "background")) AddLink(links, value);
    else AddStyleLinks(links, value);
  }
  return at;
}

// The length of a URI scheme at the start of text, followed by ':'; 0 when there is none.
size_t SchemeLength(std::string_view text) {
  if (text.empty() || !IsLetter(text[0])) return 0;
  size_t at = 1;
  while (at < text.size() && (IsLetter(text[at]) || IsDigit(text[at]) || text[at] == '+' || text[at] == '-' ||
                              text[at] == '.'))
    ++at;
  return at < text.size() && text[at] == ':' ? at : 0;
}

}  // namespace

TTextMarkup FindMarkup(std::string_view text) {
  TTextMarkup markup;
  const auto tag = [&](std::string shown) {
    if (markup.FirstTag.empty()) markup.FirstTag = std::move(shown);
  };
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == ']' && at + 1 < text.size() && text[at + 1] == '(') {
      // Markdown's [text](address) or [text](<address>).
      const size_t start = at + 2;
      size_t end = start;
      if (end < text.size() && text[end] == '<') {
        end = text.find('>', start);
        if (end == std::string_view::npos) end = text.size();
        AddLink(markup.Links, text.substr(start + 1, end - start - 1));
      } else {
        while (end < text.size() && text[end] != ')' && !IsSpace(text[end])) ++end;
        AddLink(markup.Links, text.substr(start, end - start));
      }
      // The loop's ++at then lands on the character that ended the address. In "[a](b)" the ']' is
      // at 2 and the address ends at 5, so at becomes 4 and the walk goes on at 5.
      at = end > at ? end - 1 : at;
      continue;
    }
    if (text[at] != '<') continue;
    const std::string_view rest = text.substr(at + 1);
    if (rest.starts_with("!--") || StartsWithText(rest, "!doctype") || StartsWithText(rest, "?xml")) {
      // The lengths cut out just what was matched, in the text's own letter case. Only the opening
      // is recorded, and the walk goes on inside a comment, so tags and links there are found too.
      tag("<" + std::string(rest.substr(0, rest.starts_with("!--") ? 3 : rest.starts_with("?") ? 4 : 8)));
      continue;
    }
    if (const size_t scheme = SchemeLength(rest)) {
      // Markdown's <scheme:address>.
      const size_t close = rest.find('>');
      const std::string_view link = rest.substr(0, close);
      // With whitespace inside or no '>', this is no address. It falls through to the tag test,
      // which it fails because of the ':'.
      if (close != std::string_view::npos && std::none_of(link.begin(), link.end(), IsSpace) && scheme < link.size()) {
        AddLink(markup.Links, link);
        at += close;
        continue;
      }
    }
    const bool closing = !rest.empty() && rest[0] == '/';
    size_t end = closing ? 1 : 0;
    if (end >= rest.size() || !IsLetter(rest[end])) continue;
    while (end < rest.size() && (IsLetter(rest[end]) || IsDigit(rest[end]))) ++end;
    const std::string_view name = rest.substr(closing ? 1 : 0, end - (closing ? 1 : 0));
    // The name has to end at a space, '>', '/' or the end of the text, so that "b-x" is not taken
    // for the element b.
    if (end < rest.size() && !IsSpace(rest[end]) && rest[end] != '>' && rest[end] != '/') continue;
    if (!IsElement(name)) continue;
    tag(std::string(closing ? "</" : "<") + AsciiLowerCase(name) + ">");
    // Here at is on the '<' and end counts the name with its slash; the sum lands on the closing
    // '>'. For a tag a with href=x at the start of the text it is 0 + 1 + 1 + 7 = 9.
    at += 1 + end + ReadAttributes(rest.substr(end), markup.Links);
  }
  return markup;
}

bool IsWebAddress(std::string_view link) {
  const size_t scheme = SchemeLength(link);
  if (scheme == 0) return false;
  const std::string_view name = link.substr(0, scheme);
  if (!SameText(name, "http") && !SameText(name, "https")) return false;
  const std::string_view rest = link.substr(scheme + 1);
  return rest.size() > 2 && rest.starts_with("//");
}

std::string MarkupProblem(std::string_view translation, std::string_view designed) {
  // What FindMarkup reports starts at a '<' or a "](", so a text without either needs no walk.
  if (!MayHoldMarkup(translation)) return {};
  const TTextMarkup added = FindMarkup(translation);
  if (added.Empty()) return {};
  const TTextMarkup own = MayHoldMarkup(designed) ? FindMarkup(designed) : TTextMarkup();
  if (!added.FirstTag.empty() && own.FirstTag.empty())
    return "the text adds rich-text markup ('" + added.FirstTag + "') where the designed text has none";
  if (!added.Links.empty() && own.Links.empty())
    return "the text adds a link ('" + added.Links.front() + "') where the designed text has none";
  // Links are compared as exact text. Where the designed text links to help.html, a translation
  // may link there or to a web address, but a link to other.html is reported.
  for (const std::string& link : added.Links)
    if (!IsWebAddress(link) && std::find(own.Links.begin(), own.Links.end(), link) == own.Links.end())
      return "the text links to '" + link + "', which is neither an http or https address nor a link of the designed text";
  return {};
}

}  // namespace VadiLanguage
