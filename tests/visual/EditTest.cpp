#include "visual/Edit.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <memory>

#include "support/VisualTestSupport.h"
#include "visual/Form.h"

namespace rad {
namespace {

class TChangeCounter : public TObject {
 public:
  void Changed(TObject* sender) {
    (void)sender;
    ++Changes;
  }
  int Changes = 0;
};

TEST(EditTest, TextWrittenAsAPropertyShowsAndRaisesOnChange) {
  auto form = std::make_unique<TForm>(nullptr);
  auto* edit = new TEdit(form.get());
  edit->SetParent(form.get());
  TChangeCounter counter;
  edit->SetOnChange(TNotifyEvent::Of<&TChangeCounter::Changed>(&counter));
  auto& widget = *static_cast<QLineEdit*>(edit->Widget());
  test::WriteString(*edit, "Text", "Hallo");
  EXPECT_EQ(widget.text(), QStringLiteral("Hallo"));
  EXPECT_EQ(counter.Changes, 1);
  widget.setText(QStringLiteral("typed"));
  EXPECT_EQ(edit->Text(), "typed");
  EXPECT_EQ(counter.Changes, 2);
  test::WriteValue(*edit, "ReadOnly", "True");
  EXPECT_TRUE(widget.isReadOnly());
  EXPECT_EQ(widget.palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

}  // namespace
}  // namespace rad
