#pragma once

#include <string>
#include <vector>

#include "vadilanguage/core/ShownTexts.h"
#include "vadilanguage/tooling/Findings.h"

namespace VadiLanguage {
class TIniDocument;
}  // namespace VadiLanguage

namespace VadiLanguage {

// Adds a warning at the entry's line for every text of the windows (as they show once the file is
// applied) that an entry of the file's [Translations] writes and that does not fit: wider than its
// control ("needs 163 px, the button has 75 px"), making a control that sizes itself run into its
// parent's edge or a neighbour, or falling off a full menu or tool bar. A window whose layout needs
// more than its designed size for these texts, and did not for the designed ones (the same windows
// before the file was applied, in designed), is a warning of its own. Texts not shown (hidden, no
// size) are not measured. The font a text was measured in is said when the form names another
// that the machine lacks.
void CheckFit(const std::string& fileName, const VadiLanguage::TIniDocument& document,
              const std::vector<TWindowTexts>& windows, const std::vector<TWindowTexts>& designed, TFindings& findings);

}  // namespace VadiLanguage
