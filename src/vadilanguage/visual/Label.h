#pragma once

#include "vadilanguage/visual/Control.h"

class QString;

namespace VadiLanguage {

// A line of text. With AutoSize (on by default) it takes the size of its caption, keeping its left
// edge, or its right edge when right-justified. A '&' marks an accelerator and is not shown; "&&"
// shows one '&'.
class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool autoSize);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment alignment);
  // Breaks the caption into lines within Width; AutoSize then sets only the height.
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool wordWrap);

  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void Loaded() override;
  // The caption is bounded by Width unless the label sizes itself to it or wraps it.
  void AddShownTexts(std::vector<TControlText>& texts) const override;

 protected:
  void CaptionChanged() override;
  void FontChanged() override;

 private:
  void AdjustBounds();
  void FitCaption();
  // The caption as shown, and the width of its widest line in the label's font.
  QString ShownCaption() const;
  int32_t CaptionWidth(const QString& shown) const;

  bool FAutoSize = true;
  bool FWordWrap = false;
  bool FAdjusting = false;
  TAlignment FAlignment = taLeftJustify;
};

}  // namespace VadiLanguage
