#pragma once

#include <unordered_map>
#include <vector>

#include "vadilanguage/core/ShownTexts.h"

class QWidget;

namespace VadiLanguage {

class TControl;
class TForm;

// The bounds of a form's controls as it was designed, taken before a language file is applied:
// what a file moves or grows later is told against them.
class TDesignedLayout {
 public:
  explicit TDesignedLayout(const TForm& form);
  // Null for a control that was not there.
  const TShownRect* Bounds(const TControl& control) const;

 private:
  std::unordered_map<const TControl*, TShownRect> FBounds;
};

// Every text the form shows as it is now, each measured by its control in the control's font: in
// the picture of the window (below its title, with the menu bar) and in a picture of each menu that
// holds items, named after the form and the item (frmMain.File1). A text whose control or one of
// its parents is hidden, or that has no size, is not in a picture, and says so.
//
// With designed, a control that moved or grew since then and now crosses its parent's edge or
// overlaps a neighbour that it did not, says so in the Problem of its caption; a tool bar that grew,
// in that of the caption that makes its buttons as wide as they are. A menu bar entry that does not
// fit the window's width has its Problem too.
TWindowTexts ShownTexts(const TForm& form, const TDesignedLayout* designed = nullptr);

// The widgets of those pictures, in the order of TWindowTexts::Pictures.
std::vector<QWidget*> PictureWidgets(const TForm& form);

}  // namespace VadiLanguage
