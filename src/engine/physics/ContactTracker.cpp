/*
 * Turns the contact reports of a physics step into enter and exit callbacks. AddTrigger and
 * AddContact append one raw record per report to current_; EndStep sorts and merges them into one
 * record per collider pair, then walks them against previous_, the pairs of the step before in the
 * same order. The differences go to pending_, and Deliver sends each of them to both sides. The
 * order of calls is BeginStep, the reports, EndStep; Deliver may come later, as events wait in
 * pending_ until it runs.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace spire {
namespace {

// Strict order on the first key, then the second: (2, 9) comes before (3, 4), which comes before
// (3, 7). Equal keys give false both ways round, and EndStep relies on that to recognise the same
// pair.
bool KeyLess(std::uint64_t a0, std::uint64_t b0, std::uint64_t a1, std::uint64_t b1) {
  return a0 != a1 ? a0 < a1 : b0 < b1;
}

}  // namespace

// The velocity going into the step: after it, the solver has already stopped an impact.
Vector3 ContactTracker::BodyVelocity(const Collider* c) {
  const Rigidbody* body = c->body_;
  // A collider without a body counts as standing still.
  return body ? body->preStepVelocity_ : Vector3::Zero();
}

void ContactTracker::BeginStep() { current_.clear(); }

// Puts the collider with the lower serial first, so reports of (a, b) and (b, a) get the same key
// and can merge. Serials 7 and 3 give keyA 3, keyB 7 and `swapped` true; the caller must then flip
// whatever has a direction.
ContactTracker::Pair ContactTracker::MakePair(Collider* a, Collider* b, bool trigger, bool& swapped) const {
  // Pairs are ordered by the creation order of their colliders, so callbacks come in that order.
  swapped = b->Serial() < a->Serial();
  Collider* first = swapped ? b : a;
  Collider* second = swapped ? a : b;
  Pair p;
  p.keyA = first->Serial();
  p.keyB = second->Serial();
  p.trigger = trigger;
  p.a = first;
  p.b = second;
  // Kept in the record, so an exit goes to the body's object as it was when the pair last touched,
  // even if body_ has changed since.
  if (Rigidbody* body = first->body_) p.bodyObjectA = body->gameObject();
  if (Rigidbody* body = second->body_) p.bodyObjectB = body->gameObject();
  return p;
}

void ContactTracker::AddTrigger(Collider* a, Collider* b) {
  bool swapped = false;
  // A trigger report carries no direction, so `swapped` is not needed afterwards.
  current_.push_back(MakePair(a, b, true, swapped));
  current_.back().arrival = static_cast<std::uint32_t>(current_.size() - 1);
}

void ContactTracker::AddContact(Collider* a, Collider* b, Vector3 point, Vector3 normal, float separation,
                                float impulse) {
  bool swapped = false;
  Pair p = MakePair(a, b, false, swapped);
  // After a swap the roles of a and b are exchanged, so the normal is negated to keep pointing
  // from b towards a: (0, 1, 0) becomes (0, -1, 0).
  if (swapped) normal = -normal;
  p.contactCount = 1;
  p.contacts[0] = {point, normal, separation};
  p.impulse = impulse;
  p.normalSum = normal;
  p.arrival = static_cast<std::uint32_t>(current_.size());
  current_.push_back(p);
}

void ContactTracker::EndStep() {
  // Merge the points of each pair into one record, in the order they were reported (sorted by
  // arrival within a pair: a stable sort without its buffer).
  std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) {
    if (KeyLess(x.keyA, x.keyB, y.keyA, y.keyB)) return true;
    if (KeyLess(y.keyA, y.keyB, x.keyA, x.keyB)) return false;
    return x.arrival < y.arrival;
  });
  std::vector<Pair>& merged = merged_;
  merged.clear();
  for (Pair& p : current_) {
    // Sorting has put the records of a pair next to each other, so comparing with the last merged
    // one is enough.
    if (!merged.empty() && merged.back().keyA == p.keyA && merged.back().keyB == p.keyB) {
      Pair& m = merged.back();
      // Points beyond the four that fit are dropped, but their impulse and normal still count: six
      // reports of impulse 1 give contactCount 4 and impulse 6.
      for (int i = 0; i < p.contactCount && m.contactCount < static_cast<int>(m.contacts.size()); ++i)
        m.contacts[m.contactCount++] = p.contacts[i];
      m.impulse += p.impulse;
      m.normalSum += p.normalSum;
      continue;
    }
    merged.push_back(p);
  }
  // The raw records go to merged_, whose storage the next step reuses.
  current_.swap(merged);

  std::size_t i = 0, j = 0;
  std::vector<Event>& enters = enters_;
  enters.clear();
  // Both lists are sorted by the same key, so one pass finds the differences. With (1,2), (1,3)
  // before and (1,3), (2,3) now, (1,2) exits, (1,3) passes without an event and (2,3) enters.
  while (i < previous_.size() || j < current_.size()) {
    bool takeOld = j == current_.size() ||
                   (i < previous_.size() &&
                    KeyLess(previous_[i].keyA, previous_[i].keyB, current_[j].keyA, current_[j].keyB));
    bool takeNew = i == previous_.size() ||
                   (j < current_.size() &&
                    KeyLess(current_[j].keyA, current_[j].keyB, previous_[i].keyA, previous_[i].keyB));
    if (takeOld) {
      const Pair& p = previous_[i++];
      pending_.push_back({p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, p});
    } else if (takeNew) {
      const Pair& p = current_[j++];
      // Enters are held back while exits go straight to pending_, so the exits of a step precede
      // its enters.
      enters.push_back({p.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, p});
    } else {
      ++i;
      ++j;
    }
  }
  pending_.insert(pending_.end(), enters.begin(), enters.end());
  // This step's pairs become the ones the next step is compared with.
  previous_.swap(current_);
  current_.clear();
}

void ContactTracker::Send(const Event& event, bool firstSide) {
  const Pair& p = event.pair;
  const Ref<Collider>& selfRef = firstSide ? p.a : p.b;
  const Ref<Collider>& otherRef = firstSide ? p.b : p.a;
  Collider* self = selfRef.Get();
  Collider* other = otherRef.Get();
  // This is how the pairs of a destroyed collider end silently, even if it was destroyed after the
  // event was queued.
  if (!self || !other) return;

  // The receivers are fixed before the first call: a handler may add or remove components.
  std::vector<Ref<Component>> receivers = std::move(receivers_);
  receivers.clear();
  auto collect = [&receivers](GameObject* o) {
    if (!o) return;
    for (const auto& c : o->Components()) receivers.emplace_back(c.get());
  };
  GameObject* own = self->gameObject();
  collect(own);
  GameObject* bodyObject = (firstSide ? p.bodyObjectA : p.bodyObjectB).Get();
  // When the collider sits on the body's own object, collecting it again would call each component
  // twice.
  if (bodyObject && bodyObject != own) collect(bodyObject);

  bool collision = event.kind == EventKind::CollisionEnter || event.kind == EventKind::CollisionExit;
  Collision info;
  if (collision) {
    info.collider = other;
    info.rigidbody = other->body_;
    info.gameObject = other->gameObject();
    info.transform = other->transform();
    // If this side falls at (0, -5, 0) onto something still, the result is (0, 5, 0).
    info.relativeVelocity = BodyVelocity(other) - BodyVelocity(self);
    if (event.kind == EventKind::CollisionEnter) {
      // Stored normals point towards a, the first side; the second side needs them reversed. Two
      // points with normal (0, 1, 0) and impulses 2 and 3 give (0, 5, 0) to the first side and (0,
      // -5, 0) to the second.
      float sign = firstSide ? 1.0f : -1.0f;
      Vector3 direction = (p.normalSum * sign).Normalized();
      info.impulse = direction * p.impulse;
      for (int i = 0; i < p.contactCount; ++i) {
        const RawContact& raw = p.contacts[i];
        info.contacts.push_back({raw.point, raw.normal * sign, raw.separation, self, other});
      }
    }
  }

  for (auto& ref : receivers) {
    Component* c = ref.Get();
    // Tested just before each call, because an earlier handler may have destroyed or disabled this
    // component.
    if (!c || !c->IsActiveAndEnabled()) continue;
    if (!otherRef.Get()) break;  // a handler destroyed the other collider at once
    switch (event.kind) {
      case EventKind::TriggerEnter:
        c->OnTriggerEnter(other);
        break;
      case EventKind::TriggerExit:
        c->OnTriggerExit(other);
        break;
      case EventKind::CollisionEnter:
        c->OnCollisionEnter(info);
        break;
      case EventKind::CollisionExit:
        c->OnCollisionExit(info);
        break;
    }
  }
  receivers.clear();
  receivers_ = std::move(receivers);
}

void ContactTracker::Deliver() {
  if (pending_.empty()) return;
  std::vector<Event> events = std::move(delivering_);
  events.clear();
  // The queue is emptied before the first callback, so events queued by a handler wait for the
  // next Deliver and do not disturb this loop.
  events.swap(pending_);
  for (const Event& e : events) {
    Send(e, true);
    Send(e, false);
  }
  events.clear();
  delivering_ = std::move(events);
}

// Forgetting previous_ means no exits are sent for pairs that were touching; those still touching
// in the next step enter anew.
void ContactTracker::Clear() {
  current_.clear();
  previous_.clear();
  pending_.clear();
}

}  // namespace spire
