/*
 * Puts a Qt combo box behind the class library's combo box control. The lines live in FItems,
 * which copies itself into the widget after each finished change, while the selected index and the
 * text are kept by the widget alone. Setters called by the program block the widget's signals; the
 * user's choices and typing arrive through activated and textEdited and raise the events. An index
 * set during loading is applied again in Loaded, when the items are there.
 */
#include "vadilanguage/visual/ComboBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/Strings.h"
#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/visual/internal/QtSupport.h"

namespace VadiLanguage {

namespace {

// The width the box needs to show a text of textWidth pixels, as Qt's size hint reckons it.
int32_t BoxWidthFor(const QComboBox& box, int textWidth) {
  QStyleOptionComboBox option;
  // initFrom fills in only the general widget state, so the two combo box fields that affect the
  // size are set by hand.
  option.initFrom(&box);
  option.editable = box.isEditable();
  option.frame = box.hasFrame();
  return box.style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(textWidth, box.fontMetrics().height()), &box).width();
}

}  // namespace

// The box's items: every finished change goes to the widget.
class TComboBoxItems : public TStringList {
 public:
  explicit TComboBoxItems(TComboBox& box) : FBox(box) {}

 protected:
  void Changed() override {
    TStringList::Changed();
    // Inside an update block the widget is left alone, so adding many lines rebuilds it once and
    // not once a line.
    if (!Updating()) FBox.ItemsChanged();
  }

 private:
  TComboBox& FBox;
};

const TClassInfo& TComboBox::StaticClass() {
  static const TClassInfo info(
      "TComboBox", &TWinControl::StaticClass(),
      []() -> std::span<const TPropInfo> {
        static const TPropInfo properties[] = {
            Property<&TComboBox::DropDownCount, &TComboBox::SetDropDownCount>("DropDownCount", TypeInfoInteger, pcPresentation),
            Property<&TComboBox::ItemIndex, &TComboBox::SetItemIndex>("ItemIndex", TypeInfoInteger),
            Property<&TComboBox::Items, &TComboBox::SetItems>("Items", TStrings::StaticClass().TypeInfo, pcText),
            Property<&TComboBox::Style, &TComboBox::SetStyle>("Style", TypeInfoTComboBoxStyle),
            Property<&TComboBox::Text, &TComboBox::SetText>("Text", TypeInfoTCaption, pcText),
            Property<&TComboBox::OnChange, &TComboBox::SetOnChange>("OnChange", TypeInfoNotifyEvent),
            Property<&TComboBox::OnClick, &TComboBox::SetOnClick>("OnClick", TypeInfoNotifyEvent),
        };
        return properties;
      },
      &CreateComponent<TComboBox>);
  return info;
}

TComboBox::TComboBox(TComponent* owner)
    : TWinControl(owner, new QComboBox(UnplacedParent("TComboBox"))),
      FItems(std::make_unique<TComboBoxItems>(*this)) {
  auto* widget = static_cast<QComboBox*>(Widget());
  // Without this, Qt would add a typed text to the widget's list on Enter, and the widget would no
  // longer match FItems.
  widget->setInsertPolicy(QComboBox::NoInsert);
  QObject::connect(widget, &QComboBox::activated, widget, [this] { GuardedCall([this] { UserChose(); }); });
  // A new QComboBox is not editable, so this call creates the line edit and connects it.
  SetStyle(csDropDown);
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 145, 21);
}

TComboBox::~TComboBox() = default;

TStrings* TComboBox::Items() const { return FItems.get(); }

void TComboBox::SetItems(TStrings* items) {
  // A null list is refused with an exception before FItems is touched.
  if (items == nullptr) RaiseAssignError(nullptr, "TStrings");
  FItems->Assign(*items);
}

// Rebuilds the widget's list from FItems and keeps the selection by position, not by text. With
// index 2 selected and the list cut to two lines, nothing is selected afterwards, but an editable
// box still shows its old text.
void TComboBox::ItemsChanged() {
  auto* widget = static_cast<QComboBox*>(Widget());
  // Index and text must be read before clear(), which loses both.
  const int index = widget->currentIndex();
  const QString text = widget->currentText();
  QStringList lines;
  lines.reserve(FItems->Count());
  for (int i = 0; i < FItems->Count(); ++i) lines.append(ToQString(FItems->Strings(i)));
  const QSignalBlocker blocker(widget);
  widget->clear();
  widget->addItems(lines);
  // The index is set in either case because Qt selects the first item by itself when an empty box
  // is filled.
  if (index >= 0 && index < widget->count()) widget->setCurrentIndex(index);
  else widget->setCurrentIndex(-1);
  // This comes last, since clearing the list and the selection also empties the edit field.
  if (widget->isEditable() && widget->currentIndex() < 0) widget->setEditText(text);
}

