/*
 * Walks a text once and hands out views into it, so the text must outlive the cutter and the lines
 * it gives.
 */
#include "vadilanguage/core/TextLines.h"

#include <algorithm>
#include <cstring>

namespace VadiLanguage {

TLineCutter::TLineCutter(std::string_view text)
    : FText(text), FNextLineFeed(Find('\n', 0)), FNextReturn(Find('\r', 0)) {}

// Gives the text's length when the character is not found, which lets Next treat the end of the
// text as a line end of length zero.
size_t TLineCutter::Find(char c, size_t from) const {
  const void* found = from < FText.size() ? std::memchr(FText.data() + from, c, FText.size() - from) : nullptr;
  return found == nullptr ? FText.size() : static_cast<size_t>(static_cast<const char*>(found) - FText.data());
}

bool TLineCutter::Next(std::string_view& line) {
  if (FStart >= FText.size()) return false;
  // A position still ahead stays valid. In a text without CR, FNextReturn remains at the text's
  // length and is never searched for again.
  if (FNextLineFeed < FStart) FNextLineFeed = Find('\n', FStart);
  if (FNextReturn < FStart) FNextReturn = Find('\r', FStart);
  const size_t end = std::min(FNextLineFeed, FNextReturn);
  line = std::string_view(FText.data() + FStart, end - FStart);
  const size_t endLength =
      end == FText.size() ? 0 : FText[end] == '\r' && end + 1 < FText.size() && FText[end + 1] == '\n' ? 2 : 1;
  FLineEnd = std::string_view(FText.data() + end, endLength);
  FStart = end + endLength;
  ++FLineNumber;
  return true;
}

}  // namespace VadiLanguage
