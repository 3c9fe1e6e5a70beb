/*
 * Checks the type tables that classes publish: finding a property or method by name, cutting
 * ordinals to the width of their type, writing each kind of value, and binding a method to an
 * event. The tests fetch a table entry through GetPropInfo or FindMethod and write through the
 * matching Set function. They then read back mostly through the control's own getter, so the table
 * route and the direct route must agree. Two local classes add tables of their own on top of
 * shared base classes.
 */
#include "vadilanguage/core/TypeInfo.h"

#include <gtest/gtest.h>

#include "support/FixtureClasses.h"
#include "vadilanguage/core/Exceptions.h"

namespace VadiLanguage {
namespace {

using test::TTestControl;

// Publishes a property of its base's name again, with another type.
class TDerivedControl : public TTestControl {
 public:
  using TTestControl::TTestControl;
  static const TClassInfo& StaticClass() {
    static const TClassInfo info("TDerivedControl", &TTestControl::StaticClass(), []() -> std::span<const TPropInfo> {
      // Static because the returned span only points at the array, which must outlive the call.
      static const TPropInfo properties[] = {
          Property<&TDerivedControl::Width, &TDerivedControl::SetWidth>("WIDTH", TypeInfoByte),
      };
      return properties;
    });
    return info;
  }
  const TClassInfo& ClassType() const override { return StaticClass(); }
};

TEST(TypeInfoTest, LooksUpMostDerivedFirstInAnyAsciiCase) {
  TDerivedControl control(nullptr);
  // Both this class and its base publish the name, so the Byte type proves that the search starts
  // at the most derived table.
  const TPropInfo* width = GetPropInfo(control, "width");
  ASSERT_NE(width, nullptr);
  EXPECT_EQ(width->PropType, &TypeInfoByte);
  const TPropInfo* name = GetPropInfo(control, "NAME");  // from TComponent
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->PropType->Kind, TTypeKind::String);
  // A prefix of a published name is no match, and neither is an empty name.
  EXPECT_EQ(GetPropInfo(control, "Widt"), nullptr);
  EXPECT_EQ(GetPropInfo(control, ""), nullptr);
  EXPECT_TRUE(control.InheritsFrom(TComponent::StaticClass()));
  EXPECT_EQ(control.ClassName(), "TDerivedControl");
}

TEST(TypeInfoTest, OrdinalWriteKeepsTheLowBytesOfTheType) {
  struct Row {
    const TTypeInfo* type;
    int64_t written;
    int64_t kept;
  };
  // The low bytes are kept and then read with the sign of the type: 0xFFFF as a SmallInt is -1,
  // 200 as a ShortInt is 200 - 256 = -56, while -1 as a Cardinal becomes 4294967295.
  const Row rows[] = {
      {&TypeInfoInteger, 0x1'0000'0005, 5},   {&TypeInfoInteger, -1, -1},
      {&TypeInfoSmallInt, 0x12345, 0x2345},   {&TypeInfoSmallInt, 0xFFFF, -1},
      {&TypeInfoWord, -1, 0xFFFF},            {&TypeInfoShortInt, 200, -56},
      {&TypeInfoByte, 0x1FF, 0xFF},           {&TypeInfoCardinal, -1, 0xFFFFFFFF},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.type->Name) + " " + std::to_string(row.written));
    EXPECT_EQ(TruncateOrdinal(row.written, row.type->OrdType), row.kept);
  }

  TTestControl control(nullptr);
  const TPropInfo& cursor = *GetPropInfo(control, "Cursor");
  // The low half $FFEB is 65515, and 65515 - 65536 = -21.
  SetOrdProp(control, cursor, 0x1FFEB);  // 16 bits wide: keeps $FFEB
  EXPECT_EQ(control.Cursor(), -21);
  EXPECT_EQ(GetOrdProp(control, cursor), -21);
}

TEST(TypeInfoTest, ReadsAndWritesEveryRepresentation) {
  TTestControl control(nullptr);
  TTestControl buddy(nullptr);
  SetStrProp(control, *GetPropInfo(control, "Caption"), "Click");
  SetOrdProp(control, *GetPropInfo(control, "Visible"), 0);
  // Each set member takes the bit of its ordinal, so bits 0 and 2 stand for fsBold and
  // fsUnderline.
  SetOrdProp(control, *GetPropInfo(control, "Style"), 0b101);
  SetFloatProp(control, *GetPropInfo(control, "Ratio"), 1.5);
  SetObjectProp(control, *GetPropInfo(control, "Buddy"), &buddy);
  const TNotifyEvent handler(+[](TObject*, TObject*) {}, &buddy);
  SetMethodProp(control, *GetPropInfo(control, "OnClick"), handler.Method());

  EXPECT_EQ(control.Caption(), "Click");
  EXPECT_FALSE(control.Visible());
  EXPECT_EQ(control.Style(), (test::TTestFontStyles{test::fsBold, test::fsUnderline}));
  EXPECT_EQ(GetFloatProp(control, *GetPropInfo(control, "Ratio")), 1.5);
  EXPECT_EQ(GetObjectProp(control, *GetPropInfo(control, "Buddy")), &buddy);
  EXPECT_EQ(control.OnClick(), handler);
  // Width is not a string property, so the text is refused instead of being converted to a number.
  EXPECT_THROW(SetStrProp(control, *GetPropInfo(control, "Width"), "1"), EPropertyError);
}

TEST(TypeInfoTest, ObjectWriterSeesOnlyItsOwnClass) {
  TTestControl control(nullptr);
  TStringList lines;
  try {
    SetObjectProp(control, *GetPropInfo(control, "Buddy"), &lines);
    FAIL() << "no error raised";
  } catch (const EConvertError& error) {
    EXPECT_STREQ(error.what(), "Cannot assign a TStringList to a TTestControl");
  }
  EXPECT_EQ(control.Buddy(), nullptr);
}

// Records the calls of its published method.
class TListener : public TComponent {
 public:
  using TComponent::TComponent;
  static const TClassInfo& StaticClass() {
    // The two null arguments leave out the property table and the factory, as this class has only
    // a method to publish.
    static const TClassInfo info("TListener", &TComponent::StaticClass(), nullptr, nullptr,
                                 []() -> std::span<const TMethodInfo> {
                                   static const TMethodInfo methods[] = {
                                       PublishedMethod<&TListener::Clicked>("Clicked", TypeInfoNotifyEvent),
                                   };
                                   return methods;
                                 });
    return info;
  }
  const TClassInfo& ClassType() const override { return StaticClass(); }
  void Clicked(TObject* sender) { LastSender = sender; }
  TObject* LastSender = nullptr;
};

TEST(TypeInfoTest, PublishedMethodBindsToAnEvent) {
  TListener listener(nullptr);
  TTestControl control(nullptr);
  const TMethodInfo* method = listener.ClassType().FindMethod("CLICKED");
  ASSERT_NE(method, nullptr);
  EXPECT_EQ(method->EventType, &TypeInfoNotifyEvent);
  // The table holds code without an instance, so the TMethod has to pair it with the listener that
  // is to receive the call.
  SetMethodProp(control, *GetPropInfo(control, "OnClick"), TMethod{method->Code, &listener});
  control.OnClick()(&control);
  EXPECT_EQ(listener.LastSender, &control);
}

}  // namespace
}  // namespace VadiLanguage
