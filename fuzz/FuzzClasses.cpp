/*
 * Gives the fuzz component classes their run-time descriptions and the behaviour a loader can trip
 * over. Each StaticClass() builds one description on first use, which links to the parent class
 * and hands out tables of properties, methods and fields; writers reach the setters through these.
 * Setters that keep a pointer to another component ask it for a notice of its removal, and
 * Notification() then clears the pointer. Each Loaded() adds its component to one log shared by
 * the process, which a target must clear between inputs.
 */
#include "FuzzClasses.h"

#include "FuzzCheck.h"
#include "vadilanguage/core/Exceptions.h"

namespace VadiLanguage::fuzz {

namespace {

// Loaded() runs only while the loader still marks the component as loading.
void NoteLoaded(TComponent& component) {
  if (!component.ComponentState().Contains(csLoading))
    Fail("Loaded() of " + Quoted(component.Name()) + " ran after its loading mark was cleared");
  // The call order is kept, since the loader target compares the log entry by entry.
  LoadedLog().push_back(&component);
}

}  // namespace

std::vector<TComponent*>& LoadedLog() {
  // A static local exists from its first use on, so the log does not depend on the order in which
  // files are initialised. Callers get the vector itself and can clear it.
  static std::vector<TComponent*> log;
  return log;
}

const TClassInfo& TFuzzFont::StaticClass() {
  static const TClassInfo info("TFont", &TPersistent::StaticClass(), []() -> std::span<const TPropInfo> {
    // The table is static because the span returned from the lambda only points at it.
    static const TPropInfo properties[] = {
        Property<&TFuzzFont::Name, &TFuzzFont::SetName>("Name", TypeInfoString),
        Property<&TFuzzFont::Size, &TFuzzFont::SetSize>("Size", TypeInfoInteger),
        Property<&TFuzzFont::Style, &TFuzzFont::SetStyle>("Style", TypeInfoFuzzFontStyles),
    };
    return properties;
  });
  return info;
}

void TFuzzFont::Assign(const TPersistent& source) {
  // The members are copied directly, and a source of another class goes to the base, which decides
  // what happens to it. This font is unchanged up to that point.
  if (const auto* font = dynamic_cast<const TFuzzFont*>(&source)) {
    FName = font->FName;
    FSize = font->FSize;
    FStyle = font->FStyle;
  } else {
    TPersistent::Assign(source);
  }
}

const TClassInfo& TFuzzControl::StaticClass() {
  static const TClassInfo info(
      "TFuzzControl", &TComponent::StaticClass(),
      []() -> std::span<const TPropInfo> {
        using C = TFuzzControl;
        // Buddy's entry calls TFuzzControl::StaticClass() again. Within the lambda that happens
        // when the table is asked for; during the initialisation of info it would enter the same
        // static a second time, which is undefined.
        static const TPropInfo properties[] = {
            Property<&C::Caption, &C::SetCaption>("Caption", TypeInfoString),
            Property<&C::Width, &C::SetWidth>("Width", TypeInfoInteger),
            Property<&C::Color, &C::SetColor>("Color", TypeInfoFuzzColor),
            Property<&C::Cursor, &C::SetCursor>("Cursor", TypeInfoFuzzCursor),
            Property<&C::Visible, &C::SetVisible>("Visible", TypeInfoBoolean),
            Property<&C::Alignment, &C::SetAlignment>("Alignment", TypeInfoFuzzAlignment),
            Property<&C::Style, &C::SetStyle>("Style", TypeInfoFuzzFontStyles),
            Property<&C::Ratio, &C::SetRatio>("Ratio", TypeInfoDouble),
            Property<&C::Accelerator, &C::SetAccelerator>("Accelerator", TypeInfoChar),
            Property<&C::Lines, &C::SetLines>("Lines", TStrings::StaticClass().TypeInfo),
            Property<&C::Font, &C::SetFont>("Font", TFuzzFont::StaticClass().TypeInfo),
            Property<&C::Buddy, &C::SetBuddy>("Buddy", TFuzzControl::StaticClass().TypeInfo),
            Property<&C::OnClick, &C::SetOnClick>("OnClick", TypeInfoNotifyEvent),
        };
        return properties;
      },
      &CreateComponent<TFuzzControl>);
  return info;
}

void TFuzzControl::SetLines(TStrings* value) {
  if (value == nullptr) Fail("Lines of " + Quoted(Name()) + " written with no list");
  // The lines are copied into the control's own list, so the caller's list stays the caller's and
  // the address given by Lines() does not change.
  FLines->Assign(*value);
}

void TFuzzControl::SetFont(TPersistent* value) {
  if (value == nullptr) Fail("Font of " + Quoted(Name()) + " written with no object");
  // Any TPersistent may arrive here, and TFuzzFont::Assign sorts out those that are not fonts.
  FFont->Assign(*value);
}

void TFuzzControl::SetBuddy(TFuzzControl* value) {
  // The old buddy is released before the pointer is overwritten, as afterwards it could not be
  // reached. Setting the same buddy again withdraws the request and makes it anew; null just ends
  // the link.
  if (FBuddy != nullptr) FBuddy->RemoveFreeNotification(this);
  FBuddy = value;
  if (FBuddy != nullptr) FBuddy->FreeNotification(this);
}

void TFuzzControl::SetParentComponent(TComponent* parent) {
  // The cast gives null for a null parent, so taking a control out of its parent is allowed. The
  // exception comes before the assignment, so a refused timer leaves the former parent in place.
  if (dynamic_cast<TFuzzTimer*>(parent) != nullptr)
    throw EComponentError("A control cannot be placed inside the timer " + parent->Name());
  FParent = parent;
}

void TFuzzControl::Loaded() { NoteLoaded(*this); }

void TFuzzControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Two separate tests, because one component can be both the buddy and the parent.
  if (operation == opRemove && component == FBuddy) FBuddy = nullptr;
  if (operation == opRemove && component == FParent) FParent = nullptr;
}

