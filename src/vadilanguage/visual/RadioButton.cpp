#include "vadilanguage/visual/RadioButton.h"

#include <QRadioButton>

#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/visual/internal/QtSupport.h"

namespace VadiLanguage {

const TClassInfo& TRadioButton::StaticClass() {
  static const TClassInfo info(
      "TRadioButton", &TWinControl::StaticClass(),
      []() -> std::span<const TPropInfo> {
        static const TPropInfo properties[] = {
            Property<&TRadioButton::Caption, &TRadioButton::SetCaption>("Caption", TypeInfoTCaption, pcText),
            Property<&TRadioButton::Checked, &TRadioButton::SetChecked>("Checked", TypeInfoBoolean),
            Property<&TRadioButton::OnClick, &TRadioButton::SetOnClick>("OnClick", TypeInfoNotifyEvent),
        };
        return properties;
      },
      &CreateComponent<TRadioButton>);
  return info;
}

TRadioButton::TRadioButton(TComponent* owner)
    : TWinControl(owner, new QRadioButton(UnplacedParent("TRadioButton"))) {
  auto* widget = static_cast<QRadioButton*>(Widget());
  // Qt groups the auto-exclusive buttons of one parent widget, which is the class library's rule.
  widget->setAutoExclusive(true);
  QObject::connect(widget, &QRadioButton::toggled, widget,
                   [this](bool checked) { GuardedCall([this, checked] { Toggled(checked); }); });
  SetBounds(0, 0, 113, 17);
}

void TRadioButton::SetChecked(bool checked) {
  auto* widget = static_cast<QRadioButton*>(Widget());
  if (checked == widget->isChecked()) return;
  if (checked) {
    widget->setChecked(true);
  } else {
    // Qt keeps the checked button of a group checked; the class library lets a program clear it.
    widget->setAutoExclusive(false);
    widget->setChecked(false);
    widget->setAutoExclusive(true);
  }
}

void TRadioButton::Toggled(bool checked) {
  FChecked = checked;
  SetTabStop(checked);
  if (checked && !Loading()) Click();
}

void TRadioButton::AddShownTexts(std::vector<TControlText>& texts) const {
  TWinControl::AddShownTexts(texts);
  // The mark, the space after it and the caption: Qt's own size hint.
  texts.push_back({"Caption", FromQString(WithoutAccelerators(ToQString(Caption()))), "radio button", Widget()->sizeHint().width(), Width()});
}

void TRadioButton::CaptionChanged() { static_cast<QRadioButton*>(Widget())->setText(ToQString(Caption())); }

}  // namespace VadiLanguage
