/*
 * Puts a Qt push button behind the class library's button control. Clicks by mouse or key come out
 * of the widget's clicked signal and end in TButton::Click, while caption and colour changes go
 * the other way, from the control to the widget. The widget subclass also measures the width a
 * caption needs, which AddShownTexts reports beside the width the button has.
 */
#include "vadilanguage/visual/Button.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/visual/internal/QtSupport.h"

namespace VadiLanguage {

namespace {

class TButtonWidget : public QPushButton {
 public:
  explicit TButtonWidget(TButton* button, QWidget* parent) : QPushButton(parent) {
    // Otherwise a button in a dialog could answer an Enter pressed while another control has the
    // focus.
    setAutoDefault(false);
    // The button pointer is only stored here: TButton passes its own this before its base class is
    // constructed, so it must not be used until a click arrives.
    QObject::connect(this, &QPushButton::clicked, this, [button] { GuardedCall([button] { button->Click(); }); });
  }

  // The width the caption needs: Qt's size hint without the least width the style gives every
  // button that has a text (80 pixels in Fusion), which says nothing about the text.
  int CaptionWidth() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    // TextShowMnemonic leaves the '&' that marks an accelerator out of the measured width.
    QSize contents = fontMetrics().size(Qt::TextShowMnemonic, option.text);
    if (!option.icon.isNull()) contents.rwidth() += option.iconSize.width() + 4;
    // The text is already counted in contents. Clearing it keeps the style from applying its least
    // width for buttons with a text.
    option.text.clear();
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, contents, this).width();
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Qt's buttons take Enter only inside dialogs; the class library's take it everywhere.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the numeric keypad carries KeypadModifier, so that one is ignored. Enter with
    // Shift, Ctrl or Alt, and the repeats of a held key, go to Qt's own handling, so holding Enter
    // clicks once here.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !event->isAutoRepeat()) {
      event->accept();
      click();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

}  // namespace

const TClassInfo& TButton::StaticClass() {
  static const TClassInfo info(
      "TButton", &TWinControl::StaticClass(),
      []() -> std::span<const TPropInfo> {
        static const TPropInfo properties[] = {
            Property<&TButton::Caption, &TButton::SetCaption>("Caption", TypeInfoTCaption, pcText),
            Property<&TButton::OnClick, &TButton::SetOnClick>("OnClick", TypeInfoNotifyEvent),
        };
        return properties;
      },
      &CreateComponent<TButton>);
  return info;
}

TButton::TButton(TComponent* owner) : TWinControl(owner, new TButtonWidget(this, UnplacedParent("TButton"))) {
  SetTabStop(true);
  SetParentColor(false);
  SetBounds(0, 0, 75, 25);
}

void TButton::AddShownTexts(std::vector<TControlText>& texts) const {
  TWinControl::AddShownTexts(texts);
  // The cast relies on the constructor having created a TButtonWidget.
  texts.push_back({"Caption", FromQString(WithoutAccelerators(ToQString(Caption()))), "button",
                   static_cast<const TButtonWidget*>(Widget())->CaptionWidth(), Width()});
}

void TButton::CaptionChanged() { static_cast<QPushButton*>(Widget())->setText(ToQString(Caption())); }

void TButton::ColorChanged() { ApplyBackground(*Widget(), QPalette::Button, Color(), !ParentColor(), FollowsParent()); }

}  // namespace VadiLanguage
