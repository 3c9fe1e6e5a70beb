/*
 * Finds the key a caption's '&' marks and reports captions of one group that share a key.
 * AcceleratorClashes asks AcceleratorOf for each caption in turn and compares the folded code
 * point with those of the captions before it.
 */
#include "vadilanguage/tooling/Accelerators.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace VadiLanguage {

std::optional<TAccelerator> AcceleratorOf(std::string_view caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    // Steps over both marks: in "A&&&B" the pair at 1 and 2 is skipped, and the '&' at 3 marks B.
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    // U8_NEXT moves end past the whole character: "&Öl" gives 1 to 3, both bytes of the Ö.
    const auto start = static_cast<int32_t>(i + 1);
    int32_t end = start;
    UChar32 c = 0;
    U8_NEXT(caption.data(), end, static_cast<int32_t>(caption.size()), c);
    // A blank or a byte that is no UTF-8 marks no key a user could press.
    if (c <= ' ' || u_isspace(c)) return std::nullopt;
    return TAccelerator{std::string(caption.substr(static_cast<size_t>(start), static_cast<size_t>(end - start))),
                        static_cast<int32_t>(u_foldCase(c, U_FOLD_CASE_DEFAULT))};
  }
  return std::nullopt;
}

std::vector<std::pair<uint32_t, std::string>> AcceleratorClashes(const std::vector<TCaptionOfGroup>& group) {
  std::vector<std::pair<uint32_t, std::string>> clashes;
  std::vector<std::pair<const TCaptionOfGroup*, TAccelerator>> seen;
  for (const TCaptionOfGroup& caption : group) {
    const std::optional<TAccelerator> key = AcceleratorOf(caption.Text);
    if (!key) continue;
    for (const auto& [earlier, earlierKey] : seen) {
      if (earlierKey.Folded != key->Folded || (caption.Line == 0 && earlier->Line == 0)) continue;
      const uint32_t line = caption.Line != 0 ? caption.Line : earlier->Line;
      clashes.push_back({line, caption.Path + " '" + caption.Text + "' has the accelerator '" + key->Written + "' of " +
                                   earlier->Path + " '" + earlier->Text + "': Alt+" + key->Written +
                                   " reaches only one of them"});
      // One warning for each caption is enough: three that share a key give two, both naming the
      // first.
      break;
    }
    seen.push_back({&caption, *key});
  }
  return clashes;
}

}  // namespace VadiLanguage
