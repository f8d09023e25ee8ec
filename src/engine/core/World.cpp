/*
 * Owns the game objects, delivers component callbacks and runs the frame. Creation links an object
 * in and ActivateTree then sends Awake and OnEnable, while Start waits for the next RunStarts, and
 * ticks reach only started components. Destroy queues its target and FlushDestroyed frees it near
 * the end of Frame; DestroyImmediate skips the queue. Handlers may create, disable or destroy
 * objects in the middle of a pass, which is why many loops here go by index, through Ref or over
 * copies.
 */
#include "engine/core/World.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <ctime>

namespace spire {
namespace {
World* gCurrent = nullptr;
// Shared so that no number is handed out twice: a result cached from one world cannot match a
// version of another.
std::uint64_t gLastVersion = 0;  // of any world

// Lists a parent before its children; DestroyNow relies on this when it frees in reverse.
void CollectTree(GameObject* root, std::vector<GameObject*>& out) {
  out.push_back(root);
  for (Transform* child : root->transform()->Children()) CollectTree(child->gameObject(), out);
}

// Processor time of the calling thread, so time spent waiting is not counted. 2 s and 500000000 ns
// give 2.5.
double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
}  // namespace

World::World() : World(false) {}

void World::BumpVersion() { version_ = ++gLastVersion; }

void World::BumpNameVersion() { nameVersion_ = ++gLastVersion; }

void World::BumpVersionOf(const Component* c) {
  BumpVersion();
  const TypeInfo* type = c->Type();
  if (!type) {
    // A component of an unregistered type may be any T, except an object's own transform
    // (final, and no registered type derives from it): objects come and go all the time.
    if (!(c->gameObject_ && c == c->gameObject_->transform())) untypedVersion_ = version_;
    return;
  }
  // A look-up by a base type also finds this component, so each registered base is stamped too:
  // chain {1, 3} stamps slots 1 and 3.
  for (int id : type->chain) {
    const auto slot = static_cast<std::size_t>(id);
    if (slot >= typeVersions_.size()) typeVersions_.resize(slot + 1, 0);
    typeVersions_[slot] = version_;
  }
}

// A cached look-up holds while this value stays the same. A null type gets the overall version,
// which moves with each object or component change.
std::uint64_t World::VersionOf(const TypeInfo* type) const {
  if (!type) return version_;
  const auto slot = static_cast<std::size_t>(type->id);
  const std::uint64_t own = slot < typeVersions_.size() ? typeVersions_[slot] : 0;
  return std::max({own, untypedVersion_, bornVersion_});
}

World::World(bool templateStore)
    : isTemplateStore_(templateStore), sequencer_(clock_), scenes_(std::make_unique<SceneManager>(*this)) {
  BumpVersion();
  // A floor for types that have had no component yet. Without it VersionOf would give 0 for them
  // in each world, and a result cached from an earlier world would seem current.
  bornVersion_ = version_;
  if (!templateStore) gCurrent = this;
}

World::~World() {
  World* previous = gCurrent;
  gCurrent = this;  // OnDestroy code may use the static helpers
  sequencer_.StopAll();
  // RootObjects returns a copy, and DestroyNow only empties slots of objects_.
  for (GameObject* root : RootObjects()) DestroyNow(root);
  objects_.clear();
  // Subsystems go after the objects, because DeleteComponent still notifies them.
  subsystems_.clear();
  gCurrent = previous == this ? nullptr : previous;
}

World* World::Current() { return gCurrent; }
void World::MakeCurrent() {
  if (!isTemplateStore_) gCurrent = this;
}

World& World::Templates() {
  // Never destroyed: templates outlive every live world and are freed with the process.
  static World* store = new World(true);
  return *store;
}

// ---- objects

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  GameObject* o = CreateGameObjectDeferred(std::move(name), parent);
  ActivateTree(o);
  return o;
}

