/*
 * Lays out the controls of a tool bar in rows and draws the bar's edges. Nearly every change,
 * whether of a property, the font, the images, the bounds or the controls, ends in ArrangeButtons,
 * which works out one common button size, places the visible controls from left to right and, with
 * AutoSize, fits the bar's height. Each button caches its caption's width in FCaptionWidth, where
 * -1 means not measured; a new font or a move to this bar resets it. FArranging keeps the changes
 * that a pass makes itself from starting another.
 */
#include "vadilanguage/visual/ToolBar.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <algorithm>

#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/visual/ImageList.h"
#include "vadilanguage/visual/ToolButton.h"
#include "vadilanguage/visual/internal/QtSupport.h"

namespace VadiLanguage {

namespace {

// A button is this much wider than its caption or image. The class library's buttons are 7 pixels
// wider than their caption in MS Sans Serif; DejaVu Sans, which stands in for it, sets those
// captions about 3 pixels wider, so 4 pixels keep stored tool bars at their stored size.
constexpr int CaptionPadding = 4;
// An image 16 pixels wide asks for a button 23 wide.
constexpr int ImagePadding = 7;
// Above the image and below the caption, plus the pixel between them.
constexpr int VerticalPadding = 7;
// Used while captions are off: an image 16 pixels high asks for a button 22 high.
constexpr int ImageOnlyVerticalPadding = 6;

// Draws the bar's edges: for each edge an outer and an inner line, raised or lowered.
class TToolBarWidget : public QWidget {
 public:
  explicit TToolBarWidget(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

  // Copies of the tool bar's edge properties, which UpdateEdges refreshes before it asks for a
  // repaint.
  TEdgeBorders Borders{ebTop};
  TEdgeStyle Inner = esRaised;
  TEdgeStyle Outer = esLowered;

 protected:
  void paintEvent(QPaintEvent* event) override {
    (void)event;
    QPainter painter(this);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    int inset = 0;
    // The outer line comes first, and each line drawn moves the next one inward by a pixel. With
    // only ebTop, a lowered outer and a raised inner style give a dark line at y 0 and a light one
    // at y 1. A style of esNone takes no pixel, so the inner line then lies at the very edge.
    for (TEdgeStyle style : {Outer, Inner}) {
      if (style == esNone) continue;
      // A raised line is light at the top and left, dark at the bottom and right; lowered the reverse.
      const QColor topLeft = style == esRaised ? light : dark;
      const QColor bottomRight = style == esRaised ? dark : light;
      // Both end points belong to the line, so the last column of a bar 150 wide is 149, and 148
      // for the second line.
      const int right = width() - 1 - inset;
      const int bottom = height() - 1 - inset;
      if (Borders.Contains(ebTop)) {
        painter.setPen(topLeft);
        painter.drawLine(inset, inset, right, inset);
      }
      if (Borders.Contains(ebLeft)) {
        painter.setPen(topLeft);
        painter.drawLine(inset, inset, inset, bottom);
      }
      if (Borders.Contains(ebBottom)) {
        painter.setPen(bottomRight);
        painter.drawLine(inset, bottom, right, bottom);
      }
      if (Borders.Contains(ebRight)) {
        painter.setPen(bottomRight);
        painter.drawLine(right, inset, right, bottom);
      }
      ++inset;
    }
  }
};

}  // namespace

const TClassInfo& TToolBar::StaticClass() {
  static const TClassInfo info(
      "TToolBar", &TWinControl::StaticClass(),
      []() -> std::span<const TPropInfo> {
        static const TPropInfo properties[] = {
            Property<&TToolBar::AutoSize, &TToolBar::SetAutoSize>("AutoSize", TypeInfoBoolean, pcPresentation),
            Property<&TToolBar::ButtonHeight, &TToolBar::SetButtonHeight>("ButtonHeight", TypeInfoInteger, pcPresentation),
            Property<&TToolBar::ButtonWidth, &TToolBar::SetButtonWidth>("ButtonWidth", TypeInfoInteger, pcPresentation),
            Property<&TToolBar::Caption, &TToolBar::SetCaption>("Caption", TypeInfoTCaption, pcText),
            Property<&TToolBar::EdgeBorders, &TToolBar::SetEdgeBorders>("EdgeBorders", TypeInfoTEdgeBorders),
            Property<&TToolBar::EdgeInner, &TToolBar::SetEdgeInner>("EdgeInner", TypeInfoTEdgeStyle),
            Property<&TToolBar::EdgeOuter, &TToolBar::SetEdgeOuter>("EdgeOuter", TypeInfoTEdgeStyle),
            Property<&TToolBar::Flat, &TToolBar::SetFlat>("Flat", TypeInfoBoolean),
            Property<&TToolBar::Images, &TToolBar::SetImages>("Images", TImageList::StaticClass().TypeInfo),
            Property<&TToolBar::Indent, &TToolBar::SetIndent>("Indent", TypeInfoInteger, pcPresentation),
            Property<&TToolBar::ShowCaptions, &TToolBar::SetShowCaptions>("ShowCaptions", TypeInfoBoolean),
            Property<&TToolBar::Wrapable, &TToolBar::SetWrapable>("Wrapable", TypeInfoBoolean, pcPresentation),
        };
        return properties;
      },
      &CreateComponent<TToolBar>);
  return info;
}

TToolBar::TToolBar(TComponent* owner)
    : TWinControl(owner, new TToolBarWidget(UnplacedParent("TToolBar"))) {
  // A base constructor cannot reach this class's version, so the focus policy is set here.
  ApplyTabStop();
  SetBounds(0, 0, 150, 29);
  SetAlign(alTop);
}

// The controls go here, while FButtons and this class's overrides still exist to hear of each
// removal. BeginDestroying comes first so that those removals arrange nothing.
TToolBar::~TToolBar() {
  BeginDestroying();
  DestroyControls();
  if (FImages != nullptr) FImages->UnRegisterChanges(TNotifyEvent::Of<&TToolBar::ImagesChanged>(this));
}

void TToolBar::SetAutoSize(bool autoSize) {
  FAutoSize = autoSize;
  ArrangeButtons();
}

void TToolBar::SetButtonWidth(int32_t buttonWidth) {
  FButtonWidth = buttonWidth;
  ArrangeButtons();
}

void TToolBar::SetButtonHeight(int32_t buttonHeight) {
  FButtonHeight = buttonHeight;
  ArrangeButtons();
}

void TToolBar::SetEdgeBorders(TEdgeBorders edgeBorders) {
  FEdgeBorders = edgeBorders;
  UpdateEdges();
}

void TToolBar::SetEdgeInner(TEdgeStyle edgeInner) {
  FEdgeInner = edgeInner;
  UpdateEdges();
}

void TToolBar::SetEdgeOuter(TEdgeStyle edgeOuter) {
  FEdgeOuter = edgeOuter;
  UpdateEdges();
}

// The edges take room from the buttons, so a change needs a new arrangement as well as a repaint.
void TToolBar::UpdateEdges() {
  auto* widget = static_cast<TToolBarWidget*>(Widget());
  widget->Borders = FEdgeBorders;
  widget->Inner = FEdgeInner;
  widget->Outer = FEdgeOuter;
  widget->update();
  ArrangeButtons();
}

// Must agree with what paintEvent draws: 2 pixels for an edge with both styles set, 1 with one of
// them, and 0 for an edge that is not in FEdgeBorders.
int32_t TToolBar::EdgeWidth(TEdgeBorder edge) const {
  if (!FEdgeBorders.Contains(edge)) return 0;
  return (FEdgeInner != esNone ? 1 : 0) + (FEdgeOuter != esNone ? 1 : 0);
}

void TToolBar::SetFlat(bool flat) {
  FFlat = flat;
  ArrangeButtons();
}

// Setting the same list again returns early and so does not register twice. The old list is
// unlinked before the new one is linked; the free notification lets Notification clear FImages
// when the list is freed.
void TToolBar::SetImages(TImageList* images) {
  if (images == FImages) return;
  const TNotifyEvent link = TNotifyEvent::Of<&TToolBar::ImagesChanged>(this);
  if (FImages != nullptr) {
    FImages->UnRegisterChanges(link);
    FImages->RemoveFreeNotification(this);
  }
  FImages = images;
  if (images != nullptr) {
    images->FreeNotification(this);
    images->RegisterChanges(link);
  }
  ArrangeButtons();
}

void TToolBar::ImagesChanged(TObject* sender) {
  (void)sender;
  ArrangeButtons();
}

void TToolBar::SetIndent(int32_t indent) {
  FIndent = indent;
  ArrangeButtons();
}

void TToolBar::SetShowCaptions(bool showCaptions) {
  FShowCaptions = showCaptions;
  ArrangeButtons();
}

void TToolBar::SetWrapable(bool wrapable) {
  FWrapable = wrapable;
  ArrangeButtons();
}

void TToolBar::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation == opRemove && component == FImages) {
    // Cleared before arranging, which would otherwise ask the departing list for its size and
    // pixmaps.
    FImages = nullptr;
    ArrangeButtons();
  }
}

