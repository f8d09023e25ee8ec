#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>

namespace spire {
namespace {

using bullet::FromBt;
using bullet::Pose;
using bullet::ToBt;

// Solid pairs whose surfaces are closer than this touch (reported as a collision).
constexpr btScalar kContactDistance = 0.01f;
// A burst of new colliders (at least this many, and at least a quarter of all) makes a rebuild
// of the broadphase trees worthwhile: trees grown one box at a time answer queries several
// times slower. Smaller churn is left to Bullet's own incremental optimisation during steps.
constexpr int kOptimizeAfterAdds = 256;
// The rebuild is spread over frames: this many leaf re-insertions a frame (a few hundred
// microseconds at most), until every leaf of both trees has been re-inserted twice. A rebuild
// in one go costs 3 ms for a 50-floor tower and over 20 ms for 3,000 boxes.
constexpr int kReinsertionsPerFrame = 256;
constexpr int kReinsertionRounds = 2;

btTransform BodyPose(const Rigidbody* body) {
  const Transform* t = body->transform();
  return Pose(t->Position(), t->Rotation());
}

bool SamePose(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-14f &&
         std::abs(a.getRotation().dot(b.getRotation())) > 1.0f - 1e-9f;
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
  bullet::InstallMaterialCallback();
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<bullet::Dispatcher>(configuration_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  filter_ = std::make_unique<bullet::PairFilter>();
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                        configuration_.get());
  // Static colliders sleep; only what moved gets new bounds (a tower holds thousands of boxes).
  dynamics_->setForceUpdateAllAabbs(false);
  appliedGravity_ = Physics::Gravity();
  dynamics_->setGravity(ToBt(appliedGravity_));
  Physics::ForgetActiveWorld();
}

PhysicsWorld::~PhysicsWorld() {
  Physics::ForgetActiveWorld();
  // The world destroys its objects before its subsystems, so this finds nothing in a normal
  // shutdown; a subsystem removed early lets go of what is still registered.
  for (auto& [transform, entry] : tracked_) {
    for (Collider* c : entry.colliders) {
      if (c->object_) dynamics_->removeCollisionObject(c->object_.get());
      c->object_.reset();
      c->world_ = nullptr;
      c->body_ = nullptr;
    }
    if (Rigidbody* b = entry.body) {
      dynamics_->removeRigidBody(b->body_.get());
      b->world_ = nullptr;
    }
  }
  for (auto& [transform, entry] : tracked_) {
    for (Collider* c : entry.colliders) c->shape_.reset();
    if (Rigidbody* b = entry.body) {
      b->body_.reset();
      b->compound_.reset();
      b->solids_.clear();
      b->attached_.clear();
    }
  }
}

void PhysicsWorld::Bind(World& world) { world_ = &world; }

// ---- frame hooks

void PhysicsWorld::BeginFrame(World& world) {
  Bind(world);
  RestorePhysicsPoses();
}

void PhysicsWorld::Simulate(World& world, float step) {
  Bind(world);
  ProcessChanged();
  ApplyGravity();
  for (Rigidbody* b : bodies_) b->preStepVelocity_ = b->Velocity();
  dynamics_->stepSimulation(step, 0, step);
  WriteBackBodies();
  SampleInterpolation();
  CollectContacts();
  contacts_.Deliver();
}

void PhysicsWorld::Animate(World& world) {
  Bind(world);
  ShowInterpolated();
}

void PhysicsWorld::EndFrame(World& /*world*/) {
  // A tower is built over several frames; rebuild the trees once the adding has stopped.
  if (addedThisFrame_ == 0 && addedSinceOptimize_ >= std::max(kOptimizeAfterAdds, colliderCount_ / 4)) {
    addedSinceOptimize_ = 0;
    reinsertionsLeft_ =
        kReinsertionRounds * (broadphase_->m_sets[0].m_leaves + broadphase_->m_sets[1].m_leaves);
  }
  addedThisFrame_ = 0;
  if (reinsertionsLeft_ > 0) {
    const int passes = std::min(reinsertionsLeft_, kReinsertionsPerFrame);
    reinsertionsLeft_ -= passes;
    // Shared between the trees by size.
    const int leaves0 = broadphase_->m_sets[0].m_leaves, leaves1 = broadphase_->m_sets[1].m_leaves;
    const int passes0 = leaves0 + leaves1 > 0 ? passes * leaves0 / (leaves0 + leaves1) : 0;
    if (passes0 > 0) broadphase_->m_sets[0].optimizeIncremental(passes0);
    if (passes - passes0 > 0) broadphase_->m_sets[1].optimizeIncremental(passes - passes0);
  }
}

void PhysicsWorld::OnComponentDestroyed(Component* component) {
  if (auto* c = dynamic_cast<Collider*>(component)) {
    if (c->world_ == this) RemoveCollider(c);
  } else if (auto* b = dynamic_cast<Rigidbody*>(component)) {
    if (b->world_ == this) RemoveBody(b);
  } else if (auto* t = dynamic_cast<Transform*>(component)) {
    tracked_.erase(t);
  }
}

void PhysicsWorld::OptimizeBroadphase() {
  broadphase_->optimize();
  addedSinceOptimize_ = 0;
  reinsertionsLeft_ = 0;
}

void PhysicsWorld::ApplyGravity() {
  Vector3 g = Physics::Gravity();
  if (g == appliedGravity_) return;
  appliedGravity_ = g;
  dynamics_->setGravity(ToBt(g));  // every body that uses gravity
}

// ---- registration

void PhysicsWorld::Track(Transform* transform, Collider* collider, Rigidbody* body) {
  Tracked& entry = tracked_[transform];
  if (collider) entry.colliders.push_back(collider);
  if (body) entry.body = body;
  transform->SetNotifyOnChange(true);
}

void PhysicsWorld::Untrack(Transform* transform, Collider* collider, Rigidbody* body) {
  auto it = tracked_.find(transform);
  if (it == tracked_.end()) return;
  Tracked& entry = it->second;
  if (collider) std::erase(entry.colliders, collider);
  if (body && entry.body == body) entry.body = nullptr;
  if (entry.colliders.empty() && !entry.body) {
    tracked_.erase(it);
    transform->SetNotifyOnChange(false);
  }
}

Rigidbody* PhysicsWorld::FindBody(const Collider* collider) const {
  for (Transform* t = collider->transform(); t; t = t->Parent()) {
    Rigidbody* b = t->gameObject()->GetComponent<Rigidbody>();
    if (b && b->world_ == this) return b;
  }
  return nullptr;
}

const btCollisionObject* PhysicsWorld::ObjectOf(const Collider* collider) const {
  if (collider->world_ != this) return nullptr;
  if (collider->object_) return collider->object_.get();
  return collider->body_ ? collider->body_->body_.get() : nullptr;
}

void PhysicsWorld::AddCollider(Collider* c) {
  if (c->world_) return;
  Bind(*c->GetWorld());
  c->world_ = this;
  ++colliderCount_;
  ++addedThisFrame_;
  ++addedSinceOptimize_;
  Track(c->transform(), c, nullptr);
  Attach(c, FindBody(c));
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  if (c->world_ != this) return;
  Detach(c);
  Untrack(c->transform(), c, nullptr);
  c->world_ = nullptr;
  --colliderCount_;
}

void PhysicsWorld::RebuildCollider(Collider* c) {
  if (c->world_ != this) return;
  Rigidbody* body = FindBody(c);
  Detach(c);
  Attach(c, body);
}

void PhysicsWorld::Attach(Collider* c, Rigidbody* body) {
  Transform* t = c->transform();
  c->worldCenter_ = t->TransformPoint(c->center_);
  c->worldRotation_ = t->Rotation();
  c->builtScale_ = t->LossyScale();
  c->core_ = c->MakeCore(c->worldCenter_, c->worldRotation_, c->builtScale_);
  geometry::DVec3 lo, hi;
  geometry::Aabb(c->core_, lo, hi);
  c->bounds_.SetMinMax(lo.ToFloat(), hi.ToFloat());
  c->shape_ = c->MakeBulletShape(c->core_);
  c->shape_->setUserPointer(c);
  c->body_ = body;
  c->childIndex_ = -1;

  if (body && !c->isTrigger_) {
    btTransform local = BodyPose(body).inverse() * Pose(c->worldCenter_, c->worldRotation_);
    c->childIndex_ = body->compound_->getNumChildShapes();
    body->compound_->addChildShape(local, c->shape_.get());
    body->solids_.push_back(c);
    body->attached_.push_back(c);
    ReinsertBody(body);
    return;
  }

  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(c->shape_.get());
  object->setWorldTransform(Pose(c->worldCenter_, c->worldRotation_));
  object->setUserPointer(c);
  object->setUserIndex(bullet::kColliderTag);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  dynamics_->addCollisionObject(object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  object->forceActivationState(ISLAND_SLEEPING);
  c->object_ = std::move(object);
  if (body) body->attached_.push_back(c);
}

void PhysicsWorld::Detach(Collider* c) {
  Rigidbody* body = c->body_;
  if (c->object_) {
    dynamics_->removeCollisionObject(c->object_.get());
    c->object_.reset();
  } else if (body && c->childIndex_ >= 0) {
    // Bullet moves the last child into the freed slot; mirror that in the collider list.
    int index = c->childIndex_;
    int last = body->compound_->getNumChildShapes() - 1;
    body->compound_->removeChildShapeByIndex(index);
    if (index != last) {
      Collider* moved = body->solids_[last];
      body->solids_[index] = moved;
      moved->childIndex_ = index;
    }
    body->solids_.pop_back();
    if (body->body_) ReinsertBody(body);
  }
  if (body) std::erase(body->attached_, c);
  c->body_ = nullptr;
  c->childIndex_ = -1;
  c->shape_.reset();
}

void PhysicsWorld::AddBody(Rigidbody* b) {
  if (b->world_) return;
  Bind(*b->GetWorld());
  b->world_ = this;
  Transform* t = b->transform();
  b->syncedPosition_ = b->previousPosition_ = b->currentPosition_ = t->Position();
  b->syncedRotation_ = b->previousRotation_ = b->currentRotation_ = t->Rotation();
  b->showingBlend_ = false;
  b->compound_ = std::make_unique<btCompoundShape>(false);
  btRigidBody::btRigidBodyConstructionInfo info(b->mass_, nullptr, b->compound_.get());
  b->body_ = std::make_unique<btRigidBody>(info);
  b->body_->setUserPointer(b);
  b->body_->setUserIndex(bullet::kBodyTag);
  btTransform pose = Pose(b->syncedPosition_, b->syncedRotation_);
  b->body_->setWorldTransform(pose);
  b->body_->setInterpolationWorldTransform(pose);
  b->PushSettings();
  if (!b->isKinematic_) {
    b->body_->setLinearVelocity(ToBt(b->Masked(b->velocity_, false)));
    b->body_->setAngularVelocity(ToBt(b->Masked(b->angularVelocity_, true)));
  }
  dynamics_->addRigidBody(b->body_.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  bodies_.push_back(b);
  Track(t, nullptr, b);
  // Colliders already registered on this object or below now move with the body.
  for (Collider* c : b->gameObject()->GetComponentsInChildren<Collider>()) {
    if (c->world_ == this && c->body_ != b && FindBody(c) == b) {
      Detach(c);
      Attach(c, b);
    }
  }
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
  if (b->world_ != this) return;
  if (!b->isKinematic_) {
    b->velocity_ = FromBt(b->body_->getLinearVelocity());
    b->angularVelocity_ = FromBt(b->body_->getAngularVelocity());
  }
  std::vector<Collider*> attached = b->attached_;
  dynamics_->removeRigidBody(b->body_.get());
  // Without body_ the children leave without re-inserting the body each time.
  std::unique_ptr<btRigidBody> rb = std::move(b->body_);
  for (Collider* c : attached) Detach(c);
  rb.reset();
  b->compound_.reset();
  b->solids_.clear();
  b->attached_.clear();
  std::erase(bodies_, b);
  Untrack(b->transform(), nullptr, b);
  b->world_ = nullptr;
  b->showingBlend_ = false;
  // Colliders that stay in play become static or join a body further up.
  for (Collider* c : attached) {
    if (c->world_ == this && c->IsActiveAndEnabled()) Attach(c, FindBody(c));
  }
}

void PhysicsWorld::RebuildBody(Rigidbody* b) {
  if (b->world_ != this) return;
  ReinsertBody(b);
}

void PhysicsWorld::ReinsertBody(Rigidbody* b) {
  // Removing and adding again drops every pair and manifold of the body (their child indices
  // may be stale) and lets the pair filter look at it afresh.
  btRigidBody* rb = b->body_.get();
  if (!rb) return;
  dynamics_->removeRigidBody(rb);
  b->PushSettings();
  btTransform pose = BodyPose(b);
  rb->setWorldTransform(pose);
  rb->setInterpolationWorldTransform(pose);
  if (b->isKinematic_) {
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    rb->setLinearVelocity(ToBt(b->Masked(b->velocity_, false)));
    rb->setAngularVelocity(ToBt(b->Masked(b->angularVelocity_, true)));
  }
  dynamics_->addRigidBody(rb, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  rb->forceActivationState(DISABLE_DEACTIVATION);
}

// ---- keeping Bullet in step with the transforms

void PhysicsWorld::SyncTransforms() { ProcessChanged(); }

void PhysicsWorld::ProcessChanged() {
  if (!world_) return;
  world_->TakeChangedTransforms(changed_);
  for (auto& ref : changed_) {
    Transform* t = ref.Get();
    if (!t) continue;
    auto it = tracked_.find(t);
    if (it == tracked_.end()) continue;
    if (Rigidbody* b = it->second.body) {
      if (!b->ownWrite_) TeleportBody(b);
    }
    // Re-attaching never adds or removes tracked entries, so the list stays valid.
    auto& colliders = it->second.colliders;
    for (std::size_t i = 0; i < colliders.size(); ++i) UpdateCollider(colliders[i]);
  }
  changed_.clear();
}

void PhysicsWorld::UpdateCollider(Collider* c) {
  Rigidbody* body = FindBody(c);
  Transform* t = c->transform();
  if (body != c->body_ || !(t->LossyScale() == c->builtScale_)) {
    Detach(c);
    Attach(c, body);
    return;
  }
  UpdateColliderPose(c);
}

void PhysicsWorld::UpdateColliderPose(Collider* c) {
  Transform* t = c->transform();
  c->worldCenter_ = t->TransformPoint(c->center_);
  c->worldRotation_ = t->Rotation();
  c->core_ = c->MakeCore(c->worldCenter_, c->worldRotation_, c->builtScale_);
  geometry::DVec3 lo, hi;
  geometry::Aabb(c->core_, lo, hi);
  c->bounds_.SetMinMax(lo.ToFloat(), hi.ToFloat());
  if (c->object_) {
    c->object_->setWorldTransform(Pose(c->worldCenter_, c->worldRotation_));
    dynamics_->updateSingleAabb(c->object_.get());
  } else if (c->body_) {
    UpdateChildPose(c);
  }
}

void PhysicsWorld::UpdateChildPose(Collider* c) {
  Rigidbody* body = c->body_;
  btTransform local = BodyPose(body).inverse() * Pose(c->worldCenter_, c->worldRotation_);
  if (SamePose(local, body->compound_->getChildTransform(c->childIndex_))) return;
  body->compound_->updateChildTransform(c->childIndex_, local, true);
  dynamics_->updateSingleAabb(body->body_.get());
}

void PhysicsWorld::TeleportBody(Rigidbody* b) {
  Transform* t = b->transform();
  Vector3 p = t->Position();
  Quaternion q = t->Rotation();
  btTransform pose = Pose(p, q);
  btRigidBody* rb = b->body_.get();
  // Moves made during physics ticks are a kinematic body's motion: Bullet takes its velocity
  // from them, and interpolation blends across them. Moves made by frame code are jumps.
  bool motion = world_ && world_->GetClock().inFixedStep;
  rb->setWorldTransform(pose);
  if (!b->isKinematic_ || !motion) rb->setInterpolationWorldTransform(pose);
  dynamics_->updateSingleAabb(rb);
  b->syncedPosition_ = p;
  b->syncedRotation_ = q;
  if (!motion) {
    b->previousPosition_ = b->currentPosition_ = p;
    b->previousRotation_ = b->currentRotation_ = q;
  }
  b->showingBlend_ = false;
}

void PhysicsWorld::WriteBackBodies() {
  std::vector<Rigidbody*>& written = written_;  // kept between steps: no allocation
  written.clear();
  for (Rigidbody* b : bodies_) {
    if (b->isKinematic_) continue;
    const btTransform& pose = b->body_->getWorldTransform();
    Vector3 p = FromBt(pose.getOrigin());
    // With every rotation frozen the transform keeps its own rotation, untouched by rounding.
    bool frozen = HasConstraint(b->constraints_, RigidbodyConstraints::FreezeRotation);
    Quaternion q = frozen ? b->syncedRotation_ : FromBt(pose.getRotation());
    bool moved = !(p == b->syncedPosition_);
    bool turned = !frozen && (q.x != b->syncedRotation_.x || q.y != b->syncedRotation_.y ||
                              q.z != b->syncedRotation_.z || q.w != b->syncedRotation_.w);
    if (!moved && !turned) continue;
    b->ownWrite_ = true;
    written.push_back(b);
    if (turned)
      b->transform()->SetPositionAndRotation(p, q);
    else
      b->transform()->SetPosition(p);
    b->syncedPosition_ = p;
    b->syncedRotation_ = q;
  }
  if (written.empty()) return;
  ProcessChanged();  // colliders that follow the bodies (triggers, children) move too
  for (Rigidbody* b : written) b->ownWrite_ = false;
}

void PhysicsWorld::SampleInterpolation() {
  for (Rigidbody* b : bodies_) {
    if (b->interpolation_ == RigidbodyInterpolation::None) continue;
    b->previousPosition_ = b->currentPosition_;
    b->previousRotation_ = b->currentRotation_;
    b->currentPosition_ = b->syncedPosition_;
    b->currentRotation_ = b->syncedRotation_;
  }
}

void PhysicsWorld::ShowInterpolated() {
  if (!world_) return;
  ProcessChanged();  // moves made by frame code first: they reset the blend
  const Clock& clock = world_->GetClock();
  float step = clock.fixedDeltaTime;
  float alpha = step > 0 ? std::clamp(static_cast<float>(clock.physicsAccumulator / step), 0.0f, 1.0f) : 1.0f;
  std::vector<Rigidbody*>& written = written_;  // kept between steps: no allocation
  written.clear();
  for (Rigidbody* b : bodies_) {
    if (b->interpolation_ == RigidbodyInterpolation::None) continue;
    Vector3 p;
    Quaternion q;
    if (b->interpolation_ == RigidbodyInterpolation::Interpolate) {
      p = Vector3::Lerp(b->previousPosition_, b->currentPosition_, alpha);
      q = Quaternion::Slerp(b->previousRotation_, b->currentRotation_, alpha);
    } else {
      p = b->currentPosition_ + b->Velocity() * static_cast<float>(clock.physicsAccumulator);
      q = b->currentRotation_;
    }
    if (p == b->syncedPosition_ && q.x == b->syncedRotation_.x && q.y == b->syncedRotation_.y &&
        q.z == b->syncedRotation_.z && q.w == b->syncedRotation_.w)
      continue;
    b->ownWrite_ = true;
    b->showingBlend_ = true;
    written.push_back(b);
    b->transform()->SetPositionAndRotation(p, q);
  }
  if (written.empty()) return;
  ProcessChanged();
  for (Rigidbody* b : written) b->ownWrite_ = false;
}

void PhysicsWorld::RestorePhysicsPoses() {
  if (!world_) return;
  ProcessChanged();  // a body moved by frame code since the blend is shown at its new pose
  std::vector<Rigidbody*>& written = written_;  // kept between steps: no allocation
  written.clear();
  for (Rigidbody* b : bodies_) {
    if (!b->showingBlend_) continue;
    b->showingBlend_ = false;
    b->ownWrite_ = true;
    written.push_back(b);
    b->transform()->SetPositionAndRotation(b->syncedPosition_, b->syncedRotation_);
  }
  if (written.empty()) return;
  ProcessChanged();
  for (Rigidbody* b : written) b->ownWrite_ = false;
}

// ---- contacts

void PhysicsWorld::CollectContacts() {
  contacts_.BeginStep();

  // Solid contacts: Bullet's manifolds, at collider granularity through the child indices.
  int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    // The matrix may have changed after the manifold was made.
    if (!Physics::LayersCollide(bullet::LayerOf(o0), bullet::LayerOf(o1))) continue;
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() >= kContactDistance) continue;
      Collider* c0 = bullet::ColliderAt(o0, pt.m_index0);
      Collider* c1 = bullet::ColliderAt(o1, pt.m_index1);
      if (!c0 || !c1) continue;
      Vector3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      contacts_.AddContact(c0, c1, point, FromBt(pt.m_normalWorldOnB), pt.getDistance(),
                           pt.getAppliedImpulse());
    }
  }

  // Trigger contacts: broadphase pairs with a trigger, decided on the exact shapes.
  auto visit = [this](Collider* a, Collider* b) {
    if (!a->isTrigger_ && !b->isTrigger_) return;
    if (!a->body_ && !b->body_) return;
    if (a->body_ && a->body_ == b->body_) return;
    if (!Physics::LayersCollide(a->gameObject()->Layer(), b->gameObject()->Layer())) return;
    if (geometry::Overlap(a->core_, b->core_)) contacts_.AddTrigger(a, b);
  };
  auto collidersOf = [](const btCollisionObject* o,
                        Collider* single[1]) -> std::pair<Collider* const*, std::size_t> {
    if (Collider* c = bullet::StandaloneCollider(o)) {
      single[0] = c;
      return {single, 1};
    }
    if (Rigidbody* b = bullet::Body(o)) return {b->solids_.data(), b->solids_.size()};
    return {nullptr, 0};
  };
  btBroadphasePairArray& pairs = broadphase_->getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    const auto* o0 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    if (!bullet::IsTriggerObject(o0) && !bullet::IsTriggerObject(o1)) continue;
    Collider* single0[1];
    Collider* single1[1];
    auto [list0, count0] = collidersOf(o0, single0);
    auto [list1, count1] = collidersOf(o1, single1);
    for (std::size_t a = 0; a < count0; ++a)
      for (std::size_t b = 0; b < count1; ++b) visit(list0[a], list1[b]);
  }
  contacts_.EndStep();
}

}  // namespace spire
