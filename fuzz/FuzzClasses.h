#pragma once

// The component classes that the translator and form loader targets write into: one published
// property of each kind, and the hooks a stored form uses. Their setters stop the process on what
// no writer may ever hand them, so that they check the writers as well.

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vadilanguage/core/Component.h"
#include "vadilanguage/core/Strings.h"
#include "vadilanguage/core/TypeInfo.h"

namespace VadiLanguage::fuzz {

enum TFuzzAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
inline constexpr std::string_view FuzzAlignmentNames[] = {"taLeftJustify", "taRightJustify", "taCenter"};
inline constexpr TTypeInfo TypeInfoFuzzAlignment{.Kind = TTypeKind::Enumeration,
                                                 .Name = "TAlignment",
                                                 .OrdType = TOrdType::UByte,
                                                 .ValueNames = FuzzAlignmentNames};

enum TFuzzFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFuzzFontStyles = TSet<TFuzzFontStyle>;
inline constexpr std::string_view FuzzFontStyleNames[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
inline constexpr TTypeInfo TypeInfoFuzzFontStyles{.Kind = TTypeKind::Set,
                                                  .Name = "TFontStyles",
                                                  .OrdType = TOrdType::UByte,
                                                  .ValueNames = FuzzFontStyleNames};
inline constexpr uint32_t FuzzFontStyleBits = (1u << std::size(FuzzFontStyleNames)) - 1;

inline constexpr TIdentMapEntry FuzzColorIdents[] = {{0x0000FF, "clRed"}, {0xFF0000, "clBlue"}, {-16777201, "clBtnFace"}};
inline constexpr TTypeInfo TypeInfoFuzzColor{.Kind = TTypeKind::Integer, .Name = "TColor", .Idents = FuzzColorIdents};
inline constexpr TIdentMapEntry FuzzCursorIdents[] = {{0, "crDefault"}, {-21, "crHandPoint"}};
inline constexpr TTypeInfo TypeInfoFuzzCursor{
    .Kind = TTypeKind::Integer, .Name = "TCursor", .OrdType = TOrdType::SWord, .Idents = FuzzCursorIdents};

// An event type of another signature than TNotifyEvent: a handler of it must never be bound to an
// event of that type.
using TFuzzOtherEvent = TEvent<TObject* /*Sender*/, int /*Code*/>;
inline constexpr TTypeInfo TypeInfoFuzzOtherEvent{.Kind = TTypeKind::Method, .Name = "TFuzzOtherEvent"};

// Every component whose Loaded() ran, in that order; the loader target clears it per input.
std::vector<TComponent*>& LoadedLog();

// A font-like sub-object: it takes another font, and refuses anything else.
class TFuzzFont : public TPersistent {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  const std::string& Name() const { return FName; }
  void SetName(const std::string& value) { FName = value; }
  int32_t Size() const { return FSize; }
  void SetSize(int32_t value) { FSize = value; }
  TFuzzFontStyles Style() const { return FStyle; }
  void SetStyle(TFuzzFontStyles value) { FStyle = value; }
  void Assign(const TPersistent& source) override;

 private:
  std::string FName = "MS Sans Serif";
  int32_t FSize = 8;
  TFuzzFontStyles FStyle;
};

// A control with one published property of every kind; it keeps the component a stored form
// places it in.
class TFuzzControl : public TComponent {
 public:
  explicit TFuzzControl(TComponent* owner) : TComponent(owner) {}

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
  TFuzzAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TFuzzAlignment value) { FAlignment = value; }
  TFuzzFontStyles Style() const { return FStyle; }
  void SetStyle(TFuzzFontStyles value) { FStyle = value; }
  double Ratio() const { return FRatio; }
  void SetRatio(double value) { FRatio = value; }
  char Accelerator() const { return FAccelerator; }
  void SetAccelerator(char value) { FAccelerator = value; }
  TStrings* Lines() const { return FLines.get(); }
  // Copies the lines; a writer must never hand over no list at all.
  void SetLines(TStrings* value);
  TFuzzFont* Font() const { return FFont.get(); }
  // Takes another font only; a writer must never hand over no object at all.
  void SetFont(TPersistent* value);
  TFuzzControl* Buddy() const { return FBuddy; }
  void SetBuddy(TFuzzControl* value);
  const TNotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(const TNotifyEvent& value) { FOnClick = value; }

  TComponent* GetParentComponent() const override { return FParent; }
  // Refuses a timer with EComponentError.
  void SetParentComponent(TComponent* parent) override;
  void Loaded() override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  std::string FCaption;
  int32_t FWidth = 0;
  int32_t FColor = 0;
  int16_t FCursor = 0;
  bool FVisible = true;
  TFuzzAlignment FAlignment = taLeftJustify;
  TFuzzFontStyles FStyle;
  double FRatio = 0;
  char FAccelerator = 0;
  std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
  std::unique_ptr<TFuzzFont> FFont = std::make_unique<TFuzzFont>();
  TFuzzControl* FBuddy = nullptr;
  TNotifyEvent FOnClick;
  TComponent* FParent = nullptr;
};

// A control class that is not registered: a stored form can create it only through a field of
// the root.
class TFuzzLabel : public TFuzzControl {
 public:
  using TFuzzControl::TFuzzControl;
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
};

// A non-visual component with unsigned properties. Nothing can be placed inside it.
class TFuzzTimer : public TComponent {
 public:
  using TComponent::TComponent;
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  uint32_t Interval() const { return FInterval; }
  void SetInterval(uint32_t value) { FInterval = value; }
  uint16_t Slot() const { return FSlot; }
  void SetSlot(uint16_t value) { FSlot = value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value) { FEnabled = value; }
  void Loaded() override;

 private:
  uint32_t FInterval = 1000;
  uint16_t FSlot = 0;
  bool FEnabled = true;
};

// A form: a caption, a reference to one of its controls, published fields that a stored form
// fills, and published methods that it binds to events.
class TFuzzForm : public TComponent {
 public:
  using TComponent::TComponent;
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& value) { FCaption = value; }
  TFuzzControl* Default() const { return FDefault; }
  void SetDefault(TFuzzControl* value);
  void Loaded() override;

  void ClickHandler(TObject* sender) { Clicked.push_back(sender); }
  // Never called: nothing of this type is ever raised.
  void OtherHandler(TObject* sender, int code);

  TFuzzControl* btnClick = nullptr;
  TFuzzControl* Panel = nullptr;
  TFuzzLabel* lblInfo = nullptr;
  TFuzzTimer* tmrTick = nullptr;
  std::vector<TObject*> Clicked;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  std::string FCaption;
  TFuzzControl* FDefault = nullptr;
};

}  // namespace VadiLanguage::fuzz