// Leaves the object under construction: building_ keeps OnActiveChanged quiet while components and
// children are added. The caller must finish with ActivateTree.
GameObject* World::CreateGameObjectDeferred(std::string name, Transform* parent) {
  auto object = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
  GameObject* o = object.get();
  o->building_ = true;
  o->worldIndex_ = objects_.size();
  BumpVersion();
  objects_.push_back(std::move(object));
  if (parent) {
    // Linked by hand instead of through SetParent, so no notices go out. A new transform starts
    // dirty, so its world pose is computed on first read.
    o->transform_->parent_ = parent;
    parent->children_.push_back(o->transform_);
    o->sceneHandle_ = parent->gameObject()->sceneHandle_;
  } else {
    o->sceneHandle_ = scenes_->ActiveSceneHandle();
  }
  return o;
}

namespace {
// The index is the tick list number that RunTicks takes: 0 fixed, 1 update, 2 late.
constexpr std::uint8_t kTickBit[3] = {kTickFixed, kTickUpdate, kTickLate};
}

void World::RegisterComponent(Component* c) {
  if (isTemplateStore_) return;
  BumpVersionOf(c);
  // Its registered type is looked up here, once, rather than by the first type test on it.
  const TypeInfo* type = c->Type();
  // Added without its static type: the registered type says, else it may tick anything.
  if (c->ticks_ == 0xFF) c->ticks_ = type ? type->ticks : kTickAll;
  for (int list = 0; list < 3; ++list) {
    if (!(c->ticks_ & kTickBit[list])) continue;
    // Remembering the position lets DeleteComponent blank the entry without a search.
    c->tickSlots_[list] = static_cast<int>(tickLists_[list].size());
    tickLists_[list].push_back(c);
  }
  pendingStart_.emplace_back(c);
  startsDirty_ = true;
  if (c->gameObject_->activeInHierarchy_) AwakeAndEnable(c);
}

void World::AwakeAndEnable(Component* c) {
  startsDirty_ = true;  // it may be ready to start now
  Ref<Component> ref(c);
  if (!c->awoken_) {
    // Set before the call, so that a handler leading back here cannot run Awake twice.
    // enabledNotified_ works the same way and pairs each OnEnable with one OnDisable.
    c->awoken_ = true;
    c->Awake();
  }
  // Awake may have disabled, deactivated or destroyed it.
  if (!ref.Get()) return;
  if (c->enabled_ && c->gameObject_->activeInHierarchy_ && !c->enabledNotified_ && !c->destroyPending_) {
    c->enabledNotified_ = true;
    c->OnEnable();
  }
}

void World::ActivateTree(GameObject* root) {
  std::vector<GameObject*> tree;
  CollectTree(root, tree);
  for (GameObject* o : tree) o->building_ = false;
  if (isTemplateStore_) return;
  Transform* parent = root->transform_->Parent();
  bool parentActive = !parent || parent->gameObject()->activeInHierarchy_;
  // Below an inactive parent nothing is announced yet; activating that parent later reaches this
  // tree through NotifyActivation.
  if (!parentActive) return;
  NotifyActivation(root, true);
}

// Works in two passes: the flags of the whole subtree are updated first, so that the first handler
// already sees the final state of the others.
void World::NotifyActivation(GameObject* root, bool active) {
  // Objects whose state in the hierarchy changes: the root and the descendants reached through
  // objects that are active themselves.
  std::vector<GameObject*> changed;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    bool now = active && o->activeSelf_;
    // No change here means none further down. When the root is switched on, a child with
    // activeSelf_ false stays off, and so does its whole branch.
    if (o->activeInHierarchy_ == now) continue;
    changed.push_back(o);
    o->activeInHierarchy_ = now;
    auto& children = o->transform_->Children();
    // Pushed in reverse, so the first child is popped first and handlers run in sibling order.
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  for (GameObject* o : changed) {
    // A component handler may destroy later objects of this list: re-check through a ref.
    std::vector<Ref<Component>> comps;
    for (auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& ref : comps) {
      Component* c = ref.Get();
      if (!c) continue;
      if (active) {
        // An earlier handler may have switched the object off again.
        if (c->gameObject_->activeInHierarchy_) AwakeAndEnable(c);
      } else {
        sequencer_.StopOwnedBy(c);
        if (c->enabledNotified_) {
          c->enabledNotified_ = false;
          c->OnDisable();
        }
      }
    }
  }
}

