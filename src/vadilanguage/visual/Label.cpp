/*
 * Shows a caption in a QLabel and, with AutoSize, keeps the control as large as that caption.
 * Changes of caption, font, bounds, wrapping and AutoSize meet in AdjustBounds, which goes on to
 * FitCaption unless a form is being read; Loaded then calls FitCaption itself. FitCaption measures
 * the text as shown and sets the result through TControl::SetBounds, past the label's own
 * override, which would start the fitting over.
 */
#include "vadilanguage/visual/Label.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QStringList>
#include <algorithm>
#include <climits>

#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/visual/internal/QtSupport.h"

namespace VadiLanguage {

namespace {

class TLabelWidget : public QLabel {
 public:
  TLabelWidget(TLabel* label, QWidget* parent) : QLabel(parent), FLabel(label) {
    // Left to itself, QLabel would show a caption that looks like HTML as rich text.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without margin or indent the widget needs no more room than FitCaption measures.
    setMargin(0);
    setIndent(0);
    setContentsMargins(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QLabel::mouseReleaseEvent(event);
    // Qt sends the release to the widget that was pressed even if the pointer has left it, so
    // moving off the label before letting go makes no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
      GuardedCall([this] { FLabel->Click(); });
  }

 private:
  TLabel* FLabel;
};

Qt::Alignment QtAlignmentOf(TAlignment alignment) {
  switch (alignment) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignTop;
    case taCenter: return Qt::AlignHCenter | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
  }
}

}  // namespace

const TClassInfo& TLabel::StaticClass() {
  static const TClassInfo info(
      "TLabel", &TControl::StaticClass(),
      []() -> std::span<const TPropInfo> {
        static const TPropInfo properties[] = {
            Property<&TLabel::Alignment, &TLabel::SetAlignment>("Alignment", TypeInfoTAlignment, pcPresentation),
            Property<&TLabel::AutoSize, &TLabel::SetAutoSize>("AutoSize", TypeInfoBoolean, pcPresentation),
            Property<&TLabel::Caption, &TLabel::SetCaption>("Caption", TypeInfoTCaption, pcText),
            Property<&TLabel::WordWrap, &TLabel::SetWordWrap>("WordWrap", TypeInfoBoolean, pcPresentation),
            Property<&TLabel::OnClick, &TLabel::SetOnClick>("OnClick", TypeInfoNotifyEvent),
        };
        return properties;
      },
      &CreateComponent<TLabel>);
  return info;
}

TLabel::TLabel(TComponent* owner) : TControl(owner, new TLabelWidget(this, UnplacedParent("TLabel"))) {
  // The members have their defaults by now, AutoSize on among them, so this size can give way to
  // the caption's.
  SetBounds(0, 0, 65, 17);
}

void TLabel::SetAutoSize(bool autoSize) {
  // Turning it off leaves the label at its last size, since FitCaption then returns at once.
  FAutoSize = autoSize;
  AdjustBounds();
}

void TLabel::SetAlignment(TAlignment alignment) {
  FAlignment = alignment;
  static_cast<QLabel*>(Widget())->setAlignment(QtAlignmentOf(alignment));
}

void TLabel::SetWordWrap(bool wordWrap) {
  FWordWrap = wordWrap;
  static_cast<QLabel*>(Widget())->setWordWrap(wordWrap);
  AdjustBounds();
}

void TLabel::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  TControl::SetBounds(left, top, width, height);
  AdjustBounds();
}

void TLabel::Loaded() {
  TControl::Loaded();
  // The stored size was the caption's where the form was made; here this system's font decides.
  FitCaption();
}

void TLabel::CaptionChanged() {
  static_cast<QLabel*>(Widget())->setText(WithoutAccelerators(ToQString(Caption())));
  AdjustBounds();
}

void TLabel::FontChanged() {
  TControl::FontChanged();
  AdjustBounds();
}

void TLabel::AdjustBounds() {
  // While a stored form is read, bounds and caption come in any order; Loaded fits them once.
  if (!Loading()) FitCaption();
}

QString TLabel::ShownCaption() const { return WithoutAccelerators(ToQString(Caption())); }

int32_t TLabel::CaptionWidth(const QString& shown) const {
  // The class library's extent of a text: the advance of its widest line.
  const QFontMetrics metrics(Widget()->font());
  // The metrics take a text as one line, so a caption with line breaks is measured line by line.
  if (!shown.contains(u'\n')) return metrics.horizontalAdvance(shown);
  int32_t width = 0;
  for (const QString& line : shown.split(u'\n')) width = std::max(width, static_cast<int32_t>(metrics.horizontalAdvance(line)));
  return width;
}

void TLabel::AddShownTexts(std::vector<TControlText>& texts) const {
  TControl::AddShownTexts(texts);
  const QString shown = ShownCaption();
  // A label that sizes itself to one line is as wide as its caption already.
  const int32_t needed = FAutoSize && !FWordWrap && !shown.isEmpty() ? Width() : CaptionWidth(shown);
  // -1 stands for no bound. A fixed label 65 wide with a caption of 80 passes 80 and 65.
  texts.push_back({"Caption", FromQString(shown), "label", needed, FAutoSize || FWordWrap ? -1 : Width()});
}

void TLabel::FitCaption() {
  // FAdjusting stops a call that comes back here while the bounds are being set.
  if (!FAutoSize || FAdjusting) return;
  const TFlagScope adjusting(FAdjusting);
  QString text = ShownCaption();
  // An empty caption keeps the height of a line.
  if (text.isEmpty()) text = QStringLiteral(" ");
  const QFontMetrics metrics(Widget()->font());
  int32_t width;
  int32_t height;
  if (FWordWrap) {
    width = Width();
    // The height is as good as unbounded, and a width of 0 is measured as 1.
    height = metrics.boundingRect(QRect(0, 0, std::max(1, width), INT_MAX / 2), Qt::TextWordWrap, text).height();
  } else {
    width = CaptionWidth(text);
    // Three lines with a height of 13 and a spacing of 15 take 13 + 2 * 15 = 43.
    height = metrics.height() + static_cast<int32_t>(text.count(u'\n')) * metrics.lineSpacing();
  }
  // With left 100 and width 65 the right edge is at 165; a caption of 40 moves left to 125 and
  // keeps it there.
  const int32_t left = FAlignment == taRightJustify ? Left() + Width() - width : Left();
  TControl::SetBounds(left, Top(), width, height);
}

}  // namespace VadiLanguage
