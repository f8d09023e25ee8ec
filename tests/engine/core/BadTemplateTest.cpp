// Templates and scenes with broken values: a wrong type, a number out of range, a template that
// contains itself, a runaway nesting. Each costs a log line and the broken part, never the game.

#include "TestAssets.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectLoader.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

using namespace spire;

namespace {

class Gauge : public Component {
 public:
  int count = 7;
  float speed = 1;
  std::string label = "x";
  Ref<GameObject> spawn;
  void VisitFields(FieldVisitor& v) override {
    Component::VisitFields(v);
    v.Field("count", count);
    v.Field("speed", speed);
    v.Field("label", label);
    v.Field("spawn", spawn);
  }
};

class BadTemplateTest : public spire::testing::TempAssets {
 protected:
  void SetUp() override {
    TempAssets::SetUp();
    static bool registered = [] {
      TypeRegistry::Register<Gauge, Component>("TestGauge");
      return true;
    }();
    (void)registered;
  }
  // Builds `text` as a template document into a scratch world.
  GameObject* Build(const std::string& text) {
    auto roots = BuildObjectTrees(world_, nlohmann::json::parse(text), "Prefabs/Fixture");
    return roots.empty() ? nullptr : roots[0];
  }
  World world_;
};

TEST_F(BadTemplateTest, AWrongTypedKeyIsLoggedWithFileAndKeyAndSkipped) {
  struct Case {
    const char* json;
    const char* logged;
  };
  const Case cases[] = {
      {R"({"name": 0})", R"(Prefabs/Fixture: GameObject: "name" must be a text, not 0)"},
      {R"({"name": "A", "tag": 5})", R"("tag" must be a text, not 5)"},
      {R"({"name": "A", "active": "yes"})", R"("active" must be true or false, not "yes")"},
      {R"({"name": "A", "components": [{"type": 0}]})",
       R"(Prefabs/Fixture: A: "type" must be a text, not 0)"},
      {R"({"name": "A", "components": [{"type": "TestGauge", "label": 3, "count": "many"}]})",
       R"(cannot read field "label" from 3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    LogCapture log;
    GameObject* o = Build(c.json);
    ASSERT_NE(o, nullptr);  // the object itself still loads
    EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "" : log.Lines().back());
  }
  // The fields that could be read keep their values; the others their defaults.
  GameObject* o = Build(R"({"components": [{"type": "TestGauge", "label": 3, "speed": 4}]})");
  auto* g = o->GetComponent<Gauge>();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->label, "x");
  EXPECT_EQ(g->speed, 4);
  EXPECT_EQ(o->Name(), "GameObject");
}

TEST_F(BadTemplateTest, IntegerFieldsOutOfRangeAreClampedAndLogged) {
  struct Case {
    const char* value;
    int count;
    bool logged;
  };
  const Case cases[] = {
      {"1e300", INT_MAX, true},
      {"-1e300", INT_MIN, true},
      {"3000000000", INT_MAX, true},
      {"-3000000000", INT_MIN, true},
      {"18446744073709551615", INT_MAX, true},
      {"2147483647", INT_MAX, false},
      {"2.9", 2, false},
      {"-2.9", -2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    LogCapture log;
    GameObject* o =
        Build(std::string(R"({"components": [{"type": "TestGauge", "count": )") + c.value + "}]}");
    EXPECT_EQ(o->GetComponent<Gauge>()->count, c.count);
    EXPECT_EQ(log.Contains("out of range"), c.logged);
  }
  // A float past the float range is held at the largest float, never infinity.
  GameObject* o = Build(R"({"components": [{"type": "TestGauge", "speed": -1e300}]})");
  EXPECT_EQ(o->GetComponent<Gauge>()->speed, -FLT_MAX);
}

TEST_F(BadTemplateTest, ATemplateThatContainsItselfIsRefusedWithALogLine) {
  // Directly, through a cycle of two, and through a reference field.
  Write("Prefabs/Self/A.json", R"({"name": "A", "children": [{"prefab": "Prefabs/Self/A"}]})");
  Write("Prefabs/Self/B.json", R"({"name": "B", "children": [{"prefab": "Prefabs/Self/C"}]})");
  Write("Prefabs/Self/C.json", R"({"name": "C", "children": [{"prefab": "Prefabs/Self/B"}]})");
  Write("Prefabs/Self/D.json",
        R"({"name": "D", "components": [{"type": "TestGauge", "spawn": "@Prefabs/Self/D"}]})");
  LogCapture log;
  GameObject* a = Resources::LoadPrefab("Prefabs/Self/A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->transform()->ChildCount(), 0);  // the inner copy is left out
  EXPECT_TRUE(
      log.Contains(R"(template "Prefabs/Self/A" contains itself ("Prefabs/Self/A" -> "Prefabs/Self/A"))"));

  GameObject* b = Resources::LoadPrefab("Prefabs/Self/B");
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->transform()->ChildCount(), 1);  // B holds C, and C's copy of B is left out
  EXPECT_EQ(b->transform()->GetChild(0)->ChildCount(), 0);
  EXPECT_TRUE(log.Contains(R"(("Prefabs/Self/B" -> "Prefabs/Self/C" -> "Prefabs/Self/B"))"));

  GameObject* d = Resources::LoadPrefab("Prefabs/Self/D");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetComponent<Gauge>()->spawn.Get(), nullptr);
  EXPECT_TRUE(log.Contains(R"(template "Prefabs/Self/D" contains itself)"));
}

TEST_F(BadTemplateTest, ObjectsNestedPastTheLimitAreLeftOut) {
  std::string text;
  const int depth = 5000;  // far past any real tree; would exhaust the stack if followed
  for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
  text += "{}";
  for (int i = 0; i < depth; ++i) text += "]}";
  LogCapture log;
  GameObject* o = Build(text);
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(log.Contains("nested more than"));
}

TEST(JsonFieldsTest, ReadsTypedValuesAndFallsBackOnWrongTypes) {
  auto doc = nlohmann::json::parse(R"({"b": true, "i": 12, "f": 0.5, "s": "t", "wrong": [1]})");
  JsonFields f(doc, "file.json");
  LogCapture log;
  EXPECT_TRUE(f.Bool("b", false));
  EXPECT_EQ(f.Int("i", 0), 12);
  EXPECT_EQ(f.Int("i", 0, 0, 10), 10);  // clamped into the caller's range, logged
  EXPECT_EQ(f.Float("f", 0), 0.5f);
  EXPECT_EQ(f.String("s"), "t");
  EXPECT_EQ(f.Float("missing", 3), 3);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(f.Bool("wrong", true), true);
  EXPECT_EQ(f.Int("wrong", 4), 4);
  EXPECT_EQ(f.Float("wrong", 5), 5);
  EXPECT_EQ(f.String("wrong", "d"), "d");
  EXPECT_EQ(log.Count("file.json: \"wrong\" must be"), 4);
  // Not an object: every key is missing.
  JsonFields none(nlohmann::json::array(), "x");
  EXPECT_EQ(none.Int("i", 9), 9);
}

}  // namespace
