/*
 * Declares the enumerations, sets and identifiers with the type descriptions the property tables
 * refer to, and then the classes that use them. ClassType() leads from an instance to its class
 * description, whose table reaches the getters and setters declared here. Simple values are stored
 * directly, while Lines and Font are sub-objects the control owns and changes through Assign.
 * Buddy and the parent are plain pointers to components that the control does not own.
 */
#pragma once

// Small component classes with one published property of each kind, for tests of the property
// system and of what writes through it.

#include <memory>
#include <string>

#include "vadilanguage/core/Component.h"
#include "vadilanguage/core/ReadingDirection.h"
#include "vadilanguage/core/Strings.h"
#include "vadilanguage/core/TypeInfo.h"

namespace VadiLanguage::test {

// The values run from 0 without gaps and index the name array below, so taCenter, 2, finds the
// third name. A new value needs its name at the same position.
enum TTestAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
inline constexpr std::string_view TestAlignmentNames[] = {"taLeftJustify", "taRightJustify", "taCenter"};
// The one-byte OrdType matches the uint8_t under the enumeration; changing one requires changing
// the other.
inline constexpr TTypeInfo TypeInfoTestAlignment{.Kind = TTypeKind::Enumeration,
                                                 .Name = "TAlignment",
                                                 .OrdType = TOrdType::UByte,
                                                 .ValueNames = TestAlignmentNames};

// These are the elements of a set, not values of the property itself: Style can hold several at
// once or none.
enum TTestFontStyle : uint8_t { fsBold, fsItalic, fsUnderline };
using TTestFontStyles = TSet<TTestFontStyle>;
inline constexpr std::string_view TestFontStyleNames[] = {"fsBold", "fsItalic", "fsUnderline"};
// Kind is Set, but ValueNames lists the single elements, in the order of the enumeration.
inline constexpr TTypeInfo TypeInfoTestFontStyles{.Kind = TTypeKind::Set,
                                                  .Name = "TFontStyles",
                                                  .OrdType = TOrdType::UByte,
                                                  .ValueNames = TestFontStyleNames};

// The first value, 0, is also the default of TTestForm.
enum TTestBiDiMode : uint8_t { bdLeftToRight, bdRightToLeft };
inline constexpr std::string_view TestBiDiModeNames[] = {"bdLeftToRight", "bdRightToLeft"};
inline constexpr TTypeInfo TypeInfoTestBiDiMode{.Kind = TTypeKind::Enumeration,
                                                .Name = "TBiDiMode",
                                                .OrdType = TOrdType::UByte,
                                                .ValueNames = TestBiDiModeNames};

// Red is in the low byte and blue in the third, so clRed is 255 and clBlue 16711680.
inline constexpr TIdentMapEntry TestColorIdents[] = {{0x0000FF, "clRed"}, {0xFF0000, "clBlue"}};
inline constexpr TTypeInfo TypeInfoTestColor{.Kind = TTypeKind::Integer, .Name = "TColor", .Idents = TestColorIdents};
// SWord corresponds to the int16_t that Cursor() returns. No identifiers are given, unlike for the
// color type.
inline constexpr TTypeInfo TypeInfoTestCursor{.Kind = TTypeKind::Integer, .Name = "TCursor", .OrdType = TOrdType::SWord};

// A font-like sub-object: it takes another font, and refuses anything else.
class TTestFont : public TPersistent {
 public:
  static const TClassInfo& StaticClass();
  // Returns the description of the actual class, even when called through a reference to a base
  // class.
  const TClassInfo& ClassType() const override { return StaticClass(); }

  const std::string& Name() const { return FName; }
  void SetName(const std::string& name) { FName = name; }
  void Assign(const TPersistent& source) override;

 private:
  // A new font already has a name, so a test can tell an assigned name from an untouched one.
  std::string FName = "MS Sans Serif";
};

// A component with one published property of every kind.
class TTestControl : public TComponent {
 public:
  explicit TTestControl(TComponent* owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& value) { FCaption = value; }
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t value) { FWidth = value; }
  int32_t Color() const { return FColor; }
  void SetColor(int32_t value) { FColor = value; }
  int16_t Cursor() const { return FCursor; }
  void SetCursor(int16_t value) { FCursor = value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool value) { FVisible = value; }
  TTestAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TTestAlignment value) { FAlignment = value; }
  TTestFontStyles Style() const { return FStyle; }
  void SetStyle(TTestFontStyles value) { FStyle = value; }
  double Ratio() const { return FRatio; }
  void SetRatio(double value) { FRatio = value; }
  char Accelerator() const { return FAccelerator; }
  void SetAccelerator(char value) { FAccelerator = value; }
  TStrings* Lines() const { return FLines.get(); }
  // The owned list stays the same object and takes over the contents, so a pointer from Lines()
  // remains usable. The value is dereferenced and must not be null.
  void SetLines(TStrings* value) { FLines->Assign(*value); }
  TTestFont* Font() const { return FFont.get(); }
  // Takes any TPersistent, so an object of the wrong class gets as far as TTestFont::Assign, which
  // decides whether to accept it. Null is not allowed here either.
  void SetFont(TPersistent* value) { FFont->Assign(*value); }
  TTestControl* Buddy() const { return FBuddy; }
  // Accepts null to clear the reference. The control asks the buddy for a notice of its removal,
  // which arrives in Notification.
  void SetBuddy(TTestControl* value);
  const TNotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(const TNotifyEvent& value) { FOnClick = value; }

  // Where a stored description would show it; ownership alone decides how it is found by name.
  TComponent* GetParentComponent() const override { return FParent; }
  // Only stores the pointer; the owner passed to the constructor does not change.
  void SetParentComponent(TComponent* parent) override { FParent = parent; }

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  std::string FCaption;
  int32_t FWidth = 0;
  int32_t FColor = 0;
  int16_t FCursor = 0;
  // Starts as true, unlike the zero defaults around it, so writing False is a visible change.
  bool FVisible = true;
  TTestAlignment FAlignment = taLeftJustify;
  TTestFontStyles FStyle;
  double FRatio = 0;
  char FAccelerator = 0;
  // Both sub-objects are made with the control and never replaced, so Lines() and Font() do not
  // return null during its life.
  std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
  std::unique_ptr<TTestFont> FFont = std::make_unique<TTestFont>();
  // Not owned; SetBuddy and Notification are the places that change it.
  TTestControl* FBuddy = nullptr;
  TNotifyEvent FOnClick;
  TComponent* FParent = nullptr;
};

// A form-like root with a caption and a reading direction of its own, which a translator sets.
class TTestForm : public TComponent, public TReadingDirectionTarget {
 public:
  using TComponent::TComponent;
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& value) { FCaption = value; }
  TTestBiDiMode BiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TTestBiDiMode value) { FBiDiMode = value; }
  // Goes through the property's own setter, so the direction can be read back as BiDiMode. Every
  // direction other than RightToLeft becomes bdLeftToRight.
  void SetReadingDirection(TReadingDirection direction) override {
    SetBiDiMode(direction == TReadingDirection::RightToLeft ? bdRightToLeft : bdLeftToRight);
  }

 private:
  std::string FCaption;
  TTestBiDiMode FBiDiMode = bdLeftToRight;
};

}  // namespace VadiLanguage::test
