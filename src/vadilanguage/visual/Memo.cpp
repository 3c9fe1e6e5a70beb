/*
 * Keeps two copies of one text in step: the string list behind Lines and the text in the Qt
 * widget. A finished change of the list runs through TMemoLines to LinesChanged, which fills the
 * widget; an edit in the widget arrives at WidgetTextChanged, which fills the list. Each direction
 * raises FSyncing while it writes, so that the notice the write sets off in the other direction
 * returns at once.
 */
#include "vadilanguage/visual/Memo.h"

#include <QPlainTextEdit>

#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/Strings.h"
#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/visual/internal/QtSupport.h"

namespace VadiLanguage {

// The memo's lines: every finished change goes to the widget.
class TMemoLines : public TStringList {
 public:
  explicit TMemoLines(TMemo& memo) : FMemo(memo) {}

 protected:
  // Between the start and end of a grouped update Updating() holds the widget back, so that many
  // changes refill it once.
  void Changed() override {
    TStringList::Changed();
    if (!Updating()) FMemo.LinesChanged();
  }

 private:
  TMemo& FMemo;
};

const TClassInfo& TMemo::StaticClass() {
  static const TClassInfo info(
      "TMemo", &TWinControl::StaticClass(),
      []() -> std::span<const TPropInfo> {
        static const TPropInfo properties[] = {
            Property<&TMemo::Lines, &TMemo::SetLines>("Lines", TStrings::StaticClass().TypeInfo, pcText),
            Property<&TMemo::ReadOnly, &TMemo::SetReadOnly>("ReadOnly", TypeInfoBoolean),
            Property<&TMemo::ScrollBars, &TMemo::SetScrollBars>("ScrollBars", TypeInfoTScrollStyle),
            Property<&TMemo::WordWrap, &TMemo::SetWordWrap>("WordWrap", TypeInfoBoolean, pcPresentation),
            Property<&TMemo::OnChange, &TMemo::SetOnChange>("OnChange", TypeInfoNotifyEvent),
            Property<&TMemo::OnClick, &TMemo::SetOnClick>("OnClick", TypeInfoNotifyEvent),
        };
        return properties;
      },
      &CreateComponent<TMemo>);
  return info;
}

// The connection has the widget as its context, so it goes when the widget goes. SetWordWrap also
// brings the widget's wrap mode in line with FWordWrap.
TMemo::TMemo(TComponent* owner)
    : TWinControl(owner, new QPlainTextEdit(UnplacedParent("TMemo"))),
      FLines(std::make_unique<TMemoLines>(*this)) {
  auto* widget = static_cast<QPlainTextEdit*>(Widget());
  QObject::connect(widget, &QPlainTextEdit::textChanged, widget,
                   [this] { GuardedCall([this] { WidgetTextChanged(); }); });
  SetTabStop(true);
  SetColor(clWindow);
  SetWordWrap(true);
  SetBounds(0, 0, 185, 89);
}

// Defined here because the unique_ptr can delete TMemoLines only where that class is complete.
TMemo::~TMemo() = default;

// Reports the first line alone, and nothing of its own for an empty memo.
void TMemo::AddShownTexts(std::vector<TControlText>& texts) const {
  TWinControl::AddShownTexts(texts);
  if (FLines->Count() > 0) texts.push_back({"Lines", FLines->Strings(0), "memo"});
}

TStrings* TMemo::Lines() const { return FLines.get(); }

void TMemo::SetLines(TStrings* lines) {
  if (lines == nullptr) RaiseAssignError(nullptr, "TStrings");
  FLines->Assign(*lines);
}

std::string TMemo::Text() const { return FLines->Text(); }

void TMemo::SetText(const std::string& text) { FLines->SetText(text); }

bool TMemo::ReadOnly() const { return static_cast<QPlainTextEdit*>(Widget())->isReadOnly(); }

void TMemo::SetReadOnly(bool readOnly) { static_cast<QPlainTextEdit*>(Widget())->setReadOnly(readOnly); }

void TMemo::SetWordWrap(bool wordWrap) {
  FWordWrap = wordWrap;
  static_cast<QPlainTextEdit*>(Widget())->setLineWrapMode(wordWrap ? QPlainTextEdit::WidgetWidth
                                                                     : QPlainTextEdit::NoWrap);
}

// A bar is either fixed on or fixed off, never shown as needed: ssVertical gives a vertical bar
// and no horizontal one, ssNone gives neither.
void TMemo::SetScrollBars(TScrollStyle scrollBars) {
  FScrollBars = scrollBars;
  auto* widget = static_cast<QPlainTextEdit*>(Widget());
  const bool horizontal = scrollBars == ssHorizontal || scrollBars == ssBoth;
  const bool vertical = scrollBars == ssVertical || scrollBars == ssBoth;
  widget->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  widget->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TMemo::LinesChanged() {
  if (FSyncing) return;
  QStringList lines;
  lines.reserve(FLines->Count());
  for (int i = 0; i < FLines->Count(); ++i) lines.append(ToQString(FLines->Strings(i)));
  const TFlagScope syncing(FSyncing);
  // Line feeds stand only between lines: "a" and "b" become "a\nb", so the widget shows no empty
  // last line.
  static_cast<QPlainTextEdit*>(Widget())->setPlainText(lines.join(u'\n'));
  if (!Loading() && FOnChange.Assigned()) FOnChange(this);
}

void TMemo::WidgetTextChanged() {
  if (FSyncing) return;
  {
    // The scope ends before OnChange is raised, so lines that a handler changes still reach the
    // widget.
    const TFlagScope syncing(FSyncing);
    FLines->SetText(FromQString(static_cast<QPlainTextEdit*>(Widget())->toPlainText()));
  }
  if (!Loading() && FOnChange.Assigned()) FOnChange(this);
}

void TMemo::ColorChanged() { ApplyBackground(*Widget(), QPalette::Base, Color(), !ParentColor(), FollowsParent()); }

}  // namespace VadiLanguage
