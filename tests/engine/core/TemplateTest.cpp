/*
 * Takes JSON text through its stages as templates, live copies and scenes, checking each result
 * against the values written in the text. A test writes files into the temporary assets tree,
 * loads them through Resources, then inspects the objects or instantiates them in a World. Door is
 * the component under test: its VisitFields names tie JSON keys to members, and it has to be
 * registered under its JSON type name before a template using it is loaded, which the fixture does
 * in SetUp. The later tests cover bad files, folder order and switching scenes while an object is
 * kept.
 */
#include "TestAssets.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace spire;

namespace {

struct Slot {
  std::string label;
  int count = 0;
  void VisitFields(FieldVisitor& v) {
    v.Field("label", label);
    v.Field("count", count);
  }
};

// Holds one field of each kind the tests need: plain values, a layer mask, references to objects
// and components, and lists of both references and structs. opened and awakeSawPartner are left
// out of VisitFields because they record what happened to the object, not data from a file.
class Door : public Component {
 public:
  float speed = 1;
  Vector3 offset;
  Color tint = Color::White();
  LayerMask mask;
  Ref<GameObject> target;
  Ref<Door> partner;
  Ref<GameObject> prefab;
  std::vector<Ref<GameObject>> items;
  std::vector<Slot> slots;
  int opened = 0;
  int awakeSawPartner = -1;

  // The names must match the keys in the JSON texts. A key with no match here, such as "speeed" in
  // the test of broken resources, is reported in the log.
  void VisitFields(FieldVisitor& v) override {
    Component::VisitFields(v);
    v.Field("speed", speed);
    v.Field("offset", offset);
    v.Field("tint", tint);
    v.Field("mask", mask);
    v.Field("target", target);
    v.Field("partner", partner);
    v.Field("prefab", prefab);
    v.Field("items", items);
    v.Field("slots", slots);
  }
  void Open() { ++opened; }
  void OpenBy(int n) { opened += n; }

 protected:
  // Records whether partner was already resolved when Awake ran: 1 for yes, 0 for no. The initial
  // -1 therefore means that Awake has not run.
  void Awake() override { awakeSawPartner = partner ? 1 : 0; }
};

// Runs before each test, so the static flag keeps the process-wide registration from being
// repeated. JSON refers to the name "TestDoor", not to the class name, and SendMessage finds
// methods under the names given here.
void RegisterTestTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  TypeRegistry::Register<Door, Component>("TestDoor")
      .Method("Open", &Door::Open)
      .Method("OpenBy", &Door::OpenBy);
}

// "#" stands for the root of this same file and "#Panel/Knob" for a path below it. The two doors
// name each other as partner, so references cannot be resolved in one pass from the top: the
// root's door mentions Panel before Panel is described.
const char* kDoorTemplate = R"({
  "name": "DoorSet", "layer": "Ground", "tag": "Player",
  "components": [{"type": "TestDoor", "speed": 2.5, "offset": [1, 2, 3], "tint": "#FF000080",
                  "mask": ["Ground", 20], "target": "#Panel/Knob", "partner": "#Panel",
                  "items": ["#", "#Panel", null], "slots": [{"label": "a", "count": 3}]}],
  "children": [
    {"name": "Panel", "position": [0, 1, 0], "rotation": [0, 90, 0],
     "components": [{"type": "TestDoor", "partner": "#"}],
     "children": [{"name": "Knob", "active": false}]}
  ]
})";

class TemplateTest : public spire::testing::TempAssets {
 protected:
  // The base call must stay: it sets root_ and points Resources at it. Without it, Write would use
  // an empty root and put its files under the working directory.
  void SetUp() override {
    TempAssets::SetUp();
    RegisterTestTypes();
  }
};

}  // namespace

