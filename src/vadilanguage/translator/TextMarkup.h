#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

// The rich-text markup and the links a text holds, as a widget that shows text which looks like
// HTML as rich text (Qt's labels and tool tips do) would take them.
struct TTextMarkup {
  // The first tag of an HTML element, a comment or a document type, as written up to its name
  // ("<b", "</a", "<!--"); empty when there is none.
  std::string FirstTag;
  // Every address the text links to or loads: the href, src and background attributes of tags, a
  // url() in a tag's style, Markdown's [text](address) and <scheme:address>.
  std::vector<std::string> Links;

  bool Empty() const { return FirstTag.empty() && Links.empty(); }
};

// False for a text that holds neither '<' nor "](", and so no markup and no link: what most texts
// are, told at the cost of a scan.
inline bool MayHoldMarkup(std::string_view text) {
  if (std::memchr(text.data(), '<', text.size()) != nullptr) return true;
  return text.find("](") != std::string_view::npos;
}

TTextMarkup FindMarkup(std::string_view text);

// True for an absolute http or https address (the scheme in any letter case).
bool IsWebAddress(std::string_view link);

// What is wrong with translation, the value a language file writes over a text whose designed
// value is designed, for a file that may change what a text says but not what it does: markup
// where the designed text has none, a link where it has none, or a link that is neither an http
// or https address nor one of the designed text's own. Empty when nothing is.
std::string MarkupProblem(std::string_view translation, std::string_view designed);

}  // namespace VadiLanguage
