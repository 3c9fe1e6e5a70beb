#pragma once

#include "vadilanguage/visual/WinControl.h"

namespace VadiLanguage {

// A push button. The focused button is clicked by the mouse, Enter and Space alike.
class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  void AddShownTexts(std::vector<TControlText>& texts) const override;

 protected:
  void CaptionChanged() override;
  void ColorChanged() override;
};

}  // namespace VadiLanguage
