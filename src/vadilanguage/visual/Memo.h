#pragma once

#include <memory>
#include <string>

#include "vadilanguage/visual/WinControl.h"

namespace VadiLanguage {

class TStrings;
class TMemoLines;

// Lines of text to edit. Lines is the text the memo shows: a change to it shows at once, and what
// the user types is in it.
class TMemo : public TWinControl {
 public:
  explicit TMemo(TComponent* owner);
  ~TMemo() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TStrings* Lines() const;
  // Copies the lines of lines; the memo keeps no reference to it.
  void SetLines(TStrings* lines);
  // Every line followed by a line feed.
  std::string Text() const;
  void SetText(const std::string& text);
  bool ReadOnly() const;
  void SetReadOnly(bool readOnly);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool wordWrap);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle scrollBars);

  // The lines scroll within the memo: they are never cut.
  void AddShownTexts(std::vector<TControlText>& texts) const override;

  TNotifyEvent OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& onChange) { FOnChange = onChange; }

 protected:
  void ColorChanged() override;

 private:
  friend class TMemoLines;

  void LinesChanged();
  void WidgetTextChanged();

  std::unique_ptr<TMemoLines> FLines;
  bool FSyncing = false;
  bool FWordWrap = true;
  TScrollStyle FScrollBars = ssNone;
  TNotifyEvent FOnChange;
};

}  // namespace VadiLanguage
