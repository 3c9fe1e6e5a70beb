/*
 * Keeps the stored properties of a shown component in step with the one Qt widget behind it. A
 * setter typically stores the value, then runs a hook such as ColorChanged or BoundsChanged that
 * subclasses can override, and the hook writes to the widget. Colour, font, hint display and
 * reading direction can also come from the parent: a Parent flag marks the control as following, a
 * Copy method fetches the value, and setting the property directly clears the flag. Position
 * changes go through SetBounds, which has the parent arrange its controls again when this one is
 * aligned.
 */
#include "vadilanguage/visual/Control.h"

#include <QWidget>
#include <algorithm>

#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/visual/Font.h"
#include "vadilanguage/visual/WinControl.h"
#include "vadilanguage/visual/internal/QtSupport.h"

namespace VadiLanguage {

const TClassInfo& TControl::StaticClass() {
  // The class information is built once, on the first call. The property table sits in a lambda
  // with a static of its own, so it is built when the lambda first runs, not together with info.
  static const TClassInfo info("TControl", &TComponent::StaticClass(), []() -> std::span<const TPropInfo> {
    static const TPropInfo properties[] = {
        Property<&TControl::Left, &TControl::SetLeft>("Left", TypeInfoInteger, pcPresentation),
        Property<&TControl::Top, &TControl::SetTop>("Top", TypeInfoInteger, pcPresentation),
        Property<&TControl::Width, &TControl::SetWidth>("Width", TypeInfoInteger, pcPresentation),
        Property<&TControl::Height, &TControl::SetHeight>("Height", TypeInfoInteger, pcPresentation),
        Property<&TControl::Align, &TControl::SetAlign>("Align", TypeInfoTAlign, pcPresentation),
        Property<&TControl::BiDiMode, &TControl::SetBiDiMode>("BiDiMode", TypeInfoTBiDiMode, pcPresentation),
        Property<&TControl::Color, &TControl::SetColor>("Color", TypeInfoTColor, pcPresentation),
        Property<&TControl::Cursor, &TControl::SetCursor>("Cursor", TypeInfoTCursor),
        Property<&TControl::Enabled, &TControl::SetEnabled>("Enabled", TypeInfoBoolean),
        Property<&TControl::Font, &TControl::SetFont>("Font", TFont::StaticClass().TypeInfo, pcPresentation),
        Property<&TControl::Hint, &TControl::SetHint>("Hint", TypeInfoString, pcText),
        Property<&TControl::ParentBiDiMode, &TControl::SetParentBiDiMode>("ParentBiDiMode", TypeInfoBoolean, pcPresentation),
        Property<&TControl::ParentColor, &TControl::SetParentColor>("ParentColor", TypeInfoBoolean, pcPresentation),
        Property<&TControl::ParentFont, &TControl::SetParentFont>("ParentFont", TypeInfoBoolean, pcPresentation),
        Property<&TControl::ParentShowHint, &TControl::SetParentShowHint>("ParentShowHint", TypeInfoBoolean),
        Property<&TControl::ShowHint, &TControl::SetShowHint>("ShowHint", TypeInfoBoolean),
        Property<&TControl::Visible, &TControl::SetVisible>("Visible", TypeInfoBoolean),
    };
    return properties;
  });
  return info;
}

TControl::TControl(TComponent* owner, QWidget* widget)
    : TComponent(owner), FWidget(widget), FFont(std::make_unique<TFont>()) {
  // From here on a change inside the font object itself, such as Font()->SetHeight, reaches the
  // widget through FontChange without passing SetFont.
  FFont->OnChange = TNotifyEvent::Of<&TControl::FontChange>(this);
  ApplyFont(*FWidget, *FFont, FollowsParent());
  // Set, not inherited: Qt would hand a parent's direction to every widget inside, also to a
  // control whose direction is its own.
  FWidget->setLayoutDirection(Qt::LeftToRight);
}

TControl::~TControl() {
  // Set before RemoveControl, so that Destroying already answers true for anything the parent does
  // while it lets go of this control.
  FDestroying = true;
  if (FParent != nullptr) FParent->RemoveControl(this);
  // The widget goes quietly: nothing it would signal now can reach a control any more.
  FWidget->blockSignals(true);
  delete FWidget;
}

bool TControl::Destroying() const {
  // Walks up through the parents, so a button on a panel counts as being freed as soon as the form
  // around the panel is.
  for (const TControl* control = this; control != nullptr; control = control->FParent)
    if (control->FDestroying) return true;
  return false;
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == FParent) return;
  // The search starts at parent itself, which covers both placing a control in itself and placing
  // it in a descendant. It runs before anything changes, so after the exception the control is
  // still where it was.
  for (const TWinControl* p = parent; p != nullptr; p = p->FParent)
    if (p == this)
      throw EComponentError("Control '" + Name() + "' cannot be shown inside itself or a control inside it");
  if (FParent != nullptr) FParent->RemoveControl(this);
  if (parent != nullptr) {
    parent->InsertControl(this);
  } else {
    FWidget->setParent(nullptr);
    VisibleChanged();
  }
}

