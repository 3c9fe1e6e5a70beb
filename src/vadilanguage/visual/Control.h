#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vadilanguage/core/Component.h"
#include "vadilanguage/core/Event.h"
#include "vadilanguage/visual/ControlTypes.h"
#include "vadilanguage/visual/GraphicsTypes.h"

class QWidget;

namespace VadiLanguage {

class TFont;
class TWinControl;

// A text a control shows and the room it has for it: the property that holds it, the text as
// shown, the width it needs (the control's own margins included) and the width the control gives
// it, -1 when the control grows with its text.
struct TControlText {
  std::string Property;
  std::string Text;
  std::string What = "control";  // the kind of control, for messages: "button"
  int32_t Needed = 0;
  int32_t Available = -1;
};

// A component that is shown: inside its parent at Left, Top, in the parent's client coordinates,
// Width by Height pixels. Each control keeps one Qt widget behind it and writes every property to
// that widget at once. The parent shows the control; the owner frees it; a parent that is freed
// frees the controls it shows.
class TControl : public TComponent {
 public:
  ~TControl() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TWinControl* Parent() const { return FParent; }
  // Shows the control inside parent, or nowhere for null. Refuses the control itself and a control
  // inside it with EComponentError.
  virtual void SetParent(TWinControl* parent);
  // A stored form places a control inside the enclosing control.
  void SetParentComponent(TComponent* parent) override;
  TComponent* GetParentComponent() const override;

  int32_t Left() const { return FLeft; }
  void SetLeft(int32_t left) { SetBounds(left, FTop, FWidth, FHeight); }
  int32_t Top() const { return FTop; }
  void SetTop(int32_t top) { SetBounds(FLeft, top, FWidth, FHeight); }
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t width) { SetBounds(FLeft, FTop, width, FHeight); }
  int32_t Height() const { return FHeight; }
  void SetHeight(int32_t height) { SetBounds(FLeft, FTop, FWidth, height); }
  // Positions and sizes beyond what a widget can take (such as 2147483647 from a language file)
  // are held at the largest a widget takes.
  virtual void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
  static int32_t ClampCoordinate(int64_t value);
  // The size of the area the control shows other controls in.
  virtual int32_t ClientWidth() const { return FWidth; }
  virtual int32_t ClientHeight() const { return FHeight; }

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& caption);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& hint);
  TColor Color() const { return FColor; }
  void SetColor(TColor color);
  // Takes the parent's colour, now and whenever it changes; setting Color turns it off.
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool parentColor);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor cursor);
  TFont* Font() const { return FFont.get(); }
  // Copies font; the control keeps its own.
  void SetFont(TFont* font);
  // Takes the parent's font, now and whenever it changes; changing Font turns it off.
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool parentFont);
  bool Visible() const { return FVisible; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool enabled);
  // The hint shows as a tooltip only while ShowHint is on.
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool showHint);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool parentShowHint);
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign align);
  // Right to left: texts read and align from the right, and a control inside this one shows at
  // the mirrored place of its Left within this control's client area (Left itself stays as
  // designed), so that the whole layout runs from the right.
  TBiDiMode BiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TBiDiMode biDiMode);
  // Takes the parent's BiDiMode, now and whenever it changes; setting BiDiMode turns it off.
  bool ParentBiDiMode() const { return FParentBiDiMode; }
  void SetParentBiDiMode(bool parentBiDiMode);
  bool UseRightToLeft() const { return FBiDiMode == bdRightToLeft; }

  TNotifyEvent OnClick() const { return FOnClick; }
  void SetOnClick(const TNotifyEvent& onClick) { FOnClick = onClick; }
  // Raises OnClick; the widget calls it when the user clicks.
  virtual void Click();

  // Scales position and size by multiplier / divisor, and the font of its own by
  // fontMultiplier / fontDivisor.
  virtual void ChangeScale(int32_t multiplier, int32_t divisor, int32_t fontMultiplier, int32_t fontDivisor);

  QWidget* Widget() const { return FWidget; }

  // Adds the texts the control shows, measured in its own font, for the fit check and the pictures
  // of its form. Every control shows its Hint over the whole of it, without bounds.
  virtual void AddShownTexts(std::vector<TControlText>& texts) const;

 protected:
  // widget becomes the control's; subclasses build it, and a parent's widget never frees it.
  TControl(TComponent* owner, QWidget* widget);

  bool Loading() const { return ComponentState().Contains(csLoading); }
  // Whether the control takes both its font and its colour from its parent, and so is told of
  // every change of them: its widget may then share the parent widget's font and palette.
  bool FollowsParent() const { return FParentFont && FParentColor; }
  // True while this control or the window it is shown in is being freed: nothing it shows needs
  // to be laid out or measured any more.
  bool Destroying() const;
  void BeginDestroying() { FDestroying = true; }

  // Hooks after a property changed; each writes it to the widget.
  virtual void CaptionChanged() {}
  virtual void FontChanged();
  virtual void ColorChanged();
  virtual void VisibleChanged();
  virtual void ShowHintChanged();
  virtual void BiDiModeChanged();
  virtual void BoundsChanged() {}
  // Moves the widget to the stored bounds, mirrored within a right-to-left parent.
  virtual void ApplyBounds();

  // Sets the bounds without asking the parent to arrange its controls again.
  void SetBoundsQuietly(int32_t left, int32_t top, int32_t width, int32_t height);

 private:
  friend class TWinControl;

  void FontChange(TObject* sender);
  void CopyParentFont();
  void CopyParentColor();
  void CopyParentShowHint();
  void CopyParentBiDiMode();
  void ApplyToolTip();

  QWidget* FWidget;
  TWinControl* FParent = nullptr;
  int32_t FLeft = 0;
  int32_t FTop = 0;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  std::string FCaption;
  std::string FHint;
  TColor FColor = clBtnFace;
  TCursor FCursor = crDefault;
  std::unique_ptr<TFont> FFont;
  bool FParentColor = true;
  bool FParentFont = true;
  bool FCopyingParentFont = false;
  bool FVisible = true;
  bool FEnabled = true;
  bool FShowHint = false;
  bool FParentShowHint = true;
  bool FParentBiDiMode = true;
  TBiDiMode FBiDiMode = bdLeftToRight;
  bool FDestroying = false;
  TAlign FAlign = alNone;
  TNotifyEvent FOnClick;
};

}  // namespace VadiLanguage
