/*
 * Checks that radio buttons sharing a parent exclude one another, when they raise a click, and
 * which of them the Tab key reaches. A fixture sets up two forms and sends every click to one
 * recorder, and the tests check buttons either through the control or by clicking the Qt widget,
 * as a user would.
 */
#include "vadilanguage/visual/RadioButton.h"

#include <gtest/gtest.h>

#include <QRadioButton>
#include <memory>

#include "support/VisualTestSupport.h"
#include "vadilanguage/visual/Form.h"

namespace VadiLanguage {
namespace {

// Keeps the sender of each click in order, so a test can tell which button raised it and how
// often.
class TClickRecorder : public TObject {
 public:
  void Clicked(TObject* sender) { Senders.push_back(sender); }
  std::vector<TObject*> Senders;
};

// Three radio buttons on one form and one on another.
struct TRadioGroups {
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
  std::unique_ptr<TForm> OtherForm = std::make_unique<TForm>(nullptr);
  TRadioButton* English = new TRadioButton(Form.get());
  TRadioButton* German = new TRadioButton(Form.get());
  TRadioButton* French = new TRadioButton(Form.get());
  TRadioButton* Elsewhere = new TRadioButton(OtherForm.get());
  TClickRecorder Recorder;

  TRadioGroups() {
    English->SetCaption("English language");
    German->SetCaption("German language");
    French->SetCaption("French language");
    int top = 0;
    for (TRadioButton* button : {English, German, French}) {
      button->SetParent(Form.get());
      // The buttons come to stand at 24, 48 and 72.
      button->SetTop(top += 24);
      button->SetOnClick(TNotifyEvent::Of<&TClickRecorder::Clicked>(&Recorder));
    }
    Elsewhere->SetParent(OtherForm.get());
    Elsewhere->SetOnClick(TNotifyEvent::Of<&TClickRecorder::Clicked>(&Recorder));
    // As a stored form checks its first button: no click while loading.
    English->BeginLoading();
    test::WriteValue(*English, "Checked", "True");
    English->EndLoading();
    Elsewhere->SetChecked(true);
    // Drops whatever the setup recorded, so that each test counts from zero.
    Recorder.Senders.clear();
  }
  // Goes through the Qt widget and not the control, so the control has to learn of the change from
  // its widget.
  static void UserClicks(TRadioButton* button) { static_cast<QRadioButton*>(button->Widget())->click(); }
};

TEST(RadioButtonTest, ButtonsOfOneParentFormOneGroup) {
  TRadioGroups groups;
  EXPECT_TRUE(groups.English->Checked());
  TRadioGroups::UserClicks(groups.German);
  EXPECT_TRUE(groups.German->Checked());
  EXPECT_FALSE(groups.English->Checked());
  EXPECT_FALSE(groups.French->Checked());
  // The button on the other form is not in the group and stays checked throughout.
  EXPECT_TRUE(groups.Elsewhere->Checked());
  test::WriteValue(*groups.French, "Checked", "True");
  EXPECT_FALSE(groups.German->Checked());
  EXPECT_TRUE(static_cast<QRadioButton*>(groups.French->Widget())->isChecked());
  // Qt by itself keeps the checked button of an exclusive group checked, so clearing it has to get
  // past that and leave the group with none.
  groups.French->SetChecked(false);
  EXPECT_FALSE(groups.French->Checked());
  EXPECT_FALSE(static_cast<QRadioButton*>(groups.French->Widget())->isChecked());
}

TEST(RadioButtonTest, ClickIsRaisedOnlyWhenAButtonBecomesChecked) {
  TRadioGroups groups;
  TRadioGroups::UserClicks(groups.English);  // already checked: nothing happens
  EXPECT_TRUE(groups.Recorder.Senders.empty());
  TRadioGroups::UserClicks(groups.German);
  ASSERT_EQ(groups.Recorder.Senders.size(), 1u);
  EXPECT_EQ(groups.Recorder.Senders[0], groups.German);
  TRadioGroups::UserClicks(groups.German);
  TRadioGroups::UserClicks(groups.English);
  // Three clicks came after the first check, but the second one on German changed nothing.
  ASSERT_EQ(groups.Recorder.Senders.size(), 2u);
  EXPECT_EQ(groups.Recorder.Senders[1], groups.English);
}

TEST(RadioButtonTest, OnlyTheCheckedButtonIsATabStop) {
  TRadioGroups groups;
  for (TRadioButton* checked : {groups.English, groups.German, groups.French}) {
    SCOPED_TRACE(checked->Caption());
    checked->SetChecked(true);
    for (TRadioButton* button : {groups.English, groups.German, groups.French}) {
      // The tab stop moves with the check mark, in the control's property and in the widget's
      // focus policy alike.
      EXPECT_EQ(button->TabStop(), button == checked);
      EXPECT_EQ((button->Widget()->focusPolicy() & Qt::TabFocus) != 0, button == checked);
    }
  }
  // French was checked last, so it is the form's only tab stop.
  EXPECT_EQ(groups.Form->FindFirstTabStop(), groups.French);
}

}  // namespace
}  // namespace VadiLanguage
