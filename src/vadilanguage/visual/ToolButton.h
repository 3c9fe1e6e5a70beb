#pragma once

#include "vadilanguage/visual/Control.h"

class QPixmap;

namespace VadiLanguage {

class TToolBar;

// A button of a tool bar. The bar sizes and places its buttons; only a separator's width is its
// own. The image is ImageIndex of the bar's Images; the caption shows under it when the bar's
// ShowCaptions is on.
class TToolButton : public TControl {
 public:
  explicit TToolButton(TComponent* owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TToolButtonStyle Style() const { return FStyle; }
  void SetStyle(TToolButtonStyle style);
  int32_t ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int32_t imageIndex);
  // Held down: a tbsCheck button that is checked.
  bool Down() const;
  void SetDown(bool down);
  // The bar starts a new row after this button.
  bool Wrap() const { return FWrap; }
  void SetWrap(bool wrap);
  bool IsSeparator() const { return FStyle == tbsSeparator || FStyle == tbsDivider; }

  TToolBar* ToolBar() const;

  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void Click() override;
  // The caption, when the bar shows it, against the part of the button inside the bar.
  void AddShownTexts(std::vector<TControlText>& texts) const override;

 protected:
  void CaptionChanged() override;
  void VisibleChanged() override;

 private:
  friend class TToolBar;

  // Where the bar puts the button, and how it draws it there; the widget is only touched where
  // that changes.
  void PlaceInBar(int32_t left, int32_t top, int32_t width, int32_t height);
  void ShowInBar(const QPixmap& image, int32_t imageWidth, int32_t imageHeight, bool showCaption, bool flat);
  void BarChanged();

  TToolButtonStyle FStyle = tbsButton;
  int32_t FImageIndex = -1;
  int32_t FOwnWidth = 23;
  // The caption's width in the bar's font, measured once per caption and font; -1 until then.
  int32_t FCaptionWidth = -1;
  // The cache key of the image the widget shows.
  int64_t FShownImage = 0;
  bool FWrap = false;
};

}  // namespace VadiLanguage
