/*
 * Wraps a Qt line edit as a text box control. The text and the read-only state live in the widget
 * alone, and Text and ReadOnly read them back from it. Changes return through Qt's textChanged
 * signal to TextChanged, which raises OnChange, and a released left button leads to Click.
 */
#include "vadilanguage/visual/Edit.h"

#include <QLineEdit>
#include <QMouseEvent>

#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/visual/internal/QtSupport.h"

namespace VadiLanguage {

namespace {

class TEditWidget : public QLineEdit {
 public:
  TEditWidget(TEdit* edit, QWidget* parent) : QLineEdit(parent), FEdit(edit) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Qt finishes its own handling first, so an OnClick handler sees the cursor and selection as
    // the click left them.
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) GuardedCall([this] { FEdit->Click(); });
  }

 private:
  TEdit* FEdit;
};

}  // namespace

const TClassInfo& TEdit::StaticClass() {
  static const TClassInfo info(
      "TEdit", &TWinControl::StaticClass(),
      []() -> std::span<const TPropInfo> {
        static const TPropInfo properties[] = {
            Property<&TEdit::MaxLength, &TEdit::SetMaxLength>("MaxLength", TypeInfoInteger),
            Property<&TEdit::ReadOnly, &TEdit::SetReadOnly>("ReadOnly", TypeInfoBoolean),
            Property<&TEdit::Text, &TEdit::SetText>("Text", TypeInfoTCaption, pcText),
            Property<&TEdit::OnChange, &TEdit::SetOnChange>("OnChange", TypeInfoNotifyEvent),
            Property<&TEdit::OnClick, &TEdit::SetOnClick>("OnClick", TypeInfoNotifyEvent),
        };
        return properties;
      },
      &CreateComponent<TEdit>);
  return info;
}

// The widget is created before the base class exists, so its constructor may do no more with this
// than store the pointer.
TEdit::TEdit(TComponent* owner) : TWinControl(owner, new TEditWidget(this, UnplacedParent("TEdit"))) {
  auto* widget = static_cast<QLineEdit*>(Widget());
  QObject::connect(widget, &QLineEdit::textChanged, widget, [this] { GuardedCall([this] { TextChanged(); }); });
  SetTabStop(true);
  // Also turns ParentColor off, so a new edit box does not take its parent's colour.
  SetColor(clWindow);
  SetBounds(0, 0, 121, 21);
}

void TEdit::AddShownTexts(std::vector<TControlText>& texts) const {
  TWinControl::AddShownTexts(texts);
  if (std::string text = Text(); !text.empty()) texts.push_back({"Text", std::move(text), "edit box"});
}

std::string TEdit::Text() const { return FromQString(static_cast<QLineEdit*>(Widget())->text()); }

void TEdit::SetText(const std::string& text) { static_cast<QLineEdit*>(Widget())->setText(ToQString(text)); }

bool TEdit::ReadOnly() const { return static_cast<QLineEdit*>(Widget())->isReadOnly(); }

void TEdit::SetReadOnly(bool readOnly) { static_cast<QLineEdit*>(Widget())->setReadOnly(readOnly); }

void TEdit::SetMaxLength(int32_t maxLength) {
  FMaxLength = maxLength;
  // Zero or less means no limit of its own: the widget gets 32767, while FMaxLength keeps the
  // value as set.
  static_cast<QLineEdit*>(Widget())->setMaxLength(maxLength > 0 ? maxLength : 32767);
}

void TEdit::TextChanged() {
  // The signal also fires when SetText changes the text, so OnChange is not limited to typing; it
  // is held back while a form loads.
  if (!Loading() && FOnChange.Assigned()) FOnChange(this);
}

void TEdit::ColorChanged() { ApplyBackground(*Widget(), QPalette::Base, Color(), !ParentColor(), FollowsParent()); }

}  // namespace VadiLanguage
