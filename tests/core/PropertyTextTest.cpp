/*
 * Checks how property values are set from text and how identifiers become integers. The main table
 * sends texts through WriteValueText to one control, expecting either success or an EConvertError
 * that quotes the text and names the type. The writes share that control, so the values left at
 * the end also show what the failed ones did. Two shorter tests cover the lookup of component
 * references and of integer identifiers.
 */
#include "vadilanguage/core/PropertyText.h"

#include <gtest/gtest.h>

#include "support/FixtureClasses.h"
#include "vadilanguage/core/Exceptions.h"

namespace VadiLanguage {
namespace {

using test::TTestControl;

TEST(PropertyTextTest, ConvertsByKindOrNamesValueAndType) {
  struct Row {
    const char* property;
    const char* text;
    const char* error;  // null when the write succeeds
  };
  // The order of rows matters, because the checks after the loop expect the last successful write
  // to each property. Adding a successful Ratio, Accelerator or Buddy row can change those
  // results.
  const Row rows[] = {
      {"Visible", "False", nullptr},
      {"Visible", "TRUE", nullptr},
      {"Visible", "yes", "'yes' is not a valid Boolean value"},
      {"Visible", " True", "' True' is not a valid Boolean value"},
      {"Alignment", "taRightJustify", nullptr},
      {"Alignment", "tacenter", nullptr},
      {"Alignment", "1", "'1' is not a valid TAlignment value"},
      {"Style", "[fsBold,fsUnderline]", nullptr},
      {"Style", " [ fsItalic ] ", nullptr},
      {"Style", "[]", nullptr},
      {"Style", "fsBold", "'fsBold' is not a valid TFontStyles value"},
      {"Style", "[fsBold,]", "'[fsBold,]' is not a valid TFontStyles value"},
      {"Style", "[fsBold fsItalic]", "'[fsBold fsItalic]' is not a valid TFontStyles value"},
      {"Style", "[", "'[' is not a valid TFontStyles value"},
      {"Ratio", "1.5", nullptr},
      {"Ratio", "-2.5e3", nullptr},
      {"Ratio", "+.5", nullptr},
      {"Ratio", "1,5", "'1,5' is not a valid Double value"},
      {"Ratio", "inf", "'inf' is not a valid Double value"},
      {"Ratio", "-nan", "'-nan' is not a valid Double value"},
      {"Ratio", "+-1", "'+-1' is not a valid Double value"},
      {"Ratio", "1e999", "'1e999' is not a valid Double value"},
      {"Ratio", " 1", "' 1' is not a valid Double value"},
      {"Accelerator", "&", nullptr},
      {"Accelerator", "ab", "'ab' is not a valid Char value"},
      {"Buddy", "Other", nullptr},
      {"Buddy", "OTHER", nullptr},
      {"Buddy", "Missing", "'Missing' is not a valid TTestControl value"},
      {"Buddy", "Plain", "'Plain' is not a valid TTestControl value"},  // of another class
  };
  // Buddy texts are looked up by component name, so the candidates need a common owner and their
  // names before the loop starts. Plain has a fitting name but is not a TTestControl, so it must
  // be refused.
  TComponent form(nullptr);
  auto* control = new TTestControl(&form);
  control->SetName("Control");
  (new TTestControl(&form))->SetName("Other");
  (new TComponent(&form))->SetName("Plain");

  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.property) + "=" + row.text);
    // The result is dereferenced at once, so each row must name a property that TTestControl
    // really has.
    const TPropInfo& prop = *GetPropInfo(*control, row.property);
    if (row.error == nullptr) {
      EXPECT_NO_THROW(WriteValueText(*control, prop, row.text, *control));
      continue;
    }
    // Catching the error by hand allows its message to be compared, which EXPECT_THROW alone does
    // not do.
    try {
      WriteValueText(*control, prop, row.text, *control);
      ADD_FAILURE() << "no error raised";
    } catch (const EConvertError& error) {
      EXPECT_STREQ(error.what(), row.error);
    }
  }
  // Refused texts leave the earlier value in place: Buddy still has OTHER's target after Missing
  // and Plain, Ratio keeps the 0.5 from "+.5", and Accelerator keeps '&' after "ab".
  EXPECT_EQ(control->Buddy(), form.FindComponent("Other"));
  EXPECT_DOUBLE_EQ(control->Ratio(), 0.5);
  EXPECT_EQ(control->Accelerator(), '&');
}

TEST(PropertyTextTest, ReferencesResolveAmongTheOwnersComponentsThenTheReferrersOwn) {
  TComponent application(nullptr);
  auto* form = new TTestControl(&application);
  form->SetName("frmMain");
  auto* own = new TTestControl(form);
  own->SetName("Own");
  const TPropInfo& buddy = *GetPropInfo(*form, "Buddy");
  // The form is itself among the components of its owner, so it can end up as its own Buddy.
  WriteValueText(*form, buddy, "frmMain", *form);  // a sibling of the form, through its owner
  EXPECT_EQ(form->Buddy(), form);
  WriteValueText(*form, buddy, "Own", *form);  // a form names its own components
  EXPECT_EQ(form->Buddy(), own);
}

TEST(PropertyTextTest, IdentifiersForIntegers) {
  int32_t value = 0;
  EXPECT_TRUE(IdentToInt(test::TypeInfoTestColor, "CLBLUE", value));
  EXPECT_EQ(value, 0xFF0000);
  EXPECT_FALSE(IdentToInt(test::TypeInfoTestColor, "clGreen", value));
  // The name is known for the test colour type only. A plain Integer has no such identifiers, so
  // the same text fails.
  EXPECT_FALSE(IdentToInt(TypeInfoInteger, "clBlue", value));
}

}  // namespace
}  // namespace VadiLanguage
