/*
 * Drives a World by hand, one Frame call at a time, and checks which component callbacks run, in
 * what order, and how much time they see. Recorder components append their label and the
 * callback's name to the shared gEvents, and Take empties that log, so an expectation covers just
 * the calls made since the last Take. The Ref checks show when a destroyed object stops being
 * reachable. The two Time tests leave the log alone and read the clock, the static Time values and
 * a small Probe component instead.
 */
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace spire;

namespace {

// Shared by the recorders of all worlds and not emptied between tests, so a test that reads it
// clears it first.
std::vector<std::string> gEvents;

class Recorder : public Component {
 public:
  std::string label = "R";
  void VisitFields(FieldVisitor& v) override {
    Component::VisitFields(v);
    v.Field("label", label);
  }

 protected:
  void Awake() override { gEvents.push_back(label + ".Awake"); }
  void OnEnable() override { gEvents.push_back(label + ".OnEnable"); }
  void Start() override { gEvents.push_back(label + ".Start"); }
  void FixedUpdate() override { gEvents.push_back(label + ".FixedUpdate"); }
  void Update() override { gEvents.push_back(label + ".Update"); }
  void LateUpdate() override { gEvents.push_back(label + ".LateUpdate"); }
  void OnDisable() override { gEvents.push_back(label + ".OnDisable"); }
  void OnDestroy() override { gEvents.push_back(label + ".OnDestroy"); }
};

// Sets the label before AddComponent because Awake already runs inside that call on an active
// object; set afterwards, the log would say "R.Awake". The object takes ownership, so the returned
// pointer is only good while the component lives.
Recorder* AddRecorder(GameObject* o, const std::string& label) {
  auto r = std::make_unique<Recorder>();
  r->label = label;
  return static_cast<Recorder*>(o->AddComponent(std::move(r)));
}

std::vector<std::string> Take() { return std::exchange(gEvents, {}); }

using Events = std::vector<std::string>;

}  // namespace

