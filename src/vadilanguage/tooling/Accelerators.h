#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VadiLanguage {

// The accelerator a caption's '&' marks: the character after the first '&' that is not part of a
// "&&" (which writes an '&' itself), as written and folded to one letter case, so that "&Neu" and
// "&nochmal" share one. Nothing when the caption marks none ("Save", "Fish && Chips", "Trailing&").
struct TAccelerator {
  std::string Written;  // the character as the caption has it, in UTF-8
  int32_t Folded = 0;   // its code point, case folded
};
std::optional<TAccelerator> AcceleratorOf(std::string_view caption);

// One caption of a group whose accelerators share one keyboard: the items of one menu, the
// buttons of one tool bar, the controls placed on one form.
struct TCaptionOfGroup {
  std::string Path;   // frmMain.New1
  std::string Text;   // the caption as it stands once the file is applied
  uint32_t Line = 0;  // the file's entry that set it; 0 when the file did not
};

// The warnings of one group: each caption whose accelerator an earlier caption of the group has,
// set by the file (a clash among the designed captions alone is the program's, not the file's).
// Each comes with the line of the file to report it at.
std::vector<std::pair<uint32_t, std::string>> AcceleratorClashes(const std::vector<TCaptionOfGroup>& group);

}  // namespace VadiLanguage
