#include "vadilanguage/visual/Memo.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <memory>

#include "support/VisualTestSupport.h"
#include "vadilanguage/core/Strings.h"
#include "vadilanguage/visual/Form.h"

// Lines are written as a language file writes them: a temporary TStringList handed to the
// property's setter and freed right after.

namespace VadiLanguage {
namespace {

TEST(MemoTest, LinesWrittenAsAListShowAndStay) {
  auto form = std::make_unique<TForm>(nullptr);
  auto* memo = new TMemo(form.get());
  memo->SetParent(form.get());
  auto& widget = *static_cast<QPlainTextEdit*>(memo->Widget());
  test::WriteLines(*memo, "Lines", {"first", "second", "third"});
  EXPECT_EQ(widget.toPlainText(), QStringLiteral("first\nsecond\nthird"));
  ASSERT_EQ(memo->Lines()->Count(), 3);
  EXPECT_EQ(memo->Lines()->Strings(2), "third");

  memo->Lines()->Add("fourth");
  EXPECT_EQ(widget.toPlainText(), QStringLiteral("first\nsecond\nthird\nfourth"));
  widget.setPlainText(QStringLiteral("typed\nby the user"));
  ASSERT_EQ(memo->Lines()->Count(), 2);
  EXPECT_EQ(memo->Lines()->Strings(1), "by the user");
  test::WriteLines(*memo, "Lines", {});
  EXPECT_TRUE(widget.toPlainText().isEmpty());
}

}  // namespace
}  // namespace VadiLanguage
