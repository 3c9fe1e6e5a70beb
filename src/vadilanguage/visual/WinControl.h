#pragma once

#include <vector>

#include "vadilanguage/visual/Control.h"

namespace VadiLanguage {

// A control that can take the keyboard focus and show other controls inside it. It arranges its
// aligned controls, keeps the tab order of the controls it shows, and frees them when it is freed.
class TWinControl : public TControl {
 public:
  ~TWinControl() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int index) const { return FControls.at(static_cast<size_t>(index)); }

  // The place among the parent's controls that Tab visits; a value out of range puts the
  // control last.
  TTabOrder TabOrder() const;
  void SetTabOrder(TTabOrder tabOrder);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool tabStop);

  bool Focused() const;
  bool CanFocus() const;
  void SetFocus();
  // The first control inside, in tab order, that Tab would give the focus to; null when none.
  TWinControl* FindFirstTabStop() const;

  // Places the aligned controls: those aligned to an edge are stacked against it in the order they
  // were placed, then alClient takes what is left.
  void AlignControls();
  // Shows every control inside at its place again: in right to left, where a control shows depends
  // on the width of this control's client area.
  void MirrorControls();

  void Loaded() override;
  void ChangeScale(int32_t multiplier, int32_t divisor, int32_t fontMultiplier, int32_t fontDivisor) override;

  // The widget the controls inside are shown in.
  virtual QWidget* ClientWidget() const;

 protected:
  TWinControl(TComponent* owner, QWidget* widget);

  void FontChanged() override;
  void ColorChanged() override;
  void ShowHintChanged() override;
  void BiDiModeChanged() override;
  void BoundsChanged() override;
  // Writes TabStop to the widget's focus policy.
  virtual void ApplyTabStop();
  // Told after a control was placed inside, and after one was taken out.
  virtual void ControlInserted(TControl* control) { (void)control; }
  virtual void ControlRemoved(TControl* control) { (void)control; }

  // Frees the controls shown inside; each destructor of a container calls it first.
  void DestroyControls();

 private:
  friend class TControl;

  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  void UpdateTabChain();
  void CollectTabChain(std::vector<QWidget*>& chain) const;

  std::vector<TControl*> FControls;
  std::vector<TWinControl*> FTabList;
  bool FTabStop = false;
  bool FAligning = false;
  bool FAlignAgain = false;
};

}  // namespace VadiLanguage