void TControl::SetParentComponent(TComponent* parent) {
  // A parent that is null or no TWinControl fails the cast, and the control then keeps the parent
  // it has.
  if (auto* container = dynamic_cast<TWinControl*>(parent)) SetParent(container);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  SetBoundsQuietly(left, top, width, height);
  // An aligned control's place depends on its neighbours, so the parent arranges them again; with
  // alNone the new bounds simply stand.
  if (FParent != nullptr && FAlign != alNone) FParent->AlignControls();
}

// Takes 64 bits so that callers can pass sums that would overflow 32. 2147483647 comes back as
// 16777215, and negative values are held at the same distance below zero.
int32_t TControl::ClampCoordinate(int64_t value) {
  constexpr int64_t largest = QWIDGETSIZE_MAX;  // past it, Qt's own geometry arithmetic overflows
  return static_cast<int32_t>(std::clamp(value, -largest, largest));
}

void TControl::SetBoundsQuietly(int32_t left, int32_t top, int32_t width, int32_t height) {
  left = ClampCoordinate(left);
  top = ClampCoordinate(top);
  width = ClampCoordinate(width);
  height = ClampCoordinate(height);
  // Compared again after clamping: a request beyond the limit may come down to the bounds already
  // held, and then neither the widget nor BoundsChanged is bothered.
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  ApplyBounds();
  BoundsChanged();
}

void TControl::ApplyBounds() {
  // Mirrors the place within a right-to-left parent: with a client width of 400, Left 10 and Width
  // 75 the widget goes to 400 - 10 - 75 = 315, while FLeft stays 10. The result depends on the
  // parent's width and direction, so it holds until one of them changes. A negative size stays
  // stored, but the widget gets 0.
  const int32_t left = FParent != nullptr && FParent->UseRightToLeft()
                           ? ClampCoordinate(int64_t{FParent->ClientWidth()} - FLeft - FWidth)
                           : FLeft;
  FWidget->setGeometry(left, FTop, std::max(0, FWidth), std::max(0, FHeight));
}

void TControl::SetBiDiMode(TBiDiMode biDiMode) {
  // Cleared before the comparison: setting the value the control already has must still stop it
  // from following its parent.
  FParentBiDiMode = false;
  if (biDiMode == FBiDiMode) return;
  FBiDiMode = biDiMode;
  BiDiModeChanged();
}

void TControl::SetParentBiDiMode(bool parentBiDiMode) {
  FParentBiDiMode = parentBiDiMode;
  if (parentBiDiMode) CopyParentBiDiMode();
}

void TControl::CopyParentBiDiMode() {
  if (FParent == nullptr || FParent->FBiDiMode == FBiDiMode) return;
  // Written to the field directly, because SetBiDiMode would clear FParentBiDiMode and end the
  // following.
  FBiDiMode = FParent->FBiDiMode;
  BiDiModeChanged();
}