// Controls that are not tool buttons are arranged too, but have no place in FButtons.
void TToolBar::ControlInserted(TControl* control) {
  if (auto* button = dynamic_cast<TToolButton*>(control)) {
    FButtons.push_back(button);
    button->FCaptionWidth = -1;  // it may come from a bar of another font
  }
  ArrangeButtons();
}

// Only addresses are compared, so a control that is no button is simply not found.
void TToolBar::ControlRemoved(TControl* control) {
  const auto found = std::find(FButtons.begin(), FButtons.end(), control);
  if (found != FButtons.end()) FButtons.erase(found);
  ArrangeButtons();
}

// A new width can move the row breaks. The height that ArrangeButtons sets also leads here, where
// FArranging stops it.
void TToolBar::BoundsChanged() {
  TWinControl::BoundsChanged();
  ArrangeButtons();
}

void TToolBar::FontChanged() {
  TWinControl::FontChanged();
  for (TToolButton* button : FButtons) button->FCaptionWidth = -1;
  ArrangeButtons();
}

void TToolBar::ApplyTabStop() { Widget()->setFocusPolicy(TabStop() ? Qt::TabFocus : Qt::NoFocus); }

void TToolBar::Loaded() {
  TWinControl::Loaded();
  ArrangeButtons();
}

