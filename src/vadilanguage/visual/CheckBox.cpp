/*
 * Puts a Qt check box behind the class library's check box control, with the widget leading and
 * FState following. SetState only changes the widget; its stateChanged signal then runs
 * StateChanged, which records the state and calls Click. User clicks take the same path, so both
 * kinds of change are handled alike, and setting the state the box already has does nothing.
 */
#include "vadilanguage/visual/CheckBox.h"

#include <QCheckBox>

#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/visual/internal/QtSupport.h"

namespace VadiLanguage {

namespace {

Qt::CheckState QtStateOf(TCheckBoxState state) {
  switch (state) {
    case cbChecked: return Qt::Checked;
    case cbGrayed: return Qt::PartiallyChecked;
    // cbUnchecked, and a value outside the enumeration, show as unchecked.
    default: return Qt::Unchecked;
  }
}

}  // namespace

const TClassInfo& TCheckBox::StaticClass() {
  static const TClassInfo info(
      "TCheckBox", &TWinControl::StaticClass(),
      []() -> std::span<const TPropInfo> {
        static const TPropInfo properties[] = {
            Property<&TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed>("AllowGrayed", TypeInfoBoolean),
            Property<&TCheckBox::Caption, &TCheckBox::SetCaption>("Caption", TypeInfoTCaption, pcText),
            Property<&TCheckBox::Checked, &TCheckBox::SetChecked>("Checked", TypeInfoBoolean),
            Property<&TCheckBox::State, &TCheckBox::SetState>("State", TypeInfoTCheckBoxState),
            Property<&TCheckBox::OnClick, &TCheckBox::SetOnClick>("OnClick", TypeInfoNotifyEvent),
        };
        return properties;
      },
      &CreateComponent<TCheckBox>);
  return info;
}

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner, new QCheckBox(UnplacedParent("TCheckBox"))) {
  auto* widget = static_cast<QCheckBox*>(Widget());
  QObject::connect(widget, &QCheckBox::stateChanged, widget,
                   [this](int state) { GuardedCall([this, state] { StateChanged(state); }); });
  SetTabStop(true);
  SetBounds(0, 0, 97, 17);
}

void TCheckBox::SetState(TCheckBoxState state) {
  auto* widget = static_cast<QCheckBox*>(Widget());
  // The program may show the grayed state even when AllowGrayed is false; StateChanged withdraws
  // the third state again once the box leaves it.
  if (state == cbGrayed) widget->setTristate(true);
  widget->setCheckState(QtStateOf(state));
}

void TCheckBox::SetAllowGrayed(bool allowGrayed) {
  FAllowGrayed = allowGrayed;
  // A box that is grayed now stays tristate although the user may no longer choose that state,
  // until its next change.
  static_cast<QCheckBox*>(Widget())->setTristate(allowGrayed || FState == cbGrayed);
}

void TCheckBox::StateChanged(int state) {
  FState = state == Qt::Checked ? cbChecked : state == Qt::PartiallyChecked ? cbGrayed : cbUnchecked;
  // With AllowGrayed false, a grayed box goes to checked on the user's click, tristate is switched
  // off here, and further clicks alternate between unchecked and checked.
  if (FState != cbGrayed) static_cast<QCheckBox*>(Widget())->setTristate(FAllowGrayed);
  // While the control is loading, the state is recorded but does not count as a click.
  if (!Loading()) Click();
}

void TCheckBox::AddShownTexts(std::vector<TControlText>& texts) const {
  TWinControl::AddShownTexts(texts);
  // The mark, the space after it and the caption: Qt's own size hint.
  texts.push_back({"Caption", FromQString(WithoutAccelerators(ToQString(Caption()))), "check box", Widget()->sizeHint().width(), Width()});
}

void TCheckBox::CaptionChanged() { static_cast<QCheckBox*>(Widget())->setText(ToQString(Caption())); }

}  // namespace VadiLanguage