// wasActive must be read before the change, as SetParent does. Equal states send nothing, so
// moving between two active parents causes no callbacks.
void World::OnActiveChanged(GameObject* object, bool wasActive) {
  if (isTemplateStore_ || object->building_) return;
  Transform* parent = object->transform_->Parent();
  bool parentActive = !parent || parent->gameObject()->activeInHierarchy_;
  bool now = parentActive && object->activeSelf_;
  if (now != wasActive) NotifyActivation(object, now);
}

void World::OnEnabledChanged(Component* c) {
  if (isTemplateStore_ || !c->gameObject_->activeInHierarchy_) return;
  if (c->enabled_) {
    AwakeAndEnable(c);
  } else if (c->enabledNotified_) {
    c->enabledNotified_ = false;
    c->OnDisable();
  }
}

void World::Destroy(GameObject* object, float delay) {
  if (!object) return;
  if (delay > 0) {
    // The object may be gone when the delay ends; the Ref then gives null, which Destroy ignores.
    Ref<GameObject> ref(object);
    sequencer_.Delay(
        delay, false, [this, ref] { Destroy(ref.Get()); }, nullptr);
    return;
  }
  // destroyPending_ is set only on queuing, not while a delay runs, so an undelayed call can still
  // overtake a delayed one.
  if (object->destroyPending_) return;
  object->destroyPending_ = true;
  destroyQueue_.emplace_back(object);
}

void World::Destroy(Component* component, float delay) {
  if (!component) return;
  // The rest of the world reaches an object's parent and children through its transform, so an
  // object cannot exist without one.
  if (dynamic_cast<Transform*>(component)) {
    Log::Error("Destroy: the transform of {} cannot be removed; destroy the object instead",
               component->Name());
    return;
  }
  if (delay > 0) {
    Ref<Component> ref(component);
    sequencer_.Delay(
        delay, false, [this, ref] { Destroy(ref.Get()); }, nullptr);
    return;
  }
  if (component->destroyPending_) return;
  component->destroyPending_ = true;
  BumpVersionOf(component);  // look-ups skip it from now on
  componentDestroyQueue_.emplace_back(component);
}

void World::DestroyImmediate(GameObject* object) {
  if (!object) return;
  DestroyNow(object);
  CompactObjects();
}

// Runs the callbacks and drops the world's references, but leaves the component in its owner's
// list for the caller to free. OnDestroy goes only to components that had Awake.
void World::DeleteComponent(GameObject* owner, std::size_t index) {
  Component* c = owner->components_[index].get();
  sequencer_.StopOwnedBy(c);
  sequencer_.CancelDelayedCalls(c);
  if (c->enabledNotified_) {
    c->enabledNotified_ = false;
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
  for (auto& s : subsystems_) s->OnComponentDestroyed(c);
  BumpVersionOf(c);
  for (int list = 0; list < 3; ++list) {
    if (c->tickSlots_[list] < 0) continue;
    // Blanked rather than erased: RunTicks may be walking this list, and erasing would shift the
    // other stored slots. FlushDestroyed closes the holes.
    tickLists_[list][c->tickSlots_[list]] = nullptr;
    c->tickSlots_[list] = -1;
    tickOrderHasHoles_ = true;
  }
}

void World::DestroyNow(GameObject* root) {
  std::vector<GameObject*> tree;
  CollectTree(root, tree);
  Ref<GameObject> rootRef(root);
  if (root->activeInHierarchy_) NotifyActivation(root, false);
  // A handler run by the deactivation may have destroyed the root already, and the collected
  // pointers with it.
  if (!rootRef.Get()) return;
  for (GameObject* o : tree) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) DeleteComponent(o, i);
  }
  root->transform_->SetParent(nullptr, false);
  // Children first, so that each transform leaves a live parent.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* o = *it;
    // Leaves an empty slot, so the other objects' worldIndex_ values hold until CompactObjects.
    objects_[o->worldIndex_].reset();
  }
}

