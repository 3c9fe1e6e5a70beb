/*
 * Checks the rules of component ownership and naming: an owner frees its components, finds them by
 * name and refuses bad or clashing names. Components are made with new and handed to an owner at
 * construction, so the tests delete one only to watch what that does to the owner or to a
 * reference. Owners live on the stack, and inner scopes end some of them early so that the effect
 * can be read afterwards. The last tests cover references between components and the loading
 * state.
 */
#include "vadilanguage/core/Component.h"

#include <gtest/gtest.h>

#include "support/FixtureClasses.h"
#include "vadilanguage/core/Exceptions.h"

namespace VadiLanguage {
namespace {

using test::TTestControl;

// Counts how many of its kind are alive.
class TCounted : public TComponent {
 public:
  explicit TCounted(TComponent* owner) : TComponent(owner) { ++Alive; }
  ~TCounted() override { --Alive; }
  static inline int Alive = 0;
};

TEST(ComponentTest, OwnerFreesWhatItOwnsInOrder) {
  {
    TComponent owner(nullptr);
    auto* first = new TCounted(&owner);
    auto* second = new TCounted(&owner);
    new TCounted(second);  // owned one level down
    EXPECT_EQ(TCounted::Alive, 3);
    ASSERT_EQ(owner.ComponentCount(), 2);
    EXPECT_EQ(owner.Components(0), first);
    EXPECT_EQ(owner.Components(1), second);
    // A component deleted by hand must take itself off the list, or the owner would free it a
    // second time at the end of the scope.
    delete first;  // leaves its owner's list
    ASSERT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), second);
  }
  // Three were alive, the delete left two, and the owner's end frees second, which in turn frees
  // the one it owns.
  EXPECT_EQ(TCounted::Alive, 0);
}

TEST(ComponentTest, FindsOwnedComponentsByNameInAnyAsciiCase) {
  TComponent owner(nullptr);
  auto* button = new TComponent(&owner);
  button->SetName("btnClick");
  auto* nested = new TComponent(button);
  nested->SetName("Inner");
  new TComponent(&owner);  // unnamed

  EXPECT_EQ(owner.FindComponent("btnClick"), button);
  EXPECT_EQ(owner.FindComponent("BTNCLICK"), button);
  EXPECT_EQ(owner.FindComponent("Inner"), nullptr);  // only one level of ownership
  EXPECT_EQ(owner.FindComponent(""), nullptr);

  button->SetName("btnOther");
  EXPECT_EQ(owner.FindComponent("btnClick"), nullptr);
  EXPECT_EQ(owner.FindComponent("btnother"), button);
}

TEST(ComponentTest, RefusesInvalidAndDuplicateNames) {
  TComponent owner(nullptr);
  auto* first = new TComponent(&owner);
  first->SetName("Button1");
  auto* second = new TComponent(&owner);

  struct Row {
    const char* name;
    const char* message;
  };
  const Row rows[] = {
      {"1abc", "'1abc' is not a valid component name"},
      {"a b", "'a b' is not a valid component name"},
      {"a.b", "'a.b' is not a valid component name"},
      {"BUTTON1", "A component named BUTTON1 already exists"},
  };
  // A refused name must leave the old one in place. As second stays unnamed throughout, each row
  // starts from the same state.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    try {
      second->SetName(row.name);
      ADD_FAILURE() << "no error raised";
    } catch (const EComponentError& error) {
      EXPECT_STREQ(error.what(), row.message);
    }
    EXPECT_EQ(second->Name(), "");
  }
  first->SetName("BUTTON1");  // its own name in another case is no clash
  EXPECT_EQ(owner.FindComponent("button1"), first);
  second->SetName("");
  EXPECT_EQ(owner.FindComponent("BUTTON1"), first);
}

TEST(ComponentTest, InsertComponentMovesOwnershipAndChecksTheName) {
  TComponent oldOwner(nullptr);
  TComponent newOwner(nullptr);
  auto* moved = new TComponent(&oldOwner);
  moved->SetName("Item");
  newOwner.InsertComponent(moved);
  EXPECT_EQ(moved->Owner(), &newOwner);
  EXPECT_EQ(oldOwner.ComponentCount(), 0);
  EXPECT_EQ(newOwner.FindComponent("item"), moved);

  auto* clash = new TComponent(&oldOwner);
  clash->SetName("ITEM");
  // The refused component stays with its old owner, so exactly one owner still frees it.
  EXPECT_THROW(newOwner.InsertComponent(clash), EComponentError);
  EXPECT_EQ(clash->Owner(), &oldOwner);
}

TEST(ComponentTest, FreeingAReferencedComponentClearsTheReference) {
  // Across owners, through the free notification.
  TComponent formA(nullptr);
  auto* holder = new TTestControl(&formA);
  {
    // formB ends before formA, so the buddy is freed while its holder is still alive and would
    // otherwise keep a dangling pointer.
    TComponent formB(nullptr);
    holder->SetBuddy(new TTestControl(&formB));
  }
  EXPECT_EQ(holder->Buddy(), nullptr);

  // Within one owner freed as a whole, in either order of creation.
  for (bool referencedFirst : {true, false}) {
    SCOPED_TRACE(referencedFirst);
    auto* form = new TComponent(nullptr);
    TTestControl* referenced = referencedFirst ? new TTestControl(form) : nullptr;
    auto* referrer = new TTestControl(form);
    // Made after the referrer in the second round, so that both orders of creation, and with them
    // both orders within the owner's list, are covered.
    if (referenced == nullptr) referenced = new TTestControl(form);
    referrer->SetBuddy(referenced);
    delete form;  // a sanitizer build reports any use of a freed component here
  }
}

TEST(ComponentTest, LoadingMarker) {
  TComponent component(nullptr);
  EXPECT_FALSE(component.ComponentState().Contains(csLoading));
  component.BeginLoading();
  EXPECT_TRUE(component.ComponentState().Contains(csLoading));
  component.Loaded();  // the hook alone does not end loading
  EXPECT_TRUE(component.ComponentState().Contains(csLoading));
  component.EndLoading();
  EXPECT_FALSE(component.ComponentState().Contains(csLoading));
}

}  // namespace
}  // namespace VadiLanguage
