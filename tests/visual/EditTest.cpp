/*
 * Checks that an edit's text passes both ways between the property and its QLineEdit, raising
 * OnChange once for each change, and that ReadOnly locks the widget.
 */
#include "vadilanguage/visual/Edit.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <memory>

#include "support/EventCounter.h"
#include "support/VisualTestSupport.h"
#include "vadilanguage/visual/Form.h"

namespace VadiLanguage {
namespace {

TEST(EditTest, TextWrittenAsAPropertyShowsAndRaisesOnChange) {
  auto form = std::make_unique<TForm>(nullptr);
  auto* edit = new TEdit(form.get());
  edit->SetParent(form.get());
  test::TEventCounter counter;
  edit->SetOnChange(counter.Handler());
  auto& widget = *static_cast<QLineEdit*>(edit->Widget());
  test::WriteString(*edit, "Text", "Hallo");
  EXPECT_EQ(widget.text(), QStringLiteral("Hallo"));
  EXPECT_EQ(counter.Count, 1);
  // Setting the widget's text directly plays the part of typing: the change starts in Qt and has
  // to reach Text and OnChange.
  widget.setText(QStringLiteral("typed"));
  EXPECT_EQ(edit->Text(), "typed");
  EXPECT_EQ(counter.Count, 2);
  test::WriteValue(*edit, "ReadOnly", "True");
  EXPECT_TRUE(widget.isReadOnly());
  // A read-only edit keeps the normal background instead of a grayed one.
  EXPECT_EQ(widget.palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

}  // namespace
}  // namespace VadiLanguage
