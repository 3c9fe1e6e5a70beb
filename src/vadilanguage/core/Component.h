#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vadilanguage/core/NameIndex.h"
#include "vadilanguage/core/Persistent.h"
#include "vadilanguage/core/Set.h"

namespace VadiLanguage {

// csUpdating: the component waits for its Updated() call at the end of the application's update.
enum TComponentStateItem : uint8_t { csLoading, csDestroying, csUpdating };
using TComponentState = TSet<TComponentStateItem>;

enum TOperation : uint8_t { opInsert, opRemove };

// A named object with an owner. The owner frees the components it owns, keeps them in the order
// they were added, and finds them by name without regard to ASCII letter case.
class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  const std::string& Name() const { return FName; }
  // Refuses a text that is not a valid identifier, and a name another component of the same owner
  // already has, with EComponentError. An empty name is allowed and is never found.
  void SetName(const std::string& name);
  int32_t Tag() const { return FTag; }
  void SetTag(int32_t tag) { FTag = tag; }

  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int index) const { return FComponents.at(static_cast<size_t>(index)); }
  const std::vector<TComponent*>& ComponentList() const { return FComponents; }
  // The first owned component with this name; null for an empty name or when none matches.
  TComponent* FindComponent(std::string_view name) const;
  // Starts loading where FindComponent(name) looks, so that a look-up soon after finds it in the
  // cache: among many components, one that is not loaded costs more than the rest of the look-up.
  void PrefetchComponent(std::string_view name) const;

  // A number that changes whenever any component anywhere gets a new name or owner, or is freed:
  // whoever keeps components found by name may keep them for as long as it stays the same.
  static uint64_t Generation() { return FGeneration; }

  // Moves a component into this one's ownership; its name must not be taken here.
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);
  // Frees every owned component, the last added first.
  void DestroyComponents();

  // Asks to be told, through Notification(opRemove), when component is freed. Needed for references
  // to components of another owner; the owner tells all it owns anyway.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  TComponentState ComponentState() const { return FComponentState; }
  // Loading a stored description: the loader marks the root and every component it creates, reads
  // everything, calls Loaded() on each in creation order, and only then clears the markers.
  void BeginLoading() { FComponentState.Include(csLoading); }
  void EndLoading() { FComponentState.Exclude(csLoading); }
  // Called once the whole description is read; classes that finish their set-up then override it.
  virtual void Loaded() {}

  // Where a stored description places a nested object: a control shows itself inside the enclosing
  // control, a menu item goes into the enclosing menu or item. Components that have no parent
  // ignore it.
  virtual void SetParentComponent(TComponent* parent) { (void)parent; }
  virtual TComponent* GetParentComponent() const { return nullptr; }

 protected:
  // While the application's BeginUpdate is in force, asks for one call of Updated() when the
  // outermost EndUpdate comes, and returns true: work that every change would redo (arranging a
  // tool bar's buttons) is then done once there. Outside an update it returns false.
  bool DeferUntilUpdated();
  // Called once at the end of an update for a component that deferred work to it.
  virtual void Updated() {}

  // Told about a component inserted into this one, a component removed from its owner tree while the
  // tree lives on, and a freed component this one asked to hear about. Overrides clear their
  // references to a removed component and call the base.
  virtual void Notification(TComponent* component, TOperation operation);

 private:
  void ValidateRename(const TComponent* component, std::string_view newName) const;
  void Index(TComponent* component);
  void Unindex(TComponent* component);
  void Detach(TComponent* component);

  friend class TApplication;
  static inline uint64_t FGeneration = 0;

  std::string FName;
  int32_t FTag = 0;
  TComponent* FOwner = nullptr;
  TComponentState FComponentState;
  std::vector<TComponent*> FComponents;
  struct TNameOf {
    std::string_view operator()(const TComponent* component) const { return component->FName; }
  };
  TNameIndex<TComponent*, TNameOf> FComponentsByName;
  std::vector<TComponent*> FFreeNotifies;
};

// The creator a class registers so that a stored form can create it by name.
template <class T>
TComponent* CreateComponent(TComponent* owner) {
  return new T(owner);
}

}  // namespace VadiLanguage
