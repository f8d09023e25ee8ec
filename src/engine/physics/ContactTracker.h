#pragma once
// Trigger and collision contacts between colliders, step by step: the physics world reports the
// pairs touching after a step, the tracker compares them with the step before and delivers
// enter and exit callbacks to every active and enabled component of both objects (and of the
// objects of their bodies, when those differ).
//
// A collider that is disabled (or whose object is deactivated) leaves its pairs: they end with
// an exit after the next step. A destroyed collider stops reporting: its pairs end silently.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <vector>

namespace spire {

class Collider;

class ContactTracker {
 public:
  void BeginStep();
  void AddTrigger(Collider* a, Collider* b);
  // One contact point of a solid pair; `normal` points from b towards a, `impulse` is the
  // solver's impulse along it this step (N·s).
  void AddContact(Collider* a, Collider* b, Vector3 point, Vector3 normal, float separation, float impulse);
  // Compares with the previous step and queues the enter and exit callbacks.
  void EndStep();
  // Runs the queued callbacks: exits first, then enters, each in the creation order of the
  // colliders (lower pair first, then its first collider's side).
  void Deliver();
  void Clear();

  int TouchingPairs() const { return static_cast<int>(previous_.size()); }

 private:
  struct RawContact {
    Vector3 point;
    Vector3 normal;  // from b towards a
    float separation = 0;
  };
  struct Pair {
    std::uint64_t keyA = 0, keyB = 0;  // collider serials, keyA < keyB
    bool trigger = false;
    Ref<Collider> a, b;
    Ref<GameObject> bodyObjectA, bodyObjectB;  // objects of the attached bodies, if any
    int contactCount = 0;
    std::array<RawContact, 4> contacts{};
    float impulse = 0;
    Vector3 normalSum;          // impulse-free average direction, from b towards a
    std::uint32_t arrival = 0;  // place in this step's reports, to keep their order on sorting
  };
  enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
  struct Event {
    EventKind kind;
    Pair pair;
  };

  static Vector3 BodyVelocity(const Collider* c);
  Pair MakePair(Collider* a, Collider* b, bool trigger, bool& swapped) const;
  void Send(const Event& event, bool firstSide);

  std::vector<Pair> current_;
  std::vector<Pair> previous_;
  std::vector<Event> pending_;
  std::vector<Pair> merged_;               // EndStep's storage, kept between steps
  std::vector<Event> enters_;              // likewise
  std::vector<Event> delivering_;          // Deliver's storage (taken out while in use)
  std::vector<Ref<Component>> receivers_;  // Send's storage (taken out while in use)
};

}  // namespace spire