// Qt mirrors what it draws itself (a radio button's mark, a menu bar's titles, the alignment of a
// text that is not absolute) by the widget's layout direction.
void TControl::BiDiModeChanged() {
  FWidget->setLayoutDirection(UseRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
}

void TControl::SetCaption(const std::string& caption) {
  if (caption == FCaption) return;
  FCaption = caption;
  CaptionChanged();
}

void TControl::SetHint(const std::string& hint) {
  if (hint == FHint) return;
  FHint = hint;
  ApplyToolTip();
}

// An empty tooltip text makes Qt show none, so the hint stays stored while ShowHint is off.
void TControl::ApplyToolTip() { FWidget->setToolTip(FShowHint ? ToQString(FHint) : QString()); }

void TControl::SetShowHint(bool showHint) {
  FParentShowHint = false;
  if (showHint == FShowHint) return;
  FShowHint = showHint;
  ShowHintChanged();
}

void TControl::SetParentShowHint(bool parentShowHint) {
  FParentShowHint = parentShowHint;
  if (parentShowHint) CopyParentShowHint();
}

void TControl::CopyParentShowHint() {
  if (FParent == nullptr || FParent->FShowHint == FShowHint) return;
  FShowHint = FParent->FShowHint;
  ShowHintChanged();
}

void TControl::ShowHintChanged() { ApplyToolTip(); }

void TControl::SetColor(TColor color) {
  // There is no early return for an equal colour, since clearing FParentColor alone already
  // changes what ColorChanged passes on.
  FParentColor = false;
  FColor = color;
  ColorChanged();
}

void TControl::SetParentColor(bool parentColor) {
  if (parentColor == FParentColor) return;
  FParentColor = parentColor;
  if (parentColor) CopyParentColor();
  else ColorChanged();
}

void TControl::CopyParentColor() {
  if (FParent != nullptr) FColor = FParent->FColor;
  // Runs without a parent too, because the flag may have just changed even though the colour did
  // not.
  ColorChanged();
}

void TControl::ColorChanged() { ApplyBackground(*FWidget, QPalette::Window, FColor, !FParentColor, FollowsParent()); }

void TControl::SetCursor(TCursor cursor) {
  FCursor = cursor;
  ApplyCursor(*FWidget, cursor);
}

void TControl::SetFont(TFont* font) {
  if (font == nullptr) RaiseAssignError(nullptr, "TFont");
  // Copies into the existing font object, so the pointer handed out by Font() and the OnChange
  // handler set in the constructor stay in place.
  FFont->Assign(*font);
}

void TControl::SetParentFont(bool parentFont) {
  FParentFont = parentFont;
  if (parentFont) CopyParentFont();
}

void TControl::FontChange(TObject* sender) {
  (void)sender;
  // A change made directly to the font ends ParentFont; one that arrives from CopyParentFont must
  // not.
  if (!FCopyingParentFont) FParentFont = false;
  FontChanged();
}

void TControl::CopyParentFont() {
  if (FParent == nullptr) return;
  // Has to stand before Assign: without the flag FontChange would take the copy for a change of
  // the control's own and stop it from following its parent.
  const TFlagScope copying(FCopyingParentFont);
  FFont->Assign(*FParent->Font());
}

void TControl::FontChanged() { ApplyFont(*FWidget, *FFont, FollowsParent()); }

void TControl::SetVisible(bool visible) {
  if (visible == FVisible) return;
  FVisible = visible;
  VisibleChanged();
  if (FParent != nullptr && FAlign != alNone) FParent->AlignControls();
}

void TControl::VisibleChanged() {
  // A widget without a parent would be a window of its own: it stays hidden until placed.
  FWidget->setVisible(FVisible && FParent != nullptr);
}

void TControl::SetEnabled(bool enabled) {
  FEnabled = enabled;
  FWidget->setEnabled(enabled);
}

void TControl::SetAlign(TAlign align) {
  if (align == FAlign) return;
  FAlign = align;
  // Asked for even when the new value is alNone, unlike in SetBounds, because the controls that
  // are still aligned may need the room this one gives up.
  if (FParent != nullptr) FParent->AlignControls();
}

void TControl::Click() {
  if (FOnClick.Assigned()) FOnClick(this);
}

void TControl::AddShownTexts(std::vector<TControlText>& texts) const {
  // Needed and Available keep their defaults of 0 and -1, so the hint is listed without a width
  // limit.
  if (!FHint.empty()) texts.push_back({"Hint", FHint, "hint"});
}

void TControl::ChangeScale(int32_t multiplier, int32_t divisor, int32_t fontMultiplier, int32_t fontDivisor) {
  // With 120 / 96 a Left of 8 becomes 10 and a Width of 80 becomes 100. The quiet form does not
  // make the parent arrange its controls for this one's change.
  SetBoundsQuietly(MulDiv(FLeft, multiplier, divisor), MulDiv(FTop, multiplier, divisor),
                   MulDiv(FWidth, multiplier, divisor), MulDiv(FHeight, multiplier, divisor));
  // A font taken from the parent is left alone: it is replaced when the parent's font is copied,
  // and scaling it here as well could apply the factor twice.
  if (!FParentFont) FFont->SetHeight(MulDiv(FFont->Height(), fontMultiplier, fontDivisor));
}

}  // namespace VadiLanguage