TEST_F(TemplateTest, LoadsFieldsAndInFileReferences) {
  Write("Prefabs/DoorSet.json", kDoorTemplate);
  GameObject* t = Resources::LoadPrefab("Prefabs/DoorSet");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->IsTemplate());
  Door* d = t->GetComponent<Door>();
  ASSERT_NE(d, nullptr);
  EXPECT_FLOAT_EQ(d->speed, 2.5f);
  EXPECT_EQ(d->offset, Vector3(1, 2, 3));
  // The last two hex digits of "#FF000080" are alpha: 0x80 is 128, so 128 / 255, about 0.502.
  EXPECT_NEAR(d->tint.a, 128 / 255.0f, 1e-6f);
  // The mask list mixes a layer name with a bare number. "Ground" is layer 14, so bits 14 and 20
  // are set.
  EXPECT_EQ(d->mask.value, (1u << 14) | (1u << 20));
  EXPECT_EQ(d->target.Get(), t->transform()->Find("Panel/Knob")->gameObject());
  EXPECT_EQ(d->partner.Get(), t->transform()->Find("Panel")->gameObject()->GetComponent<Door>());
  ASSERT_EQ(d->items.size(), 3u);
  EXPECT_EQ(d->items[0].Get(), t);
  // A null entry keeps its place as an empty reference, which is why the size is 3 and not 2.
  EXPECT_EQ(d->items[2].Get(), nullptr);
  ASSERT_EQ(d->slots.size(), 1u);
  EXPECT_EQ(d->slots[0].count, 3);
  EXPECT_EQ(t->Layer(), 14);
  EXPECT_EQ(d->awakeSawPartner, -1);  // templates never wake up
}

TEST_F(TemplateTest, InstantiateCopiesRemapsAndNamesTheCopy) {
  Write("Prefabs/DoorSet.json", kDoorTemplate);
  World world;
  GameObject* t = Resources::LoadPrefab("Prefabs/DoorSet");
  GameObject* copy = Instantiate(t, Vector3(5, 0, 0), Quaternion::Identity());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "DoorSet(Clone)");
  // The suffix goes to the root alone. Children keep their names, so paths such as "Panel/Knob"
  // still work in the copy.
  EXPECT_EQ(copy->transform()->Find("Panel")->Name(), "Panel");
  Door* d = copy->GetComponent<Door>();
  Door* panelDoor = copy->transform()->Find("Panel")->gameObject()->GetComponent<Door>();
  EXPECT_EQ(d->partner.Get(), panelDoor);  // inside the copy, not the template
  EXPECT_EQ(panelDoor->partner.Get(), d);
  EXPECT_EQ(d->target.Get(), copy->transform()->Find("Panel/Knob")->gameObject());
  EXPECT_EQ(d->items[0].Get(), copy);
  EXPECT_EQ(d->awakeSawPartner, 1);  // Awake ran after every field was set
  EXPECT_FALSE(copy->transform()->Find("Panel/Knob")->gameObject()->ActiveSelf());
  // The world height is Panel's local y of 1 on a root placed at y 0 without rotation.
  EXPECT_NEAR(copy->transform()->Find("Panel")->Position().y, 1.0f, 1e-5f);
  EXPECT_NEAR(copy->transform()->Position().x, 5.0f, 1e-5f);
  EXPECT_EQ(copy->Tag(), "Player");

  // A copy of a live object copies its current values; references out of the tree stay.
  d->speed = 9;
  // The template is outside the tree of copy, so the next Instantiate has no counterpart to remap
  // this reference to, unlike partner or target.
  d->prefab = t;
  GameObject* second = Instantiate(copy);
  // The suffix is added to the source's current name, so a copy of a copy carries it twice.
  EXPECT_EQ(second->Name(), "DoorSet(Clone)(Clone)");
  EXPECT_FLOAT_EQ(second->GetComponent<Door>()->speed, 9);
  EXPECT_EQ(second->GetComponent<Door>()->prefab.Get(), t);
}

TEST_F(TemplateTest, BoundMethodsAreCalledByName) {
  Write("Prefabs/DoorSet.json", kDoorTemplate);
  World world;
  GameObject* copy = Instantiate(Resources::LoadPrefab("Prefabs/DoorSet"));
  copy->SendMessage("Open");
  copy->SendMessage("OpenBy", 4);
  copy->SendMessage("OpenBy", 1.9f);  // converted to the method's int
  // Open adds 1, the first OpenBy adds 4, and 1.9 is cut to 1, giving 6. Rounding would give 7.
  EXPECT_EQ(copy->GetComponent<Door>()->opened, 6);
  EXPECT_FALSE(InvokeMethod(*copy->GetComponent<Door>(), "NoSuchMethod"));
}

