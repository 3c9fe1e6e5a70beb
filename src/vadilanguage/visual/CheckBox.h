#pragma once

#include "vadilanguage/visual/WinControl.h"

namespace VadiLanguage {

// A box to tick. OnClick is raised whenever its state changes, by the user or by the program.
class TCheckBox : public TWinControl {
 public:
  explicit TCheckBox(TComponent* owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  void AddShownTexts(std::vector<TControlText>& texts) const override;

  bool Checked() const { return FState == cbChecked; }
  void SetChecked(bool checked) { SetState(checked ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState state);
  // Lets the user choose the third, grayed state too.
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool allowGrayed);

 protected:
  void CaptionChanged() override;

 private:
  void StateChanged(int state);

  TCheckBoxState FState = cbUnchecked;
  bool FAllowGrayed = false;
};

}  // namespace VadiLanguage