const TClassInfo& TFuzzLabel::StaticClass() {
  // The null stands for the property table: the label adds no properties, and those of
  // TFuzzControl are found through the parent description.
  static const TClassInfo info("TFuzzLabel", &TFuzzControl::StaticClass(), nullptr, &CreateComponent<TFuzzLabel>);
  return info;
}

const TClassInfo& TFuzzTimer::StaticClass() {
  static const TClassInfo info(
      "TFuzzTimer", &TComponent::StaticClass(),
      []() -> std::span<const TPropInfo> {
        static const TPropInfo properties[] = {
            Property<&TFuzzTimer::Interval, &TFuzzTimer::SetInterval>("Interval", TypeInfoCardinal),
            Property<&TFuzzTimer::Slot, &TFuzzTimer::SetSlot>("Slot", TypeInfoWord),
            Property<&TFuzzTimer::Enabled, &TFuzzTimer::SetEnabled>("Enabled", TypeInfoBoolean),
        };
        return properties;
      },
      &CreateComponent<TFuzzTimer>);
  return info;
}

void TFuzzTimer::Loaded() { NoteLoaded(*this); }

const TClassInfo& TFuzzForm::StaticClass() {
  static const TClassInfo info(
      "TFuzzForm", &TComponent::StaticClass(),
      []() -> std::span<const TPropInfo> {
        static const TPropInfo properties[] = {
            Property<&TFuzzForm::Caption, &TFuzzForm::SetCaption>("Caption", TypeInfoString),
            Property<&TFuzzForm::Default, &TFuzzForm::SetDefault>("Default", TFuzzControl::StaticClass().TypeInfo),
        };
        return properties;
      },
      &CreateComponent<TFuzzForm>,
      []() -> std::span<const TMethodInfo> {
        // Each method is listed with its event type. OtherHandler has another one than OnClick, so
        // a description that names it there tests whether the loader compares types.
        static const TMethodInfo methods[] = {
            PublishedMethod<&TFuzzForm::ClickHandler>("ClickHandler", TypeInfoNotifyEvent),
            PublishedMethod<&TFuzzForm::OtherHandler>("OtherHandler", TypeInfoFuzzOtherEvent),
        };
        return methods;
      },
      []() -> std::span<const TFieldInfo> {
        static const TFieldInfo fields[] = {
            PublishedField<&TFuzzForm::btnClick>("btnClick"),
            PublishedField<&TFuzzForm::Panel>("Panel"),
            PublishedField<&TFuzzForm::lblInfo>("lblInfo"),
            PublishedField<&TFuzzForm::tmrTick>("tmrTick"),
        };
        return fields;
      });
  return info;
}

void TFuzzForm::SetDefault(TFuzzControl* value) {
  // The same order as in TFuzzControl::SetBuddy: leave the old control, store the new one, then
  // ask for its notice.
  if (FDefault != nullptr) FDefault->RemoveFreeNotification(this);
  FDefault = value;
  if (FDefault != nullptr) FDefault->FreeNotification(this);
}

void TFuzzForm::Loaded() { NoteLoaded(*this); }

void TFuzzForm::OtherHandler(TObject* sender, int code) {
  (void)sender;
  // Reached if a loader binds this handler to an event that is then raised, as the loader target
  // does with each OnClick it finds assigned.
  Fail("a TFuzzOtherEvent handler ran, code " + std::to_string(code));
}

void TFuzzForm::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  // The tests are not chained, since Default may refer to the same control as a published field,
  // and each pointer to it has to go.
  if (component == FDefault) FDefault = nullptr;
  if (component == btnClick) btnClick = nullptr;
  if (component == Panel) Panel = nullptr;
  if (component == lblInfo) lblInfo = nullptr;
  if (component == tmrTick) tmrTick = nullptr;
}

}  // namespace VadiLanguage::fuzz
