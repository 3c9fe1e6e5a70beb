/*
 * Builds the class descriptions that give the fixture classes their published properties, and the
 * members that do more than store a value. Each StaticClass() keeps one description in a
 * function-local static, linked to its base class and holding a function that returns the property
 * table. Every table entry pairs a getter with a setter, so a write by property name runs the same
 * setter as a direct call.
 */
#include "support/FixtureClasses.h"

namespace VadiLanguage::test {

const TClassInfo& TTestFont::StaticClass() {
  // The name given here is TFont, not the C++ class name, and no creation function is passed,
  // unlike for the two components below.
  static const TClassInfo info("TFont", &TPersistent::StaticClass(), []() -> std::span<const TPropInfo> {
    static const TPropInfo properties[] = {
        Property<&TTestFont::Name, &TTestFont::SetName>("Name", TypeInfoString),
    };
    return properties;
  });
  return info;
}

void TTestFont::Assign(const TPersistent& source) {
  // The pointer form of dynamic_cast yields null for another class, so a foreign source goes to
  // the base class instead of throwing here.
  if (const auto* font = dynamic_cast<const TTestFont*>(&source)) FName = font->FName;
  else TPersistent::Assign(source);
}

TTestControl::TTestControl(TComponent* owner) : TComponent(owner) {}

const TClassInfo& TTestControl::StaticClass() {
  static const TClassInfo info(
      "TTestControl", &TComponent::StaticClass(),
      []() -> std::span<const TPropInfo> {
        using C = TTestControl;
        // The table sits inside a function because the Buddy entry calls
        // TTestControl::StaticClass() itself. Evaluated as a constructor argument, it would
        // re-enter the initialization of info.
        static const TPropInfo properties[] = {
            Property<&C::Caption, &C::SetCaption>("Caption", TypeInfoString, pcText),
            Property<&C::Width, &C::SetWidth>("Width", TypeInfoInteger, pcPresentation),
            Property<&C::Color, &C::SetColor>("Color", TypeInfoTestColor, pcPresentation),
            Property<&C::Cursor, &C::SetCursor>("Cursor", TypeInfoTestCursor),
            Property<&C::Visible, &C::SetVisible>("Visible", TypeInfoBoolean),
            Property<&C::Alignment, &C::SetAlignment>("Alignment", TypeInfoTestAlignment, pcPresentation),
            Property<&C::Style, &C::SetStyle>("Style", TypeInfoTestFontStyles, pcPresentation),
            Property<&C::Ratio, &C::SetRatio>("Ratio", TypeInfoDouble),
            Property<&C::Accelerator, &C::SetAccelerator>("Accelerator", TypeInfoChar),
            Property<&C::Lines, &C::SetLines>("Lines", TStrings::StaticClass().TypeInfo, pcText),
            Property<&C::Font, &C::SetFont>("Font", TTestFont::StaticClass().TypeInfo, pcPresentation),
            Property<&C::Buddy, &C::SetBuddy>("Buddy", TTestControl::StaticClass().TypeInfo),
            Property<&C::OnClick, &C::SetOnClick>("OnClick", TypeInfoNotifyEvent),
        };
        return properties;
      },
      &CreateComponent<TTestControl>);
  return info;
}

void TTestControl::SetBuddy(TTestControl* value) {
  // The old buddy is released before the pointer changes; afterwards there would be no way to
  // reach it.
  if (FBuddy != nullptr) FBuddy->RemoveFreeNotification(this);
  FBuddy = value;
  if (FBuddy != nullptr) FBuddy->FreeNotification(this);
}

void TTestControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Clears the reference when the buddy is removed, so Buddy() returns null rather than a dangling
  // pointer.
  if (operation == opRemove && component == FBuddy) FBuddy = nullptr;
}

const TClassInfo& TTestForm::StaticClass() {
  static const TClassInfo info(
      "TTestForm", &TComponent::StaticClass(),
      []() -> std::span<const TPropInfo> {
        static const TPropInfo properties[] = {
            Property<&TTestForm::Caption, &TTestForm::SetCaption>("Caption", TypeInfoString, pcText),
            Property<&TTestForm::BiDiMode, &TTestForm::SetBiDiMode>("BiDiMode", TypeInfoTestBiDiMode, pcPresentation),
        };
        return properties;
      },
      &CreateComponent<TTestForm>);
  return info;
}

}  // namespace VadiLanguage::test
