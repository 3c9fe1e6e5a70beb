/*
 * Implements a button that draws itself but leaves its place and look to the tool bar holding it.
 * Setters that affect the layout store their value and call BarChanged(), which asks the bar to
 * arrange; the bar, as a friend, has PlaceInBar() to move the widget and ShowInBar() to hand it
 * the image and flags that paintEvent() reads. Clicks run from the Qt signal to Click(), which
 * drops them for separators. Outside a bar, SetBounds() places the button like an ordinary
 * control.
 */
#include "vadilanguage/visual/ToolButton.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <algorithm>

#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/visual/ToolBar.h"
#include "vadilanguage/visual/internal/QtSupport.h"

namespace VadiLanguage {

namespace {

// Draws the class library's tool button: the image centred at the top, the caption under it, and
// in a flat bar a frame only while the mouse is over the button or it is down.
class TToolButtonWidget : public QToolButton {
 public:
  explicit TToolButtonWidget(QWidget* parent) : QToolButton(parent) { setFocusPolicy(Qt::NoFocus); }

  bool Separator = false;
  bool ShowCaption = false;

 protected:
  void paintEvent(QPaintEvent* event) override {
    (void)event;
    QPainter painter(this);
    // A separator is a dark line beside a light one in a flat bar and an empty gap otherwise. At
    // width 8 the lines stand at x 3 and 4, with two pixels free above and below.
    if (Separator) {
      if (autoRaise()) {
        const int x = width() / 2 - 1;
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(x, 2, x, height() - 3);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(x + 1, 2, x + 1, height() - 3);
      }
      return;
    }
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const bool down = isDown() || isChecked();
    const bool hot = (option.state & QStyle::State_MouseOver) != 0 && isEnabled();
    if (!autoRaise() || hot || down) {
      option.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
      style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, this);
    }
    const int shift = down ? 1 : 0;
    const QSize image = iconSize();
    const int textHeight = ShowCaption ? fontMetrics().height() : 0;
    const int contentHeight = image.height() + (ShowCaption ? 1 + textHeight : 0);
    // Image and caption are centred as one block: with height 36, a 16 pixel image and a 13 pixel
    // font, the block is 30 high and starts at 3, or at 4 while down.
    const int top = (height() - contentHeight) / 2 + shift;
    if (!icon().isNull())
      icon().paint(&painter, QRect((width() - image.width()) / 2 + shift, top, image.width(), image.height()),
                   Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    if (ShowCaption) {
      painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
      painter.drawText(QRect(shift, top + image.height() + 1, width(), textHeight),
                       Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, text());
    }
  }
};

}  // namespace

const TClassInfo& TToolButton::StaticClass() {
  static const TClassInfo info(
      "TToolButton", &TControl::StaticClass(),
      []() -> std::span<const TPropInfo> {
        static const TPropInfo properties[] = {
            Property<&TToolButton::Caption, &TToolButton::SetCaption>("Caption", TypeInfoTCaption, pcText),
            Property<&TToolButton::Down, &TToolButton::SetDown>("Down", TypeInfoBoolean),
            Property<&TToolButton::ImageIndex, &TToolButton::SetImageIndex>("ImageIndex", TypeInfoInteger),
            Property<&TToolButton::Style, &TToolButton::SetStyle>("Style", TypeInfoTToolButtonStyle),
            Property<&TToolButton::Wrap, &TToolButton::SetWrap>("Wrap", TypeInfoBoolean, pcPresentation),
            Property<&TToolButton::OnClick, &TToolButton::SetOnClick>("OnClick", TypeInfoNotifyEvent),
        };
        return properties;
      },
      &CreateComponent<TToolButton>);
  return info;
}

TToolButton::TToolButton(TComponent* owner)
    : TControl(owner, new TToolButtonWidget(UnplacedParent("TToolButton"))) {
  auto* widget = static_cast<TToolButtonWidget*>(Widget());
  QObject::connect(widget, &QToolButton::clicked, widget, [this] { GuardedCall([this] { Click(); }); });
  SetBounds(0, 0, 23, 22);
}

TToolBar* TToolButton::ToolBar() const { return dynamic_cast<TToolBar*>(Parent()); }

void TToolButton::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  // The width is remembered even inside a bar, because a separator's width is its own. Left, top
  // and height are ignored there, and for an ordinary button nothing moves.
  FOwnWidth = width;
  if (TToolBar* bar = ToolBar()) {
    if (IsSeparator()) bar->ArrangeButtons();
    return;
  }
  TControl::SetBounds(left, top, width, height);
}