void World::CompactObjects() {
  BumpVersion();
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
  // With slots 0, 1, 2 and slot 1 freed, the object from 2 is now at 1 and must know it.
  for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
}

void World::FlushDestroyed() {
  bool removedObjects = false;
  // Handlers can queue further destruction, so this repeats until both queues stay empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Moved out first, because handlers may append to the member queue during the loop.
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : components) {
      Component* c = ref.Get();
      if (!c) continue;
      GameObject* owner = c->gameObject_;
      auto& list = owner->components_;
      auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
      if (it == list.end()) continue;
      DeleteComponent(owner, static_cast<std::size_t>(it - list.begin()));
      // OnDestroy may have changed the list; look the component up again.
      it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
    }
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : objects) {
      if (GameObject* o = ref.Get()) {
        DestroyNow(o);
        removedObjects = true;
      }
    }
  }
  if (removedObjects) {
    CompactObjects();
  }
  if (tickOrderHasHoles_) {
    for (int list = 0; list < 3; ++list) {
      auto& ticks = tickLists_[list];
      // Keeps the order of the remaining entries, so components go on ticking in the order they
      // were registered.
      std::erase(ticks, nullptr);
      for (std::size_t i = 0; i < ticks.size(); ++i) ticks[i]->tickSlots_[list] = static_cast<int>(i);
    }
    tickOrderHasHoles_ = false;
  }
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The mark goes on the root because DestroySceneObjects looks at roots only; a marked root keeps
  // its whole tree.
  Transform* root = object->transform()->Root();
  root->gameObject()->persistent_ = true;
}

void World::MarkScene(GameObject* object, int sceneHandle) {
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  for (GameObject* o : tree) o->sceneHandle_ = sceneHandle;
}

void World::DestroySceneObjects() {
  for (GameObject* root : RootObjects()) {
    if (!root->persistent_) DestroyNow(root);
  }
  CompactObjects();
}

std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (o && !o->transform_->Parent()) roots.push_back(o.get());
  return roots;
}

// The swap hands over the list and lets the world reuse the caller's buffer. A taken transform
// that stays dirty is not queued by later setters until its world pose has been read, as MarkDirty
// returns early.
void World::TakeChangedTransforms(std::vector<Ref<Transform>>& out) {
  out.clear();
  out.swap(changedTransforms_);
  for (auto& ref : out)
    if (Transform* t = ref.Get()) t->ClearQueuedChange();
}

// ---- frame

bool World::Tickable(const Component* c) const {
  return c && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_;
}

void World::RunStarts() {
  // A waiting component becomes ready only through AwakeAndEnable (or is new), which marks the
  // list; otherwise a pass would start nothing.
  if (!startsDirty_) return;
  // Cleared before the loop, so that a Start which creates or enables something can set it again.
  startsDirty_ = false;
  // Components created by a Start are started in the same pass (the list grows). The ones that
  // wait keep their order at the front.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].Get();
    if (!c || c->started_) continue;
    if (!c->awoken_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_ || c->destroyPending_) {
      pendingStart_[kept++] = pendingStart_[i];
      continue;
    }
    // Set before the call, so Start runs once even if it throws the list into motion by adding
    // components.
    c->started_ = true;
    c->Start();
  }
  pendingStart_.erase(pendingStart_.begin() + static_cast<std::ptrdiff_t>(kept), pendingStart_.end());
}

