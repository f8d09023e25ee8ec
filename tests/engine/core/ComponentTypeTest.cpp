// Typed component look-up, the ticks read from a type, the tick lists and the cached world
// look-up.

#include "GameTypes.h"
#include "engine/core/CachedLookup.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace spire;

namespace {

std::vector<std::string> gTicks;

class Quiet : public Component {
 protected:
  void Awake() override {}
};
class LateOnly : public Component {
 protected:
  void LateUpdate() override { gTicks.push_back("Late"); }
};
class Ticking : public Component {
 public:
  std::string label = "T";
  bool enableOnStart = false;
  Component* other = nullptr;

 protected:
  void Start() override {
    gTicks.push_back(label + ".Start");
    if (other) other->SetEnabled(true);
  }
  void Update() override { gTicks.push_back(label + ".Update"); }
};
class FromBase : public Ticking {};  // ticks through its base
class PublicTick : public Component {
 public:
  void FixedUpdate() override {}
};
class PrivateTick final : public Component {
  void Update() override {}
};
class QuietFinal final : public Quiet {};

TEST(ComponentType, TicksAreReadFromTheType) {
  struct Case {
    const char* name;
    std::uint8_t ticks;
    std::uint8_t expected;
  };
  const Case cases[] = {
      {"no tick", TickMaskOf<Quiet>(), 0},
      {"final, no tick", TickMaskOf<QuietFinal>(), 0},
      {"protected override", TickMaskOf<LateOnly>(), kTickLate},
      {"through a base", TickMaskOf<FromBase>(), kTickUpdate},
      {"public override", TickMaskOf<PublicTick>(), kTickFixed},
      {"private override in a final type", TickMaskOf<PrivateTick>(), kTickUpdate},
  };
  for (const Case& c : cases) EXPECT_EQ(c.ticks, c.expected) << c.name;
}

// Every registered type answers "is it a T" by its ids as the language's cast does: a type
// registered under the wrong base would be missed by GetComponent.
TEST(ComponentType, RegisteredIdsAgreeWithTheCastForEveryGameType) {
  RegisterGameTypes();
  const std::vector<const TypeInfo*> types = TypeRegistry::All();
  ASSERT_FALSE(types.empty());
  for (const TypeInfo* type : types) {
    if (!type->create) continue;
    std::unique_ptr<Component> instance = type->create();
    ASSERT_EQ(instance->Type(), type) << type->name;
    for (const TypeInfo* other : types) {
      ASSERT_TRUE(other->isInstance) << other->name;
      EXPECT_EQ(type->IsA(*other), other->isInstance(*instance)) << type->name << " is a " << other->name;
    }
  }
}

class LocalButton : public Button {};  // a subclass nobody registered

TEST(ComponentType, LookUpFindsRegisteredAndUnregisteredTypes) {
  RegisterGameTypes();
  World world;
  GameObject* o = world.CreateGameObject("o");
  auto* quiet = o->AddComponent<Quiet>();
  auto* local = o->AddComponent<LocalButton>();
  auto* button = o->AddComponent<Button>();
  EXPECT_EQ(o->GetComponent<Selectable>(), local);  // by the cast: LocalButton has no id
  EXPECT_EQ(o->GetComponent<LocalButton>(), local);
  EXPECT_EQ(o->GetComponents<Button>(), (std::vector<Button*>{local, button}));
  EXPECT_EQ(o->GetComponent<Quiet>(), quiet);
  EXPECT_EQ(o->GetComponent<Component>(), o->transform());
  int buttons = 0;
  o->ForEachComponent<Selectable>([&](Selectable&) { ++buttons; });
  EXPECT_EQ(buttons, 2);
  world.Destroy(button);  // pending: no longer found
  EXPECT_EQ(o->GetComponents<Button>(), (std::vector<Button*>{local}));
}

// Unregistered types, one of them with its Component part away from its start: a look-up that
// alternates between them must not answer for one what it found for the other.
class Padding {
 public:
  virtual ~Padding() = default;
  double pad[3] = {};
};
class Marked : public Padding, public Component {
 public:
  virtual int Kind() const { return 1; }
};
class MarkedAgain : public Marked {
 public:
  int Kind() const override { return 2; }
};
class Unmarked : public Component {};

TEST(ComponentType, LookUpsAlternatingBetweenUnregisteredTypesAnswerForEach) {
  World world;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 6; ++i) {
    GameObject* o = world.CreateGameObject("o");
    if (i % 3 == 0) o->AddComponent<Marked>();
    if (i % 3 == 1) o->AddComponent<Unmarked>();
    if (i % 3 == 2) o->AddComponent<MarkedAgain>();
    objects.push_back(o);
  }
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 6; ++i) {
      Component* added = objects[i]->Components()[1].get();
      Marked* m = objects[i]->GetComponent<Marked>();
      EXPECT_EQ(m, dynamic_cast<Marked*>(added)) << i;
      if (m) {
        EXPECT_EQ(m->Kind(), i % 3 == 0 ? 1 : 2) << i;
      }
      EXPECT_EQ(objects[i]->GetComponent<MarkedAgain>() != nullptr, i % 3 == 2) << i;
      EXPECT_EQ(objects[i]->GetComponent<Unmarked>() != nullptr, i % 3 == 1) << i;
    }
  }
  EXPECT_EQ(world.FindObjectsOfType<Marked>().size(), 4u);
}

