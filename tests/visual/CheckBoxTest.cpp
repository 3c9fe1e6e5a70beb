/*
 * Checks that a check box and its QCheckBox keep the same state whichever side changes it, and
 * that OnClick is raised for a change made by a property write as well as by a click.
 */
#include "vadilanguage/visual/CheckBox.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <memory>

#include "support/EventCounter.h"
#include "support/VisualTestSupport.h"
#include "vadilanguage/visual/Form.h"

namespace VadiLanguage {
namespace {

TEST(CheckBoxTest, StateShowsAtOnceAndEveryChangeClicks) {
  auto form = std::make_unique<TForm>(nullptr);
  auto* box = new TCheckBox(form.get());
  box->SetParent(form.get());
  test::TEventCounter counter;
  box->SetOnClick(counter.Handler());
  auto& widget = *static_cast<QCheckBox*>(box->Widget());
  test::WriteString(*box, "Caption", "Remember");
  test::WriteValue(*box, "Checked", "True");
  EXPECT_EQ(widget.text(), QStringLiteral("Remember"));
  EXPECT_TRUE(widget.isChecked());
  EXPECT_EQ(counter.Count, 1);
  widget.click();
  EXPECT_FALSE(box->Checked());
  EXPECT_EQ(counter.Count, 2);
  test::WriteValue(*box, "State", "cbGrayed");
  EXPECT_EQ(widget.checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(box->State(), cbGrayed);
  box->SetChecked(false);
  // A tristate QCheckBox would go from unchecked to partially checked on a click, so cbChecked
  // shows that the grayed state set above has not added a third step to the cycle.
  widget.click();  // without AllowGrayed a click goes from unchecked to checked only
  EXPECT_EQ(box->State(), cbChecked);
}

}  // namespace
}  // namespace VadiLanguage
