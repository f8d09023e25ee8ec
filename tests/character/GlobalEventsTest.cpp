// The character package's named-event bus.

#include "character/GlobalEvents.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace spire;
using Tolmar::ThirdPersonSystem::EventFloat;
using Tolmar::ThirdPersonSystem::GlobalEvents;

namespace {

struct Bus : ::testing::Test {
  // The event list is static and outlives each test, so it is emptied on both sides. Clearing it
  // afterwards matters as well: the handlers capture the fixture or a test's local variables,
  // which are gone once the test ends.
  void SetUp() override { GlobalEvents::gameEvents().clear(); }
  void TearDown() override { GlobalEvents::gameEvents().clear(); }
  std::vector<std::string> calls;
};

}  // namespace

TEST_F(Bus, SameNameCombinesCallbacksInRegistrationOrder) {
  GlobalEvents::AddEvent("Damage", [this](GameObject*, const std::any& p) {
    calls.push_back("a" + std::to_string(int(EventFloat(p))));
  });
  // Registered between the two "Damage" handlers: no "r" may turn up in the calls, and the order
  // of a and b must hold across it.
  GlobalEvents::AddEvent("Restart", [this](GameObject*, const std::any&) { calls.push_back("r"); });
  GlobalEvents::AddEvent("Damage", [this](GameObject*, const std::any& p) {
    calls.push_back("b" + std::to_string(int(EventFloat(p))));
  });
  ASSERT_EQ(GlobalEvents::gameEvents().size(), 2u);  // one event per name
  GlobalEvents::ExecuteEvent("Damage", nullptr, 7.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST_F(Bus, CallbackRegisteredTwiceRunsTwiceAndUnknownNamesDoNothing) {
  int n = 0;
  // Captures n by reference, so both registrations count into the same variable.
  auto cb = [&n](GameObject*, const std::any&) { ++n; };
  GlobalEvents::AddEvent("OnHealthChanged", cb);
  GlobalEvents::AddEvent("OnHealthChanged", cb);
  GlobalEvents::ExecuteEvent("OnHealthChanged");
  EXPECT_EQ(n, 2);
  GlobalEvents::ExecuteEvent("NobodyListens", nullptr, 1.0f);
  GlobalEvents::ExecuteEvent("onhealthchanged");  // names are case-sensitive
  EXPECT_EQ(n, 2);
}

TEST_F(Bus, TargetAndParameterReachTheHandler) {
  World world;
  GameObject* o = world.CreateGameObject("Target");
  GameObject* seen = nullptr;
  // Neither the value sent nor the neutral 0, so a handler that never ran would show.
  float value = -1;
  GlobalEvents::AddEvent("Damage", [&](GameObject* t, const std::any& p) {
    seen = t;
    value = EventFloat(p);
  });
  GlobalEvents::ExecuteEvent("Damage", o, 12.5f);
  EXPECT_EQ(seen, o);
  EXPECT_FLOAT_EQ(value, 12.5f);
  // Parameters of other kinds read as a neutral 0.
  GlobalEvents::ExecuteEvent("Damage", o, std::string("ten"));
  // The value was 12.5 before this call, so the 0 proves that the handler ran and was given it.
  EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(Bus, CreatingAGlobalEventsComponentStartsAFreshList) {
  int n = 0;
  GlobalEvents::AddEvent("Restart", [&n](GameObject*, const std::any&) { ++n; });
  World world;
  // Adding the component is what empties the list, so handlers have to be registered after it
  // exists.
  world.CreateGameObject("Events")->AddComponent<GlobalEvents>();
  GlobalEvents::ExecuteEvent("Restart");
  EXPECT_EQ(n, 0);  // registrations made before the component are lost
  GlobalEvents::AddEvent("Restart", [&n](GameObject*, const std::any&) { ++n; });
  GlobalEvents::ExecuteEvent("Restart");
  EXPECT_EQ(n, 1);
}

TEST_F(Bus, HandlerMayRegisterWhileTheEventRuns) {
  int late = 0;
  GlobalEvents::AddEvent("Damage", [&](GameObject*, const std::any&) {
    // Adds to the very event that is running, while the next line adds a new name to the list of
    // events; neither may upset the call in progress.
    GlobalEvents::AddEvent("Damage", [&late](GameObject*, const std::any&) { ++late; });
    GlobalEvents::AddEvent("Other", [](GameObject*, const std::any&) {});
  });
  GlobalEvents::ExecuteEvent("Damage");
  EXPECT_EQ(late, 0);  // added during the call: runs from the next one on
  GlobalEvents::ExecuteEvent("Damage");
  // The second call also registers another late handler, which again has to wait, so the count is
  // 1 and not 2.
  EXPECT_EQ(late, 1);
}