TEST(Lifecycle, OrderOfCallsOverAFrame) {
  World world;
  gEvents.clear();
  GameObject* o = world.CreateGameObject("O");
  AddRecorder(o, "A");
  AddRecorder(o, "B");
  EXPECT_EQ(Take(), (Events{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
  // One physics step is 0.02 s, so this frame runs FixedUpdate exactly once. Both Starts come
  // before the first tick of either component.
  world.Frame(0.02f);
  EXPECT_EQ(Take(), (Events{"A.Start", "B.Start", "A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update",
                            "A.LateUpdate", "B.LateUpdate"}));
  world.Destroy(o);
  EXPECT_TRUE(Take().empty());  // only at the end of the frame
  // No game time passes, so there is no FixedUpdate. The doomed object still gets its Update and
  // LateUpdate, and both components are disabled before the first OnDestroy.
  world.Frame(0.0f);
  EXPECT_EQ(Take(), (Events{"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate", "A.OnDisable",
                            "B.OnDisable", "A.OnDestroy", "B.OnDestroy"}));
}

TEST(Lifecycle, InactiveObjectsAndDisabledComponentsWait) {
  World world;
  gEvents.clear();
  GameObject* o = world.CreateGameObject("O");
  o->SetActive(false);
  Recorder* a = AddRecorder(o, "A");
  world.Frame(0.02f);
  EXPECT_TRUE(Take().empty());  // created inactive: nothing until activation

  GameObject* p = world.CreateGameObject("P");
  Recorder* b = AddRecorder(p, "B");
  b->SetEnabled(false);
  // Drops the callbacks from adding and then disabling B, so that the next check covers the frame
  // alone.
  Take();
  world.Frame(0.0f);
  EXPECT_TRUE(Take().empty());  // disabled: awake, but no Start and no ticks

  o->SetActive(true);
  // Activation makes up for the postponed Awake at once, inside SetActive, while Start waits for
  // the next frame.
  EXPECT_EQ(Take(), (Events{"A.Awake", "A.OnEnable"}));
  b->SetEnabled(true);
  EXPECT_EQ(Take(), (Events{"B.OnEnable"}));
  world.Frame(0.0f);
  EXPECT_EQ(Take(), (Events{"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));

  o->SetActive(false);
  EXPECT_EQ(Take(), (Events{"A.OnDisable"}));
  // The object is already inactive, so this changes only the component's own flag. That flag then
  // keeps A silent when the object comes back: a component runs only with both switched on.
  a->SetEnabled(false);  // no OnDisable twice
  o->SetActive(true);
  EXPECT_TRUE(Take().empty());
}

TEST(Lifecycle, ActivationFollowsTheHierarchy) {
  World world;
  gEvents.clear();
  GameObject* parent = world.CreateGameObject("Parent");
  GameObject* child = world.CreateGameObject("Child", parent->transform());
  AddRecorder(child, "C");
  Take();
  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_EQ(Take(), (Events{"C.OnDisable"}));
  // The child is already off through its parent, so turning off its own flag raises no second
  // OnDisable.
  child->SetActive(false);
  parent->SetActive(true);
  EXPECT_TRUE(Take().empty());  // the child stays off by itself
  child->SetActive(true);
  EXPECT_EQ(Take(), (Events{"C.OnEnable"}));
}

TEST(Lifecycle, DestroyedObjectReadsAsNoneFromTheEndOfThatFrame) {
  World world;
  GameObject* o = world.CreateGameObject("O");
  GameObject* child = world.CreateGameObject("Child", o->transform());
  Ref<GameObject> ref(o);
  Ref<GameObject> childRef(child);
  Ref<Transform> transformRef(o->transform());
  world.Destroy(o);
  EXPECT_TRUE(ref);  // still there for the rest of the frame
  world.Frame(0.0f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);  // children go with their parent
  EXPECT_FALSE(transformRef);
  EXPECT_EQ(GameObject::Find("O"), nullptr);

  // A new object reusing the slot is not the old one.
  GameObject* fresh = world.CreateGameObject("Fresh");
  EXPECT_FALSE(ref);
  EXPECT_EQ(Ref<GameObject>(fresh).Get(), fresh);
}

TEST(Lifecycle, DelayedDestroyAndComponentDestroy) {
  World world;
  gEvents.clear();
  GameObject* o = world.CreateGameObject("O");
  Recorder* a = AddRecorder(o, "A");
  Ref<Recorder> aRef(a);
  // Destroys the component alone; its object stays and is used again below.
  world.Destroy(a);
  world.Frame(0.0f);
  EXPECT_FALSE(aRef);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);

  Ref<GameObject> ref(o);
  // The checks sit on both sides of the delay: 20 frames make 0.4 s, and 6 more make 0.52 s. The
  // margin keeps float rounding from deciding the result.
  world.Destroy(o, 0.5f);
  for (int i = 0; i < 20; ++i) world.Frame(0.02f);  // 0.4 s
  EXPECT_TRUE(ref);
  for (int i = 0; i < 6; ++i) world.Frame(0.02f);
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, ComponentsTickInCreationOrderAcrossObjects) {
  World world;
  gEvents.clear();
  GameObject* o1 = world.CreateGameObject("1");
  GameObject* o2 = world.CreateGameObject("2");
  // Added alternately so that the orders differ: going by object would give Y, X, Z, and grouping
  // by the first object used X, Z, Y.
  AddRecorder(o2, "X");
  AddRecorder(o1, "Y");
  AddRecorder(o2, "Z");
  world.Frame(0.0f);
  Events e = Take();
  Events updates;
  // The dot in the pattern matters: "X.LateUpdate" and "X.FixedUpdate" do not contain ".Update".
  for (auto& s : e)
    if (s.find(".Update") != std::string::npos) updates.push_back(s);
  EXPECT_EQ(updates, (Events{"X.Update", "Y.Update", "Z.Update"}));
}

TEST(Time, PhysicsStepsPerFrameFollowTheTimeScaleAndTheCap) {
  struct Case {
    float scale;
    float realDelta;
    int frames;
    int expectedSteps;
  };
  // Expected steps are the scaled game time divided by the 0.02 s step, rounded down. Ten frames
  // of 0.02 s at scale 0.5 make 0.1 s, so 5 steps. A capped frame gives 0.3333 / 0.02 = 16 steps
  // with some time left; three of them give 49, not 48, because that rest is kept.
  const Case cases[] = {
      {1.0f, 0.02f, 10, 10},                             // one step a frame
      {1.0f, 0.1f, 1, 5},    {1.0f, 1.0f / 60, 60, 50},  // a second of 60 Hz frames
      {0.5f, 0.02f, 10, 5},                              // half the rate
      {0.5f, 0.1f, 2, 5},    {0.0f, 0.1f, 10, 0},        // paused
      {1.0f, 1.0f, 1, 16},                               // capped at 0.3333 s of game time
      {1.0f, 1.0f, 3, 49},                               // the remainder carries over: 0.9999 s
  };
  for (const Case& c : cases) {
    // A new world for each case, so no leftover physics time reaches the next one.
    World world;
    world.GetClock().timeScale = c.scale;
    for (int i = 0; i < c.frames; ++i) world.Frame(c.realDelta);
    EXPECT_EQ(world.GetClock().physicsStepCount, c.expectedSteps)
        << "scale " << c.scale << " delta " << c.realDelta << " frames " << c.frames;
  }
}

TEST(Time, FrameAndPhysicsTimes) {
  World world;
  float seenStep = 0, seenFrame = 0;
  // Copies the DeltaTime seen inside each callback out to the test. The pointers have no initial
  // value, so they must be set before the component is added and ticked.
  class Probe : public Component {
   public:
    float* step;
    float* frame;

   protected:
    void FixedUpdate() override { *step = Time::DeltaTime(); }
    void Update() override { *frame = Time::DeltaTime(); }
  };
  auto probe = std::make_unique<Probe>();
  probe->step = &seenStep;
  probe->frame = &seenFrame;
  world.CreateGameObject("P")->AddComponent(std::move(probe));
  world.GetClock().timeScale = 0.5f;
  // 0.1 s of real time at half scale is 0.05 s of game time. Update sees that scaled frame,
  // whereas FixedUpdate sees the fixed step whatever the scale.
  world.Frame(0.1f);
  EXPECT_FLOAT_EQ(seenStep, 0.02f);
  EXPECT_FLOAT_EQ(seenFrame, 0.05f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
  EXPECT_EQ(Time::FrameCount(), 1);
  EXPECT_NEAR(Time::CurrentTime(), 0.05f, 1e-6f);
}