// Bypasses SetBounds(), which would overwrite FOwnWidth with the placed width and, for a
// separator, ask the bar to arrange again.
void TToolButton::PlaceInBar(int32_t left, int32_t top, int32_t width, int32_t height) {
  SetBoundsQuietly(left, top, width, height);
}

void TToolButton::ShowInBar(const QPixmap& image, int32_t imageWidth, int32_t imageHeight, bool showCaption,
                            bool flat) {
  auto* widget = static_cast<TToolButtonWidget*>(Widget());
  const QSize imageSize(imageWidth, imageHeight);
  // The bar arranges its buttons at every caption; a button whose look stays is left alone.
  if (widget->iconSize() == imageSize && widget->Separator == IsSeparator() && widget->ShowCaption == showCaption &&
      widget->autoRaise() == flat && FShownImage == image.cacheKey())
    return;
  widget->setIconSize(imageSize);
  widget->Separator = IsSeparator();
  widget->ShowCaption = showCaption;
  widget->setAutoRaise(flat);
  widget->setIcon(image.isNull() ? QIcon() : QIcon(image));
  // A null pixmap has cache key 0, the same as the initial FShownImage, so a button without an
  // image matches from the start.
  FShownImage = image.cacheKey();
  widget->update();
}

void TToolButton::BarChanged() {
  if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
}

void TToolButton::SetStyle(TToolButtonStyle style) {
  if (style == FStyle) return;
  const bool wasSeparator = IsSeparator();
  FStyle = style;
  // A button turned into a separator at run time gets width 8; during loading a width already set
  // stays, whichever of width and style comes first.
  if (IsSeparator() && !wasSeparator && !Loading()) FOwnWidth = 8;
  auto* widget = static_cast<TToolButtonWidget*>(Widget());
  widget->Separator = IsSeparator();
  // Qt clears the checked state when checkable changes, so leaving tbsCheck releases the button,
  // while one already made checkable by SetDown() stays down on becoming tbsCheck.
  widget->setCheckable(style == tbsCheck);
  widget->setEnabled(Enabled() && !IsSeparator());
  BarChanged();
  widget->update();
}

void TToolButton::SetImageIndex(int32_t imageIndex) {
  if (imageIndex == FImageIndex) return;
  FImageIndex = imageIndex;
  BarChanged();
}

bool TToolButton::Down() const { return static_cast<QToolButton*>(Widget())->isChecked(); }

void TToolButton::SetDown(bool down) {
  auto* widget = static_cast<QToolButton*>(Widget());
  // Qt ignores setChecked(true) on a button that is not checkable, so Down set before Style, or
  // with another style, needs this first. Releasing such a button makes it plain again, so clicks
  // do not toggle it.
  if (down && !widget->isCheckable()) widget->setCheckable(true);
  widget->setChecked(down);
  if (!down && FStyle != tbsCheck) widget->setCheckable(false);
}

void TToolButton::SetWrap(bool wrap) {
  if (wrap == FWrap) return;
  FWrap = wrap;
  BarChanged();
}

void TToolButton::Click() {
  if (IsSeparator()) return;
  TControl::Click();
}

void TToolButton::AddShownTexts(std::vector<TControlText>& texts) const {
  TControl::AddShownTexts(texts);
  const TToolBar* bar = ToolBar();
  if (bar == nullptr || !bar->ShowCaptions() || IsSeparator()) return;
  // A bar that does not wrap cuts the buttons off at its edge.
  const int32_t inside = std::min(Width(), std::max(0, bar->ClientWidth() - Left()));
  // For a button 60 wide at left 180 in a client width of 200, inside is 20; beyond the edge it is
  // 0.
  texts.push_back({"Caption", FromQString(WithoutAccelerators(ToQString(Caption()))), "tool button", bar->CaptionWidth(*this), inside});
}

void TToolButton::CaptionChanged() {
  static_cast<QToolButton*>(Widget())->setText(ToQString(Caption()));
  // Reset before BarChanged(), or the bar could lay out with the old caption's width.
  FCaptionWidth = -1;
  BarChanged();
}

void TToolButton::VisibleChanged() {
  TControl::VisibleChanged();
  BarChanged();
}

}  // namespace VadiLanguage
