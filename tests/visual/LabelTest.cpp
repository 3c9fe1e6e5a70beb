/*
 * Checks how a label sizes itself to its caption. A fixture puts one label on a form, and each
 * test changes caption, font, alignment or loading state and compares the label's bounds with font
 * metrics taken from its own widget. The expected sizes are therefore computed at run time and do
 * not depend on which fonts are installed.
 */
#include "vadilanguage/visual/Label.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <memory>

#include "support/VisualTestSupport.h"
#include "vadilanguage/visual/Font.h"
#include "vadilanguage/visual/Form.h"

namespace VadiLanguage {
namespace {

struct TLabelOnForm {
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
  TLabel* Label = new TLabel(Form.get());
  TLabelOnForm() {
    Label->SetParent(Form.get());
    // The starting bounds are only a placeholder for the size; the left edge of 16 is what a
    // left-justified label must keep.
    Label->SetBounds(16, 224, 128, 13);
  }
  // Built anew on each call, so that it measures in the font the widget has at that moment.
  QFontMetrics Metrics() const { return QFontMetrics(Label->Widget()->font()); }
};

TEST(LabelTest, SizesItselfToEachNewCaption) {
  struct Row {
    const char* caption;
    const char* shown;
  };
  const Row rows[] = {
      {"http://www.example.com/", "http://www.example.com/"},
      {"Short", "Short"},
      {"&Name", "Name"},  // the accelerator mark takes no room
      {"Salt && pepper", "Salt & pepper"},
      {"\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9", "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9"},
  };
  TLabelOnForm fixture;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caption);
    test::WriteString(*fixture.Label, "Caption", row.caption);
    const QString shown = QString::fromUtf8(row.shown);
    EXPECT_EQ(static_cast<QLabel*>(fixture.Label->Widget())->text(), shown);
    // Measured from the shown text, so "&Name" must be as wide as "Name".
    EXPECT_EQ(fixture.Label->Width(), fixture.Metrics().horizontalAdvance(shown));
    EXPECT_EQ(fixture.Label->Height(), fixture.Metrics().height());
    EXPECT_EQ(fixture.Label->Widget()->size(), QSize(fixture.Label->Width(), fixture.Label->Height()));
    EXPECT_EQ(fixture.Label->Left(), 16);
  }
}

TEST(LabelTest, FollowsItsFontAndKeepsTheRightEdgeWhenRightJustified) {
  TLabelOnForm fixture;
  fixture.Label->SetCaption("Caption");
  const int32_t narrow = fixture.Label->Width();
  fixture.Label->Font()->SetHeight(-22);
  EXPECT_GT(fixture.Label->Width(), narrow);
  EXPECT_EQ(fixture.Label->Height(), fixture.Metrics().height());

  fixture.Label->SetAlignment(taRightJustify);
  // Taken after the alignment is set, since from here on the left edge has to move when the
  // caption grows.
  const int32_t right = fixture.Label->Left() + fixture.Label->Width();
  fixture.Label->SetCaption("A much longer caption");
  EXPECT_EQ(fixture.Label->Left() + fixture.Label->Width(), right);
}

TEST(LabelTest, KeepsItsStoredSizeWhileLoadingAndWithoutAutoSize) {
  TLabelOnForm fixture;
  fixture.Label->BeginLoading();
  fixture.Label->SetCaption("http://www.example.com/");
  fixture.Label->SetWidth(128);
  // The caption was set first, yet the width given while loading stands until loading ends.
  EXPECT_EQ(fixture.Label->Width(), 128);
  fixture.Label->Loaded();
  fixture.Label->EndLoading();
  EXPECT_EQ(fixture.Label->Width(), fixture.Metrics().horizontalAdvance(QStringLiteral("http://www.example.com/")));

  test::WriteValue(*fixture.Label, "AutoSize", "False");
  test::WriteOrdinal(*fixture.Label, "Width", 300);
  // A single letter would shrink the label far below 300 if it still sized itself.
  fixture.Label->SetCaption("x");
  EXPECT_EQ(fixture.Label->Width(), 300);
}

}  // namespace
}  // namespace VadiLanguage