void TToolBar::Updated() { ArrangeButtons(); }

// The width a caption needs with its padding, or 0 where none is shown. A width that is not cached
// is measured but not stored, as the button is const here.
int32_t TToolBar::CaptionWidth(const TToolButton& button) const {
  if (!FShowCaptions || button.IsSeparator()) return 0;
  const int32_t width = button.FCaptionWidth >= 0
                            ? button.FCaptionWidth
                            : QFontMetrics(Widget()->font()).horizontalAdvance(WithoutAccelerators(ToQString(button.Caption())));
  return width + CaptionPadding;
}

// Gives the visible button whose caption makes the buttons wider than FButtonWidth, or null when
// none does. With FButtonWidth 23, captions of 30 and 40 pixels need 34 and 44, so the second is
// given; among equals the first wins.
const TToolButton* TToolBar::WidestCaption() const {
  const TToolButton* widest = nullptr;
  int32_t widestWidth = 0;
  for (const TToolButton* button : FButtons)
    if (const int32_t width = CaptionWidth(*button); width > widestWidth && button->Visible()) {
      widest = button;
      widestWidth = width;
    }
  return widestWidth > FButtonWidth ? widest : nullptr;
}

void TToolBar::ArrangeButtons() {
  // A pass that is put off here is made up for by Updated.
  if (Destroying() || FArranging || DeferUntilUpdated()) return;
  const TFlagScope arranging(FArranging);

  const int32_t imageWidth = FImages != nullptr ? FImages->Width() : 0;
  const int32_t imageHeight = FImages != nullptr ? FImages->Height() : 0;
  int32_t buttonWidth;
  int32_t buttonHeight;
  if (FShowCaptions) {
    const QFontMetrics metrics(Widget()->font());
    int32_t captionWidth = 0;
    for (TToolButton* button : FButtons) {
      if (button->IsSeparator()) continue;
      // Shaping a text is the dearest part of arranging: each caption is measured once.
      if (button->FCaptionWidth < 0)
        button->FCaptionWidth = metrics.horizontalAdvance(WithoutAccelerators(ToQString(button->Caption())));
      captionWidth = std::max(captionWidth, button->FCaptionWidth);
    }
    // With FButtonWidth 23, a widest caption of 40 and images 16 wide, this is the largest of 23,
    // 44 and 23, so every button becomes 44 wide.
    buttonWidth = std::max({FButtonWidth, captionWidth + CaptionPadding, imageWidth + ImagePadding});
    // The image stands above the caption, so their heights add up: 16 and 15 with the padding make
    // 38.
    buttonHeight = std::max(FButtonHeight, imageHeight + metrics.height() + VerticalPadding);
  } else {
    buttonWidth = std::max(FButtonWidth, imageWidth + ImagePadding);
    buttonHeight = std::max(FButtonHeight, imageHeight + ImageOnlyVerticalPadding);
  }

  const int32_t rowStart = EdgeWidth(ebLeft) + FIndent;
  const int32_t rowEnd = Width() - EdgeWidth(ebRight);
  int32_t x = rowStart;
  int32_t y = EdgeWidth(ebTop);
  int rows = 0;
  bool breakBefore = false;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* control = Controls(i);
    if (!control->Visible()) continue;
    auto* button = dynamic_cast<TToolButton*>(control);
    // Separators and controls of other kinds keep their own width; all other buttons share the
    // common one.
    const int32_t width = button == nullptr ? control->Width() : button->IsSeparator() ? button->FOwnWidth : buttonWidth;
    const int32_t height = button == nullptr ? control->Height() : buttonHeight;
    // The first visible control opens row 1 without a break. Later ones break after a button with
    // Wrap, even if Wrapable is off, or when they would pass the row's end: from 0 to 100, buttons
    // of 44 stand at 0 and 44, and the third would end at 132. A control wider than the whole row
    // stays at its start, since a break would gain nothing.
    if (rows == 0) {
      rows = 1;
    } else if (breakBefore || (FWrapable && x + width > rowEnd && x > rowStart)) {
      x = rowStart;
      y += buttonHeight;
      ++rows;
    }
    if (button != nullptr) {
      button->PlaceInBar(x, y, width, height);
      button->ShowInBar(FImages != nullptr ? FImages->Pixmap(button->ImageIndex()) : QPixmap(), imageWidth,
                        imageHeight, FShowCaptions, FFlat);
    } else {
      control->SetBounds(x, y, width, height);
    }
    x += width;
    // Takes effect only when another visible control follows, so Wrap on the last button adds no
    // empty row. Hidden buttons are skipped above and cannot break a row.
    breakBefore = button != nullptr && button->Wrap();
  }
  FRowCount = rows;
  // A bar without visible controls keeps its height. Otherwise y is the top of the last row: with
  // a top edge of 2 and two rows of 22 it is 24, and the bar becomes 46 high if it has no bottom
  // edge.
  if (FAutoSize && rows > 0) {
    const int32_t height = y + buttonHeight + EdgeWidth(ebBottom);
    if (height != Height()) SetHeight(height);
  }
}

}  // namespace VadiLanguage
