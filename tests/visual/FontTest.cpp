/*
 * Checks the arithmetic, assignment and inheritance of fonts. A negative height is a character
 * size in pixels and a positive one the height of a whole line; sizes in points are derived from
 * it through PixelsPerInch. Controls follow their parent's font until a part of their own font is
 * changed.
 */
#include "vadilanguage/visual/Font.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <memory>

#include "support/VisualTestSupport.h"
#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/Strings.h"
#include "vadilanguage/visual/Form.h"
#include "vadilanguage/visual/Label.h"

namespace VadiLanguage {
namespace {

TEST(FontTest, SizeIsTheHeightInPoints) {
  struct Row {
    int32_t height;
    int32_t size;
  };
  const Row rows[] = {
      {-11, 8},   // the class library's 8-point default at 96 pixels per inch
      {-16, 12},
      {-13, 10},
      {13, -10},  // a cell height gives a negative size
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.height);
    TFont font;
    // The resolution is set first because the conversion uses it. Size is -Height * 72 / 96
    // rounded to the nearest: -11 gives 8.25 and so 8, -13 gives 9.75 and so 10. Back again, 8 *
    // 96 / 72 = 10.67 gives 11.
    font.SetPixelsPerInch(96);
    font.SetHeight(row.height);
    EXPECT_EQ(font.Size(), row.size);
    TFont sized;
    sized.SetPixelsPerInch(96);
    sized.SetSize(row.size);
    EXPECT_EQ(sized.Height(), row.height);
  }
}

TEST(FontTest, RefusesAStringList) {
  TForm form(nullptr);
  TStringList lines;
  lines.Add("Arial");
  const TPropInfo* font = GetPropInfo(form, "Font");
  ASSERT_NE(font, nullptr);
  try {
    // The property setter and Assign are two ways to the same refusal, and both must name the two
    // classes.
    SetObjectProp(form, *font, &lines);
    FAIL() << "a string list was taken as a font";
  } catch (const EConvertError& error) {
    EXPECT_STREQ(error.what(), "Cannot assign a TStringList to a TFont");
  }
  try {
    form.Font()->Assign(lines);
    FAIL() << "a string list was taken as a font";
  } catch (const EConvertError& error) {
    EXPECT_STREQ(error.what(), "Cannot assign a TStringList to a TFont");
  }
  // The refused assignments have left the font as it was.
  EXPECT_EQ(form.Font()->Name(), "MS Sans Serif");
}

TEST(FontTest, StoredHeightDecidesTheSizeWhateverTheFamily) {
  TForm form(nullptr);
  EXPECT_EQ(form.Font()->Name(), "MS Sans Serif");
  EXPECT_EQ(form.Font()->Height(), -11);
  const QFont shown = form.Widget()->font();
  EXPECT_EQ(QFontInfo(shown).family(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(shown.pixelSize(), 11);
  // A cell height: the text's line is that tall.
  form.Font()->SetHeight(20);
  // One pixel of tolerance allows for rounding, as a font cannot meet each line height exactly.
  EXPECT_NEAR(QFontMetrics(form.Widget()->font()).height(), 20, 1);
}

TEST(FontTest, ControlsTakeTheFontOfTheirParentUntilTheyHaveTheirOwn) {
  auto form = std::make_unique<TForm>(nullptr);
  auto* inherits = new TLabel(form.get());
  auto* own = new TLabel(form.get());
  inherits->SetParent(form.get());
  own->SetParent(form.get());
  // Changing the style alone is enough to part this label from its parent's font, so the form's
  // new height below passes it by.
  own->Font()->SetStyle({fsUnderline});
  EXPECT_FALSE(own->ParentFont());
  form->Font()->SetHeight(-20);
  EXPECT_TRUE(inherits->ParentFont());
  EXPECT_EQ(inherits->Font()->Height(), -20);
  EXPECT_EQ(inherits->Widget()->font().pixelSize(), 20);
  EXPECT_EQ(own->Font()->Height(), -11);
  // Following the parent again replaces the whole font, so the underline is lost along with the
  // old height.
  own->SetParentFont(true);
  EXPECT_EQ(own->Font()->Height(), -20);
  EXPECT_FALSE(own->Font()->Style().Contains(fsUnderline));
}

}  // namespace
}  // namespace VadiLanguage
