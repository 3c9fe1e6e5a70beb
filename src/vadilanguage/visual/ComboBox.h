#pragma once

#include <memory>
#include <string>

#include "vadilanguage/visual/WinControl.h"

namespace VadiLanguage {

class TStrings;
class TComboBoxItems;

// A line of text with a list to choose it from. Items is the list the box shows; a change to it
// shows at once and keeps ItemIndex where it still points at an item.
class TComboBox : public TWinControl {
 public:
  explicit TComboBox(TComponent* owner);
  ~TComboBox() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TStrings* Items() const;
  // Copies the lines of items; the box keeps no reference to it.
  void SetItems(TStrings* items);
  // The chosen item; -1 for none.
  int32_t ItemIndex() const;
  void SetItemIndex(int32_t itemIndex);
  std::string Text() const;
  // Edits the text of an editable box; a box whose Style is csDropDownList chooses the item of
  // that text, or none.
  void SetText(const std::string& text);
  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle style);
  int32_t DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int32_t dropDownCount);

  TNotifyEvent OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& onChange) { FOnChange = onChange; }

  void Loaded() override;
  // The widest item and the text of an editable box, each against the box's width.
  void AddShownTexts(std::vector<TControlText>& texts) const override;

 protected:
  void ColorChanged() override;

 private:
  friend class TComboBoxItems;

  void ItemsChanged();
  void UserChose();
  void UserEdited();

  std::unique_ptr<TComboBoxItems> FItems;
  TComboBoxStyle FStyle = csDropDown;
  int32_t FDropDownCount = 8;
  // An index written before the items, as a stored form may; Loaded chooses it.
  int32_t FPendingItemIndex = -1;
  TNotifyEvent FOnChange;
};

}  // namespace VadiLanguage