TEST(ComponentType, TickListsKeepCreationOrderAndStartBeforeTheFirstTick) {
  World world;
  gTicks.clear();
  GameObject* sleeping = world.CreateGameObject("sleeping");
  sleeping->SetActive(false);
  auto* a = sleeping->AddComponent<Ticking>();
  a->label = "A";
  GameObject* awake = world.CreateGameObject("awake");
  auto* b = awake->AddComponent<FromBase>();
  b->label = "B";
  auto* c = awake->AddComponent<Ticking>();
  c->label = "C";
  c->SetEnabled(false);
  b->other = c;  // B's Start enables C, which then starts in the same pass
  awake->AddComponent<LateOnly>();
  world.Frame(0.0f);
  EXPECT_EQ(gTicks, (std::vector<std::string>{"B.Start", "C.Start", "B.Update", "C.Update", "Late"}));

  gTicks.clear();
  sleeping->SetActive(true);  // A waited; it starts and then ticks first, as the oldest
  world.Frame(0.0f);
  EXPECT_EQ(gTicks, (std::vector<std::string>{"A.Start", "A.Update", "B.Update", "C.Update", "Late"}));

  gTicks.clear();
  world.Destroy(awake);
  world.Frame(0.0f);  // destroyed at the end of this frame
  world.Frame(0.0f);
  EXPECT_EQ(gTicks, (std::vector<std::string>{"A.Update", "B.Update", "C.Update", "Late", "A.Update"}));
}

TEST(ComponentType, CachedLookupFollowsTheWorld) {
  World world;
  CachedLookup<Ticking> lookup;
  EXPECT_EQ(lookup.First(world), nullptr);
  GameObject* o1 = world.CreateGameObject("1");
  auto* t1 = o1->AddComponent<Ticking>();
  EXPECT_EQ(lookup.First(world), t1);  // added since the last call
  GameObject* o2 = world.CreateGameObject("2");
  auto* t2 = o2->AddComponent<FromBase>();
  o1->SetActive(false);
  EXPECT_EQ(lookup.First(world), t2);  // activation is checked on each call
  std::vector<Ticking*> seen;
  o1->SetActive(true);
  lookup.AnyOf(world, [&](Ticking& t) {
    seen.push_back(&t);
    return false;
  });
  EXPECT_EQ(seen, (std::vector<Ticking*>{t1, t2}));
  world.Destroy(t1);
  EXPECT_EQ(lookup.First(world), t2);  // marked for removal
  world.DestroyImmediate(o2);
  EXPECT_EQ(lookup.First(world), nullptr);
}

// The look-up of a registered type walks again only for changes of that type, yet still sees a
// component of an unregistered subclass, wherever it is added.
TEST(ComponentType, CachedLookupOfARegisteredTypeFollowsItsOwnChanges) {
  RegisterGameTypes();
  World world;
  CachedLookup<Selectable> lookup;
  auto all = [&] {
    std::vector<Selectable*> seen;
    lookup.AnyOf(world, [&](Selectable& s) {
      seen.push_back(&s);
      return false;
    });
    return seen;
  };
  GameObject* early = world.CreateGameObject("early");
  GameObject* late = world.CreateGameObject("late");
  auto* button = late->AddComponent<Button>();
  EXPECT_EQ(all(), (std::vector<Selectable*>{button}));

  const std::uint64_t selectables = world.VersionOf(TypeRegistry::Of<Selectable>());
  early->AddComponent<Quiet>();  // not a Selectable, but of an unregistered type: may be anything
  EXPECT_NE(world.VersionOf(TypeRegistry::Of<Selectable>()), selectables);
  auto* local = early->AddComponent<LocalButton>();
  EXPECT_EQ(all(), (std::vector<Selectable*>{local, button}));  // world order

  const std::uint64_t buttons = world.VersionOf(TypeRegistry::Of<Button>());
  world.CreateGameObject("other")->AddComponent<Image>();
  EXPECT_EQ(world.VersionOf(TypeRegistry::Of<Button>()), buttons);  // no walk for an image
  auto* second = world.CreateGameObject("second")->AddComponent<Button>();
  EXPECT_NE(world.VersionOf(TypeRegistry::Of<Button>()), buttons);
  EXPECT_EQ(all(), (std::vector<Selectable*>{local, button, second}));

  world.Destroy(button);
  EXPECT_EQ(all(), (std::vector<Selectable*>{local, second}));
  world.DestroyImmediate(early);
  EXPECT_EQ(all(), (std::vector<Selectable*>{second}));
}

// A look-up kept to a few object names follows renames both ways.
TEST(ComponentType, NamedCachedLookupFollowsRenames) {
  RegisterGameTypes();
  World world;
  CachedLookup<Button> lookup{"Go"};
  GameObject* first = world.CreateGameObject("Go");
  auto* go = first->AddComponent<Button>();
  GameObject* second = world.CreateGameObject("Other");
  auto* other = second->AddComponent<Button>();
  EXPECT_EQ(lookup.First(world), go);
  first->SetName("Stop");
  EXPECT_EQ(lookup.First(world), nullptr);
  second->SetName("Go");
  EXPECT_EQ(lookup.First(world), other);
}

}  // namespace