TEST_F(TemplateTest, MissingAndBrokenResourcesReturnNoneAndAreLoggedOnce) {
  Write("Prefabs/Broken.json", "{ not json");
  Write("Prefabs/Unknown.json",
        R"({"name": "U", "components": [{"type": "NoSuchType"}, {"type": "TestDoor", "speeed": 1}]})");
  LogCapture log;
  EXPECT_EQ(Resources::LoadPrefab("Prefabs/Missing"), nullptr);
  EXPECT_EQ(Resources::LoadPrefab("Prefabs/Missing"), nullptr);
  // Two failed loads of the same name leave one message, so code that asks each frame does not
  // flood the log.
  EXPECT_EQ(log.Count("Prefabs/Missing"), 1);
  // Text that does not parse yields no template at all, whereas Unknown.json below parses and
  // loses just its bad parts.
  EXPECT_EQ(Resources::LoadPrefab("Prefabs/Broken"), nullptr);
  GameObject* u = Resources::LoadPrefab("Prefabs/Unknown");
  ASSERT_NE(u, nullptr);  // the broken parts are skipped, the rest loads
  EXPECT_NE(u->GetComponent<Door>(), nullptr);
  EXPECT_TRUE(log.Contains("unknown component type \"NoSuchType\""));
  EXPECT_TRUE(log.Contains("has no field \"speeed\""));
  EXPECT_FALSE(Resources::ReadBytes("../etc/passwd").has_value());  // never outside the tree
}

TEST_F(TemplateTest, AFolderLoadsInNameOrder) {
  // Written out of order on purpose, so that creation order cannot pass for name order.
  for (const char* name : {"F3", "F1", "F2"})
    Write(std::string("Prefabs/Floors/") + name + ".json", std::string(R"({"name": ")") + name + "\"}");
  Write("Prefabs/Floors/readme.txt", "not a template");
  auto all = Resources::LoadAllPrefabs("Prefabs/Floors");
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->Name(), "F1");
  EXPECT_EQ(all[1]->Name(), "F2");
  EXPECT_EQ(all[2]->Name(), "F3");
}

TEST_F(TemplateTest, ScenesLoadInTheBackgroundAndKeepMarkedObjects) {
  // The position in this list is the scene index: A is 0 and B is 1. That makes LoadSceneAsync(1)
  // below load B, and 7 an index out of range.
  Write("Scenes/BuildSettings.json", R"(["A", "B"])");
  Write("Scenes/A.json", R"({"objects": [{"name": "FromA"}, {"name": "Keeper"}]})");
  Write("Scenes/B.json",
        R"({"objects": [{"prefab": "Prefabs/DoorSet", "name": "Placed", "position": [0, 3, 0]}]})");
  Write("Prefabs/DoorSet.json", kDoorTemplate);
  World world;
  ASSERT_TRUE(world.Scenes().LoadSceneNow("A"));
  EXPECT_EQ(world.Scenes().ActiveSceneIndex(), 0);
  DontDestroyOnLoad(GameObject::Find("Keeper"));
  // A Ref instead of a raw pointer, because the scene change destroys this object: the Ref then
  // tests false, where a raw pointer would dangle.
  Ref<GameObject> fromA(GameObject::Find("FromA"));

  auto op = world.Scenes().LoadSceneAsync(1);
  ASSERT_NE(op, nullptr);
  EXPECT_FALSE(op->IsDone());
  // Loading makes progress as frames run. The limit of 100 turns a load that never finishes into a
  // failed check instead of a hang.
  for (int i = 0; i < 100 && !op->IsDone(); ++i) world.Frame(0.02f);
  EXPECT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  EXPECT_EQ(world.Scenes().ActiveSceneName(), "B");
  EXPECT_FALSE(fromA);
  EXPECT_NE(GameObject::Find("Keeper"), nullptr);
  GameObject* placed = GameObject::Find("Placed");
  ASSERT_NE(placed, nullptr);
  // The scene entry's own name and position replace those of the template, whose root is called
  // "DoorSet" and gives no position.
  EXPECT_NEAR(placed->transform()->Position().y, 3.0f, 1e-5f);
  EXPECT_EQ(placed->GetComponent<Door>()->partner.Get(),
            placed->transform()->Find("Panel")->gameObject()->GetComponent<Door>());

  EXPECT_EQ(world.Scenes().LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_FALSE(world.Scenes().LoadScene(7));
}
