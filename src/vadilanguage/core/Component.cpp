#include "vadilanguage/core/Component.h"

#include <algorithm>

#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/core/TypeInfo.h"

namespace VadiLanguage {

const TClassInfo& TComponent::StaticClass() {
  static const TClassInfo info("TComponent", &TPersistent::StaticClass(), []() -> std::span<const TPropInfo> {
    static const TPropInfo properties[] = {
        Property<&TComponent::Name, &TComponent::SetName>("Name", TypeInfoString),
        Property<&TComponent::Tag, &TComponent::SetTag>("Tag", TypeInfoInteger),
    };
    return properties;
  });
  return info;
}

TComponent::TComponent(TComponent* owner) {
  if (owner != nullptr) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  if (FComponentState.Contains(csUpdating)) Application->CancelUpdated(this);
  FComponentState.Include(csDestroying);
  // Tell those that asked; each may ask back, so take the list first.
  std::vector<TComponent*> notifies;
  notifies.swap(FFreeNotifies);
  for (TComponent* other : notifies) {
    other->RemoveFreeNotification(this);
    other->Notification(this, opRemove);
  }
  DestroyComponents();
  if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

void TComponent::SetName(const std::string& name) {
  if (name == FName) return;
  if (!name.empty() && !IsValidIdent(name))
    throw EComponentError("'" + name + "' is not a valid component name");
  if (FOwner != nullptr) {
    FOwner->ValidateRename(this, name);
    FOwner->Unindex(this);
  }
  FName = name;
  ++FGeneration;
  if (FOwner != nullptr) FOwner->Index(this);
}

void TComponent::ValidateRename(const TComponent* component, std::string_view newName) const {
  const TComponent* existing = FindComponent(newName);
  if (existing != nullptr && existing != component)
    throw EComponentError("A component named " + std::string(newName) + " already exists");
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  TComponent* const* found = FComponentsByName.Find(name);
  return found == nullptr ? nullptr : *found;
}

void TComponent::PrefetchComponent(std::string_view name) const {
  if (!name.empty()) FComponentsByName.Prefetch(decltype(FComponentsByName)::HashOf(name));
}

void TComponent::Index(TComponent* component) {
  if (!component->FName.empty()) FComponentsByName.Insert(component);
}

void TComponent::Unindex(TComponent* component) {
  if (!component->FName.empty()) FComponentsByName.Erase(component);
}

void TComponent::InsertComponent(TComponent* component) {
  ValidateRename(component, component->FName);
  if (component->FOwner != nullptr) component->FOwner->RemoveComponent(component);
  FComponents.push_back(component);
  Index(component);
  component->FOwner = this;
  ++FGeneration;
  Notification(component, opInsert);
}

void TComponent::Detach(TComponent* component) {
  Unindex(component);
  if (FComponents.back() == component) FComponents.pop_back();
  else FComponents.erase(std::find(FComponents.begin(), FComponents.end(), component));
  component->FOwner = nullptr;
  ++FGeneration;
}

bool TComponent::DeferUntilUpdated() {
  if (!Application->Updating()) return false;
  if (!FComponentState.Contains(csUpdating)) {
    FComponentState.Include(csUpdating);
    Application->FUpdated.push_back(this);
  }
  return true;
}

void TComponent::RemoveComponent(TComponent* component) {
  if (component->FOwner != this) return;
  Notification(component, opRemove);
  // A published field that holds it would point at nothing; look at every field, since the
  // component may have been renamed since it was stored there.
  for (const TClassInfo* info = &ClassType(); info != nullptr; info = info->Parent) {
    if (info->Fields == nullptr) continue;
    for (const TFieldInfo& field : info->Fields())
      if (field.Get(*this) == component) field.Set(*this, nullptr);
  }
  Detach(component);
}

void TComponent::DestroyComponents() {
  // The whole tree goes, so siblings are not told one by one; a component that refers to another
  // has asked for a free notification and hears of it that way.
  while (!FComponents.empty()) {
    TComponent* last = FComponents.back();
    Detach(last);
    delete last;
  }
}

void TComponent::FreeNotification(TComponent* component) {
  if (component == nullptr || component == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end()) {
    FFreeNotifies.push_back(component);
    component->FreeNotification(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  const auto found = std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component);
  if (found == FFreeNotifies.end()) return;
  FFreeNotifies.erase(found);
  component->RemoveFreeNotification(this);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  if (operation != opRemove) return;
  RemoveFreeNotification(component);
  // Pass a removal down, so that a reference anywhere in the tree is cleared. The list may change
  // while a component reacts, so walk a copy.
  const std::vector<TComponent*> owned = FComponents;
  for (TComponent* child : owned)
    if (child != component) child->Notification(component, operation);
}

}  // namespace VadiLanguage
