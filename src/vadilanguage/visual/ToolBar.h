#pragma once

#include <vector>

#include "vadilanguage/visual/WinControl.h"

namespace VadiLanguage {

class TImageList;
class TToolButton;

// A bar of tool buttons, aligned to the top of its parent by default. The bar sizes its buttons
// itself, all alike, from the widest caption and the image size, and places them in rows: a button
// that does not fit the bar's width starts a new row (with Wrapable). With AutoSize the bar is as
// tall as its rows plus its edges. It lays out again whenever a caption, an image, a font or its
// width changes; during an update of the application (a language file being applied), once at the
// end of it.
class TToolBar : public TWinControl {
 public:
  explicit TToolBar(TComponent* owner);
  ~TToolBar() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool autoSize);
  // The smallest size of a button; captions and images may make the buttons larger.
  int32_t ButtonWidth() const { return FButtonWidth; }
  void SetButtonWidth(int32_t buttonWidth);
  int32_t ButtonHeight() const { return FButtonHeight; }
  void SetButtonHeight(int32_t buttonHeight);
  TEdgeBorders EdgeBorders() const { return FEdgeBorders; }
  void SetEdgeBorders(TEdgeBorders edgeBorders);
  TEdgeStyle EdgeInner() const { return FEdgeInner; }
  void SetEdgeInner(TEdgeStyle edgeInner);
  TEdgeStyle EdgeOuter() const { return FEdgeOuter; }
  void SetEdgeOuter(TEdgeStyle edgeOuter);
  // Flat buttons show a frame only while the mouse is over them.
  bool Flat() const { return FFlat; }
  void SetFlat(bool flat);
  TImageList* Images() const { return FImages; }
  void SetImages(TImageList* images);
  // Space before the first button of each row.
  int32_t Indent() const { return FIndent; }
  void SetIndent(int32_t indent);
  bool ShowCaptions() const { return FShowCaptions; }
  void SetShowCaptions(bool showCaptions);
  bool Wrapable() const { return FWrapable; }
  void SetWrapable(bool wrapable);

  int ButtonCount() const { return static_cast<int>(FButtons.size()); }
  TToolButton* Buttons(int index) const { return FButtons.at(static_cast<size_t>(index)); }
  int RowCount() const { return FRowCount; }

  // Sizes and places the buttons, and with AutoSize the bar's height; during an update of the
  // application, when it ends.
  void ArrangeButtons();
  // The width a button needs for its caption in the bar's font; 0 when the bar shows no captions.
  int32_t CaptionWidth(const TToolButton& button) const;
  // The button whose caption decides how wide all buttons are; null when no caption does.
  const TToolButton* WidestCaption() const;

  void Loaded() override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  void ControlInserted(TControl* control) override;
  void ControlRemoved(TControl* control) override;
  void BoundsChanged() override;
  void FontChanged() override;
  void ApplyTabStop() override;
  void Updated() override;

 private:
  void ImagesChanged(TObject* sender);
  int32_t EdgeWidth(TEdgeBorder edge) const;
  void UpdateEdges();

  std::vector<TToolButton*> FButtons;
  TImageList* FImages = nullptr;
  TEdgeBorders FEdgeBorders{ebTop};
  TEdgeStyle FEdgeInner = esRaised;
  TEdgeStyle FEdgeOuter = esLowered;
  int32_t FButtonWidth = 23;
  int32_t FButtonHeight = 22;
  int32_t FIndent = 0;
  int FRowCount = 0;
  bool FAutoSize = false;
  bool FFlat = false;
  bool FShowCaptions = false;
  bool FWrapable = true;
  bool FArranging = false;
};

}  // namespace VadiLanguage
