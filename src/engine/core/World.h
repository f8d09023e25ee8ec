#pragma once
// The world owns every live scene object and runs the frame:
//   1 platform events → input   2 physics steps (physics ticks, physics animators, simulation,
//   contacts, sequences waiting for a step)   3 frame ticks, then sequences and delayed calls
//   4 frame animators and tweens   5 late ticks   6 end-of-frame sequences   7 render
//   8 pending destructions and a requested scene switch.
// One world is current at a time (the one being run); static helpers act on it.

#include "engine/core/GameObject.h"
#include "engine/core/Sequencer.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace spire {

class SceneManager;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();
  void MakeCurrent();
  // The hidden world that holds loaded templates; it never runs.
  static World& Templates();
  bool IsTemplateStore() const { return isTemplateStore_; }

  // ---- objects
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // For loaders: the object stays outside the lifecycle until ActivateTree is called on its
  // root, so that a whole tree gets its field values before any Awake runs.
  GameObject* CreateGameObjectDeferred(std::string name, Transform* parent = nullptr);
  // Destroys at the end of the frame (or after `delay` seconds of game time).
  void Destroy(GameObject* object, float delay = 0);
  void Destroy(Component* component, float delay = 0);
  // Destroys at once (lifecycle calls included); not for use inside ticks of that object.
  void DestroyImmediate(GameObject* object);
  void DontDestroyOnLoad(GameObject* object);
  std::vector<GameObject*> RootObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  // ---- frame
  void Frame(float realDeltaSeconds);  // one whole frame
  // For frame-cost measurements: when on, each frame reads the thread's CPU clock around the
  // render phase; LastRenderCpuSeconds is that phase's share of the last frame (0 when off).
  void MeasureRenderCpu(bool on) { measureRender_ = on; }
  double LastRenderCpuSeconds() const { return lastRenderCpu_; }
  Clock& GetClock() { return clock_; }
  const Clock& GetClock() const { return clock_; }
  Sequencer& Sequences() { return sequencer_; }
  SceneManager& Scenes() { return *scenes_; }

  // ---- subsystems, called in the order they were added
  template <class T, class... Args>
  T* AddSubsystem(Args&&... args) {
    subsystems_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
    return static_cast<T*>(subsystems_.back().get());
  }
  template <class T>
  T* GetSubsystem() const {
    // Asked for all the time (the current event system, physics, tween engine): the answer is
    // kept per type while the world and its list of subsystems (which only grows) stay the same.
    struct Last {
      std::uint64_t world = 0;  // bornVersion_, unique per world
      std::size_t count = 0;
      T* found = nullptr;
    };
    static thread_local Last last;
    if (last.world == bornVersion_ && last.count == subsystems_.size()) return last.found;
    T* found = nullptr;
    for (const auto& s : subsystems_)
      if ((found = dynamic_cast<T*>(s.get()))) break;
    last = {bornVersion_, subsystems_.size(), found};
    return found;
  }

  // Changes whenever an object or component is created or removed (or marked for removal):
  // callers that look the same things up every frame keep their results while it holds. Unique
  // across worlds, so a world made where an old one was never repeats its values.
  std::uint64_t Version() const { return version_; }
  // The same for the components that are a `type` (by its registered id chain): it changes
  // when one of them is added, marked for removal or removed, or when a component of an
  // unregistered type (which may be anything) is. Null (an unregistered type): Version().
  std::uint64_t VersionOf(const TypeInfo* type) const;
  // Changes whenever an object of this world is renamed (not when one is made with its name).
  std::uint64_t NameVersion() const { return nameVersion_; }

  // Transforms that asked for change notices and moved since the last call, into `out` (the
  // world keeps out's old storage, so the swap allocates nothing once both have grown).
  void TakeChangedTransforms(std::vector<Ref<Transform>>& out);
  std::vector<Ref<Transform>> TakeChangedTransforms() {
    std::vector<Ref<Transform>> out;
    TakeChangedTransforms(out);
    return out;
  }

  // ---- used by GameObject, Component and loaders
  void RegisterComponent(Component* component);
  void BumpNameVersion();
  void ActivateTree(GameObject* root);  // first activation of a freshly built tree
  void OnActiveChanged(GameObject* object, bool wasActive);
  void OnEnabledChanged(Component* component);
  void QueueChangedTransform(Transform* transform) { changedTransforms_.push_back(transform); }
  void MarkScene(GameObject* object, int sceneHandle);
  void DestroySceneObjects();  // every object not kept across scene loads

 private:
  explicit World(bool templateStore);
  friend class SceneManager;

  void RunStarts();
  void RunPhysicsSteps();
  void RunTicks(int list, void (Component::*tick)());
  void FlushDestroyed();
  void CompactObjects();  // drops the slots of deleted objects and renumbers the rest
  void DestroyNow(GameObject* object);
  void BumpVersion();
  void BumpVersionOf(const Component* c);  // BumpVersion and the versions of c's types
  void NotifyActivation(GameObject* object, bool active);
  void AwakeAndEnable(Component* c);
  void DeleteComponent(GameObject* owner, std::size_t index);
  bool Tickable(const Component* c) const;

  bool isTemplateStore_ = false;
  bool measureRender_ = false;
  double lastRenderCpu_ = 0;
  Clock clock_;
  Sequencer sequencer_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  // Per tick (physics, frame, late): the components whose type overrides it, in creation order;
  // null where a component was removed.
  std::vector<Component*> tickLists_[3];
  std::vector<Ref<Component>> pendingStart_;  // creation order
  bool startsDirty_ = false;  // a component may have become ready to start since the last pass
  std::uint64_t version_ = 0;
  std::uint64_t bornVersion_ = 0;  // the first value of version_
  std::uint64_t untypedVersion_ = 0;
  std::uint64_t nameVersion_ = 0;            // last change of a component of an unregistered type
  std::vector<std::uint64_t> typeVersions_;  // by type id
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<Ref<Transform>> changedTransforms_;
  bool tickOrderHasHoles_ = false;
};

// ---- static helpers on the current world

GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
void DontDestroyOnLoad(GameObject* object);

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (const auto& o : objects_) {
    if (!o || (!includeInactive && !o->ActiveInHierarchy())) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& o : objects_) {
    if (!o || (!includeInactive && !o->ActiveInHierarchy())) continue;
    o->template ForEachComponent<T>([&](T& t) { out.push_back(&t); });
  }
  return out;
}

}  // namespace spire
