/*
 * Maintains the tree of controls: FControls holds the controls inside in the order they came, and
 * FTabList holds those of them that are TWinControls, in tab order. InsertControl() and
 * RemoveControl() keep both lists and the FParent pointers in step, then call AlignControls() for
 * aligned controls and UpdateTabChain() for the Tab sequence. Changes of font, colour, hint and
 * reading direction travel down to the controls that follow their parent. Once destruction has
 * begun, layout and tab work is skipped.
 */
#include "vadilanguage/visual/WinControl.h"

#include <QWidget>
#include <algorithm>

#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/visual/Font.h"
#include "vadilanguage/visual/internal/QtSupport.h"

namespace VadiLanguage {

const TClassInfo& TWinControl::StaticClass() {
  static const TClassInfo info("TWinControl", &TControl::StaticClass(), []() -> std::span<const TPropInfo> {
    static const TPropInfo properties[] = {
        Property<&TWinControl::TabOrder, &TWinControl::SetTabOrder>("TabOrder", TypeInfoTTabOrder),
        Property<&TWinControl::TabStop, &TWinControl::SetTabStop>("TabStop", TypeInfoBoolean),
    };
    return properties;
  });
  return info;
}

// In a constructor this call reaches the ApplyTabStop() of this class even if a derived class
// overrides it, so such a class has to apply its own policy itself.
TWinControl::TWinControl(TComponent* owner, QWidget* widget) : TControl(owner, widget) { ApplyTabStop(); }

TWinControl::~TWinControl() {
  // Marks the destruction first, so RemoveControl() only unlinks each departing control and skips
  // the hooks and the layout.
  BeginDestroying();
  DestroyControls();
}

void TWinControl::DestroyControls() {
  // Each control takes itself out of the list as it goes.
  while (!FControls.empty()) delete FControls.back();
}

QWidget* TWinControl::ClientWidget() const { return Widget(); }

void TWinControl::InsertControl(TControl* control) {
  FControls.push_back(control);
  control->FParent = this;
  auto* container = dynamic_cast<TWinControl*>(control);
  if (container != nullptr) FTabList.push_back(container);
  // Qt hides a widget when its parent changes, so VisibleChanged() comes later. FParent is set
  // before the copies from the parent, and the reading direction is copied before ApplyBounds(),
  // since it affects where the control shows.
  control->Widget()->setParent(ClientWidget());
  if (control->FParentBiDiMode) control->CopyParentBiDiMode();
  control->ApplyBounds();
  if (control->FParentFont) control->CopyParentFont();
  if (control->FParentColor) control->CopyParentColor();
  if (control->FParentShowHint) control->CopyParentShowHint();
  control->VisibleChanged();
  ControlInserted(control);
  if (control->Align() != alNone) AlignControls();
  if (container != nullptr) UpdateTabChain();
}

// The control must be in FControls, since erasing the end iterator is undefined.
void TWinControl::RemoveControl(TControl* control) {
  FControls.erase(std::find(FControls.begin(), FControls.end(), control));
  const auto tab = std::find(FTabList.begin(), FTabList.end(), control);
  const bool inTabList = tab != FTabList.end();
  if (inTabList) FTabList.erase(tab);
  control->FParent = nullptr;
  if (Destroying()) return;
  ControlRemoved(control);
  if (control->Align() != alNone) AlignControls();
  if (inTabList) UpdateTabChain();
}

TTabOrder TWinControl::TabOrder() const {
  const TWinControl* parent = Parent();
  if (parent == nullptr) return -1;
  const auto found = std::find(parent->FTabList.begin(), parent->FTabList.end(), this);
  return static_cast<TTabOrder>(found - parent->FTabList.begin());
}

void TWinControl::SetTabOrder(TTabOrder tabOrder) {
  TWinControl* parent = Parent();
  if (parent == nullptr) return;
  std::vector<TWinControl*>& list = parent->FTabList;
  // Taken out first, so the index counts the other controls: in A, B, C, moving A to 1 gives B, A,
  // C, and moving it to 2 or to -1 gives B, C, A.
  list.erase(std::find(list.begin(), list.end(), this));
  if (tabOrder < 0 || static_cast<size_t>(tabOrder) >= list.size()) list.push_back(this);
  else list.insert(list.begin() + tabOrder, this);
  parent->UpdateTabChain();
}

void TWinControl::SetTabStop(bool tabStop) {
  if (tabStop == FTabStop) return;
  FTabStop = tabStop;
  ApplyTabStop();
}

void TWinControl::ApplyTabStop() { Widget()->setFocusPolicy(FTabStop ? Qt::StrongFocus : Qt::ClickFocus); }

bool TWinControl::Focused() const { return Widget()->hasFocus(); }

bool TWinControl::CanFocus() const {
  for (const TControl* control = this; control != nullptr; control = control->Parent())
    if (!control->Visible() || !control->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() { Widget()->setFocus(Qt::OtherFocusReason); }

TWinControl* TWinControl::FindFirstTabStop() const {
  for (TWinControl* control : FTabList) {
    if (!control->Visible() || !control->Enabled()) continue;
    // The focus policy is asked too, because an override of ApplyTabStop() may leave out Tab
    // although TabStop is on.
    if (control->TabStop() && (control->Widget()->focusPolicy() & Qt::TabFocus) != 0) return control;
    if (TWinControl* inner = control->FindFirstTabStop()) return inner;
  }
  return nullptr;
}

// Rebuilds the order for the whole tree from the topmost control, because the last widget inside
// one container has to be linked to the first one after it.
void TWinControl::UpdateTabChain() {
  TWinControl* root = this;
  while (root->Parent() != nullptr) root = root->Parent();
  if (root->Destroying()) return;
  std::vector<QWidget*> chain;
  root->CollectTabChain(chain);
  for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TWinControl::CollectTabChain(std::vector<QWidget*>& chain) const {
  for (const TWinControl* control : FTabList) {
    chain.push_back(control->Widget());
    control->CollectTabChain(chain);
  }
}

void TWinControl::AlignControls() {
  if (Destroying()) return;
  // Placing a control can lead back here, for instance when it changes its own size. The nested
  // call only leaves a note, and the running one does another round, up to four in all.
  if (FAligning) {
    FAlignAgain = true;
    return;
  }
  const TFlagScope aligning(FAligning);
  // A control whose size follows its contents may change while it is placed; a few rounds settle it.
  for (int round = 0; round < 4; ++round) {
    FAlignAgain = false;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = ClientWidth();
    int32_t bottom = ClientHeight();
    // Controls at an edge narrow the free area. In a 200 by 100 client area, an alTop control 20
    // high and an alLeft one 50 wide leave alClient 150 by 80 at (50, 20).
    const auto place = [&](TAlign align) {
      for (TControl* control : FControls) {
        if (control->Align() != align || !control->Visible()) continue;
        const int32_t width = std::max(0, right - left);
        const int32_t height = std::max(0, bottom - top);
        switch (align) {
          case alTop:
            control->SetBoundsQuietly(left, top, width, control->Height());
            // The height is read again after placing, because the control may have changed it in
            // response to its new width.
            top += control->Height();
            break;
          case alBottom:
            control->SetBoundsQuietly(left, bottom - control->Height(), width, control->Height());
            bottom -= control->Height();
            break;
          case alLeft:
            control->SetBoundsQuietly(left, top, control->Width(), height);
            left += control->Width();
            break;
          case alRight:
            control->SetBoundsQuietly(right - control->Width(), top, control->Width(), height);
            right -= control->Width();
            break;
          case alClient: control->SetBoundsQuietly(left, top, width, height); break;
          default: break;
        }
      }
    };
    // Top and bottom go first and so span the full width; left and right get the height between
    // them.
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) place(align);
    if (!FAlignAgain) break;
  }
}

void TWinControl::BoundsChanged() {
  if (UseRightToLeft()) MirrorControls();
  AlignControls();
}

void TWinControl::MirrorControls() {
  if (Destroying()) return;
  for (TControl* control : FControls) control->ApplyBounds();
}

void TWinControl::Loaded() {
  TControl::Loaded();
  AlignControls();
  UpdateTabChain();
}

void TWinControl::ChangeScale(int32_t multiplier, int32_t divisor, int32_t fontMultiplier, int32_t fontDivisor) {
  TControl::ChangeScale(multiplier, divisor, fontMultiplier, fontDivisor);
  for (TControl* control : FControls) control->ChangeScale(multiplier, divisor, fontMultiplier, fontDivisor);
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  for (TControl* control : FControls)
    if (control->FParentFont) control->CopyParentFont();
}

void TWinControl::ColorChanged() {
  TControl::ColorChanged();
  for (TControl* control : FControls)
    if (control->FParentColor) control->CopyParentColor();
}

void TWinControl::BiDiModeChanged() {
  TControl::BiDiModeChanged();
  for (TControl* control : FControls)
    if (control->FParentBiDiMode) control->CopyParentBiDiMode();
  // Runs for all controls inside, including those with a direction of their own, because their
  // place depends on this container's direction.
  MirrorControls();
}

void TWinControl::ShowHintChanged() {
  TControl::ShowHintChanged();
  for (TControl* control : FControls)
    if (control->FParentShowHint) control->CopyParentShowHint();
}

}  // namespace VadiLanguage
