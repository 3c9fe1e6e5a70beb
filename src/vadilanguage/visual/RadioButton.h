#pragma once

#include "vadilanguage/visual/WinControl.h"

namespace VadiLanguage {

// One choice of a group: the radio buttons of one parent form a group, and checking one unchecks
// the others. OnClick is raised only when a button becomes checked, and only the checked button of
// a group is a tab stop.
class TRadioButton : public TWinControl {
 public:
  explicit TRadioButton(TComponent* owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  void AddShownTexts(std::vector<TControlText>& texts) const override;

  bool Checked() const { return FChecked; }
  void SetChecked(bool checked);

 protected:
  void CaptionChanged() override;

 private:
  void Toggled(bool checked);

  bool FChecked = false;
};

}  // namespace VadiLanguage
