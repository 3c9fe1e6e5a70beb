#pragma once

#include <string>

#include "vadilanguage/visual/WinControl.h"

namespace VadiLanguage {

// A line of text to edit. OnChange is raised after every change of Text, the program's included.
class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  std::string Text() const;
  void SetText(const std::string& text);
  bool ReadOnly() const;
  void SetReadOnly(bool readOnly);
  // The most characters the user may type; 0 for no limit.
  int32_t MaxLength() const { return FMaxLength; }
  void SetMaxLength(int32_t maxLength);

  // The text scrolls within the box: it is never cut.
  void AddShownTexts(std::vector<TControlText>& texts) const override;

  TNotifyEvent OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& onChange) { FOnChange = onChange; }

 protected:
  void ColorChanged() override;

 private:
  void TextChanged();

  int32_t FMaxLength = 0;
  TNotifyEvent FOnChange;
};

}  // namespace VadiLanguage