void World::RunTicks(int list, void (Component::*tick)()) {
  // Components created during the pass have not started and are skipped until they have.
  const auto& ticks = tickLists_[list];
  // Indexed, with the size read again each round, because a tick may add components and move the
  // vector's storage.
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    Component* c = ticks[i];
    if (Tickable(c)) (c->*tick)();
  }
}

void World::RunPhysicsSteps() {
  const float step = clock_.fixedDeltaTime;
  // Runs as many whole steps as have built up and keeps the rest: 0.05 with a step of 0.02 gives
  // two steps and leaves 0.01. The small tolerance keeps rounding from postponing a step that is
  // due. The step must be above zero for the loop to end.
  while (clock_.physicsAccumulator + 1e-7 >= step) {
    clock_.physicsAccumulator -= step;
    clock_.fixedTime += step;
    clock_.inFixedStep = true;
    sequencer_.SetPhase(SequencePhase::Physics);
    RunStarts();
    RunTicks(0, &Component::FixedUpdate);
    for (auto& s : subsystems_) s->PhysicsAnimate(*this, step);
    // A separate loop, so that each subsystem has applied its animation before the first one
    // simulates.
    for (auto& s : subsystems_) s->Simulate(*this, step);
    ++clock_.physicsStepCount;
    sequencer_.Resume(SequencePhase::Physics);
    clock_.inFixedStep = false;
  }
}

void World::Frame(float realDeltaSeconds) {
  MakeCurrent();
  realDeltaSeconds = std::max(0.0f, realDeltaSeconds);
  ++clock_.frameCount;
  clock_.unscaledDeltaTime = realDeltaSeconds;
  clock_.unscaledTime += realDeltaSeconds;
  // The cap applies before the time scale: with a maximum of 0.1 and a scale of 0.5, a 0.4 s stall
  // advances the game by 0.05. The unscaled clock takes the full 0.4.
  clock_.deltaTime = std::min(realDeltaSeconds, clock_.maximumDeltaTime) * clock_.timeScale;
  clock_.time += clock_.deltaTime;
  clock_.physicsAccumulator += clock_.deltaTime;

  for (auto& s : subsystems_) s->BeginFrame(*this);
  RunPhysicsSteps();

  sequencer_.SetPhase(SequencePhase::Frame);
  // Needed besides the call in RunPhysicsSteps, since a short frame may run no physics step.
  // Components created during Update get their Start, and so their first LateUpdate, in a later
  // frame.
  RunStarts();
  RunTicks(1, &Component::Update);
  sequencer_.Resume(SequencePhase::Frame);
  sequencer_.FireDelayedCalls();

  for (auto& s : subsystems_) s->Animate(*this);
  RunTicks(2, &Component::LateUpdate);
  sequencer_.Resume(SequencePhase::EndOfFrame);
  const double renderStart = measureRender_ ? ThreadCpuSeconds() : 0;
  for (auto& s : subsystems_) s->Render(*this);
  lastRenderCpu_ = measureRender_ ? ThreadCpuSeconds() - renderStart : 0;

  // Runs after rendering and before pending scene work, so objects queued this frame are gone when
  // that work begins.
  FlushDestroyed();
  scenes_->ProcessPending();
  for (auto& s : subsystems_) s->EndFrame(*this);
  sequencer_.SetPhase(SequencePhase::Frame);
}

// ---- static helpers

void Destroy(GameObject* object, float delay) {
  // Templates are left alone, as are null pointers.
  if (object && !object->IsTemplate()) object->GetWorld()->Destroy(object, delay);
}
void Destroy(Component* component, float delay) {
  if (component && component->gameObject() && !component->gameObject()->IsTemplate())
    component->GetWorld()->Destroy(component, delay);
}
void DontDestroyOnLoad(GameObject* object) {
  if (object) object->GetWorld()->DontDestroyOnLoad(object);
}

}  // namespace spire