int32_t TComboBox::ItemIndex() const { return static_cast<QComboBox*>(Widget())->currentIndex(); }

void TComboBox::SetItemIndex(int32_t itemIndex) {
  auto* widget = static_cast<QComboBox*>(Widget());
  // The items may be loaded after the index, and against an empty list the line below would select
  // nothing. The wanted index is therefore remembered for Loaded.
  if (Loading()) FPendingItemIndex = itemIndex;
  const QSignalBlocker blocker(widget);
  // An index outside the list clears the selection and raises no error.
  widget->setCurrentIndex(itemIndex >= 0 && itemIndex < widget->count() ? itemIndex : -1);
}

std::string TComboBox::Text() const { return FromQString(static_cast<QComboBox*>(Widget())->currentText()); }

void TComboBox::SetText(const std::string& text) {
  auto* widget = static_cast<QComboBox*>(Widget());
  const QSignalBlocker blocker(widget);
  // A box without an edit field can only show one of its items. MatchFixedString ignores case, so
  // "red" selects "Red", and a text that matches no item clears the selection.
  if (widget->isEditable()) widget->setEditText(ToQString(text));
  else widget->setCurrentIndex(widget->findText(ToQString(text), Qt::MatchFixedString));
}

void TComboBox::SetStyle(TComboBoxStyle style) {
  FStyle = style;
  auto* widget = static_cast<QComboBox*>(Widget());
  const bool editable = style == csDropDown || style == csSimple;
  // Going from csDropDown to csSimple keeps the same line edit, and connecting it again would run
  // UserEdited twice for each keystroke.
  if (editable == widget->isEditable() && widget->lineEdit() != nullptr) return;
  widget->setEditable(editable);
  // Qt creates a new line edit whenever the box becomes editable, so the connection has to be made
  // anew each time. textEdited reports the user's typing only, not setEditText.
  if (QLineEdit* edit = widget->lineEdit())
    QObject::connect(edit, &QLineEdit::textEdited, widget, [this] { GuardedCall([this] { UserEdited(); }); });
}

void TComboBox::SetDropDownCount(int32_t dropDownCount) {
  FDropDownCount = dropDownCount;
  // The property keeps the number as given, but the widget gets at least 1: a count of 0 is stored
  // as 0 and shows one line.
  static_cast<QComboBox*>(Widget())->setMaxVisibleItems(std::max(1, dropDownCount));
}

void TComboBox::Loaded() {
  TWinControl::Loaded();
  // -1 means that no index is waiting. The field is reset before SetItemIndex runs, so an index is
  // applied only once.
  if (FPendingItemIndex >= 0) {
    const int32_t index = FPendingItemIndex;
    FPendingItemIndex = -1;
    SetItemIndex(index);
  }
}

void TComboBox::AddShownTexts(std::vector<TControlText>& texts) const {
  TWinControl::AddShownTexts(texts);
  const auto* box = static_cast<const QComboBox*>(Widget());
  const QFontMetrics metrics(box->font());
  // Only the widest item is reported, for a box that fits it fits the others. The first item
  // counts even at zero width, and a tie keeps the earlier one: widths of 40, 65 and 65 pick the
  // second.
  int widest = -1;
  int widestWidth = 0;
  for (int i = 0; i < box->count(); ++i)
    if (const int width = metrics.horizontalAdvance(box->itemText(i)); width > widestWidth || widest < 0) {
      widest = i;
      widestWidth = width;
    }
  if (widest >= 0) texts.push_back({"Items", FromQString(box->itemText(widest)), "combo box", BoxWidthFor(*box, widestWidth), Width()});
  // The edit field may hold a text that is not among the items, so it is measured on its own.
  if (box->isEditable() && !box->currentText().isEmpty())
    texts.push_back({"Text", FromQString(box->currentText()), "combo box", BoxWidthFor(*box, metrics.horizontalAdvance(box->currentText())),
                     Width()});
}

void TComboBox::UserChose() {
  // The widget already has the new index here, so handlers of both events read the new ItemIndex;
  // OnChange comes after the click.
  Click();
  if (FOnChange.Assigned()) FOnChange(this);
}

void TComboBox::UserEdited() {
  // Typing is a change but not a click, so OnClick stays silent.
  if (FOnChange.Assigned()) FOnChange(this);
}

// Base is the palette role behind editable text and lists, where a push button uses Button.
void TComboBox::ColorChanged() { ApplyBackground(*Widget(), QPalette::Base, Color(), !ParentColor(), FollowsParent()); }

}  // namespace VadiLanguage
