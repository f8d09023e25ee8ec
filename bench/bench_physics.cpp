// Physics on a tower-sized scene (about 3,000 static boxes): every query kind through our layer
// (BM_<Query>_Layer) next to the same query made directly on the same Bullet world
// (BM_<Query>_Bullet), one physics step with one body, and one hero tick of typical queries.
// Both sides of a pair test the same candidates (no layer mask: Bullet's filter groups are not our
// layers); the raw "all hits" forms sort their results by distance, as ours do. The hero tick
// uses the masks the climbing code uses.

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

using namespace spire;

namespace {

constexpr int kFloors = 50;
constexpr float kFloorHeight = 10;
constexpr float kFace = 4;  // tower faces at ±4
// More samples than floors: the first 14 floors get two positions each and the others one.
constexpr int kSamples = 64;
// Selects the holds alone; the tower core, the floor slabs and the hero are on other layers.
const std::uint32_t kClimbable = (1u << Layer::kClimbable) | (1u << Layer::kClimbableOther);

// Converts an engine vector to Bullet's type, component by component and without any scaling or
// change of axes.
btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }

struct Sample {
  Vector3 feet;     // a hero standing 0.45 in front of the front face
  Vector3 forward;  // into the wall
};

// The scene lives for the whole program; every benchmark reads it.
class Tower {
 public:
  Tower() {
    RegisterEngineTypes();
    // The physics settings are reset before the world is filled, so the scene does not depend on
    // what ran earlier in the process.
    Physics::ResetSettings();
    physics_ = world_.AddSubsystem<PhysicsWorld>();
    // The fixed seed gives the same tower and the same samples on every run. All random values
    // come from this one sequence, so an added or reordered draw changes everything placed after
    // it.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0, 1);
    // Each floor adds a core, a slab and 58 holds, 60 boxes in all, which makes 3000 for the tower
    // before the hero is added.
    for (int f = 0; f < kFloors; ++f) {
      float base = f * kFloorHeight;
      // The box is centred 5 above the base and is 10 high, so it fills the floor exactly and the
      // cores stack into one column from 0 to 500.
      AddBox({0, base + 5, 0}, {2 * kFace, kFloorHeight, 2 * kFace}, Layer::kWall);  // the core
      // Centred 0.1 below the base with a thickness of 0.2, so its top lies at the base height. It
      // reaches 2 beyond each tower face.
      AddBox({0, base - 0.1f, 0}, {12, 0.2f, 12}, Layer::kGround);                   // the floor ring
      // Holds on the four faces: 0.2 deep, 0.15 thick, 0.6 to 2.4 wide.
      for (int h = 0; h < 58; ++h) {
        // Deals the holds out in turn: faces 0 and 1 get 15 of the 58, faces 2 and 3 get 14.
        int face = h % 4;
        // Heights run from 1.5 to 9.5 above the floor, and the centres lie within 3 of the middle
        // of the face. The widest hold can reach 4.2, slightly past the corner.
        float y = base + 1.5f + u(rng) * 8;
        float along = (u(rng) - 0.5f) * 6;
        float width = 0.6f + u(rng) * 1.8f;
        Vector3 c, size;
        switch (face) {
          case 0:
            // The centre lies half a hold depth outside the face, so the hold spans -4.2 to -4 and
            // its back touches the wall. The other three cases mirror this.
            c = {along, y, -kFace - 0.1f};
            size = {width, 0.15f, 0.2f};
            break;
          case 1:
            c = {along, y, kFace + 0.1f};
            size = {width, 0.15f, 0.2f};
            break;
          case 2:
            c = {-kFace - 0.1f, y, along};
            size = {0.2f, 0.15f, width};
            break;
          default:
            c = {kFace + 0.1f, y, along};
            size = {0.2f, 0.15f, width};
            break;
        }
        // Every seventh hold, 9 per floor, goes on the second climbable layer, so a mask has to
        // contain both bits to find them all.
        AddBox(c, size, h % 7 == 0 ? Layer::kClimbableOther : Layer::kClimbable);
      }
    }
    // The hero: a dynamic capsule standing on the ground floor.
    GameObject* hero = world_.CreateGameObject("Hero");
    hero->SetLayer(Layer::kCharacter);
    // At z = -5.5 the hero stands on the slab, which ends at -6, and clear of the wall and its
    // holds.
    hero->transform()->SetPosition({0, 0, -kFace - 1.5f});
    auto* capsule = hero->AddComponent<CapsuleCollider>();
    // A height of 1.8 around a centre at 0.9 puts the bottom of the capsule at the hero's origin,
    // level with the top of the ground slab.
    capsule->SetCenter({0, 0.9f, 0});
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    hero_ = hero->AddComponent<Rigidbody>();
    // Keeps the capsule upright while the solver moves it.
    hero_->SetConstraints(RigidbodyConstraints::FreezeRotation);
    // The frame that added the boxes, then a quiet one that rebuilds the broadphase.
    world_.Frame(0.02f);
    world_.Frame(0.02f);
    for (int i = 0; i < kSamples; ++i) {
      // Spreads the samples over the floors, 0.5 to 8.5 above each base. The feet are mostly in
      // mid-air, as a climber's are.
      float y = (i % kFloors) * kFloorHeight + 0.5f + u(rng) * 8;
      samples_[i] = {{(u(rng) - 0.5f) * 6, y, -kFace - 0.45f}, {0, 0, 1}};
    }
    // The probe is never added to the collision world; contactTest accepts an outside object, so
    // moving the probe does not alter the scene.
    probe_.setCollisionShape(&tinySphere_);
  }

  World& world() { return world_; }
  PhysicsWorld& physics() { return *physics_; }
  btCollisionWorld& bullet() { return *physics_->BulletWorld(); }
  // The index wraps, so the benchmarks can count up without a bound of their own.
  const Sample& At(std::size_t i) const { return samples_[i % kSamples]; }
  btCollisionObject& probe() { return probe_; }
  int Colliders() const { return physics_->ColliderCount(); }

 private:
  // No rigid body is attached, which makes the box static.
  void AddBox(Vector3 center, Vector3 size, int layer) {
    GameObject* o = world_.CreateGameObject("Box");
    o->SetLayer(layer);
    o->transform()->SetPosition(center);
    o->AddComponent<BoxCollider>()->SetSize(size);
  }

  // Declared first and therefore destroyed last. The two pointers below refer to objects that
  // belong to this world.
  World world_;
  PhysicsWorld* physics_ = nullptr;
  Rigidbody* hero_ = nullptr;
  std::array<Sample, kSamples> samples_{};
  btSphereShape tinySphere_{0.05f};
  btCollisionObject probe_;
};

// The first caller builds the tower, before its timed loop. The Physics queries take no world
// argument, so the tower is made the current world again on each call. Benchmarks share this one
// scene, including the state their steps leave the hero in.
Tower& Scene() {
  static Tower tower;
  tower.world().MakeCurrent();
  return tower;
}

// ---- raw Bullet helpers

struct AllConvexHits final : btCollisionWorld::ConvexResultCallback {
  std::vector<btScalar> fractions;
  // The inherited closest fraction starts at 1 and is not lowered here. Returning it unchanged
  // stops Bullet from shortening the sweep at the first hit, which would drop the farther ones.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    fractions.push_back(r.m_hitFraction);
    return m_closestHitFraction;  // keep every hit
  }
};

// Counts contact points, not objects: one box can contribute several, so a yes-or-no answer has to
// compare the count with zero.
struct CountContacts final : btCollisionWorld::ContactResultCallback {
  int count = 0;
  btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (p.getDistance() < 0) ++count;  // Bullet reports near misses too
    return 0;
  }
};

// All fractions belong to the same ray, so ascending fractions are ascending distances. The copy
// into a standard vector is part of the raw query's cost.
void SortAllHits(btCollisionWorld::AllHitsRayResultCallback& cb) {
  std::vector<btScalar> f(cb.m_hitFractions.size());
  for (int i = 0; i < cb.m_hitFractions.size(); ++i) f[i] = cb.m_hitFractions[i];
  std::sort(f.begin(), f.end());
  benchmark::DoNotOptimize(f.data());
}

// Places a shape without rotation, which leaves Bullet's capsules standing along the y axis.
btTransform At(Vector3 p) { return btTransform(btQuaternion::getIdentity(), Bt(p)); }

// ---- rays: a look 2 m into the wall, and the ledge-top column (0.7 m down)

void BM_Raycast_Layer(benchmark::State& state) {
  Tower& t = Scene();
  std::size_t i = 0;
  RaycastHit hit;
  for (auto _ : state) {
    const Sample& s = t.At(i++);
    // The wall is 0.45 ahead of every sample, so each ray hits something: the core, or a hold in
    // front of it at 0.25.
    benchmark::DoNotOptimize(Physics::Raycast(s.feet + Vector3{0, 1, 0}, s.forward, hit, 2));
  }
}
BENCHMARK(BM_Raycast_Layer);

void BM_Raycast_Bullet(benchmark::State& state) {
  Tower& t = Scene();
  std::size_t i = 0;
  for (auto _ : state) {
    const Sample& s = t.At(i++);
    // Bullet wants two end points where the layer takes a direction and a length, so the end is
    // the start plus 2 along the look.
    btVector3 from = Bt(s.feet + Vector3{0, 1, 0}), to = Bt(s.feet + Vector3{0, 1, 0} + s.forward * 2);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    t.bullet().rayTest(from, to, cb);
    benchmark::DoNotOptimize(cb.hasHit());
  }
}
BENCHMARK(BM_Raycast_Bullet);

void BM_RaycastAll_Layer(benchmark::State& state) {
  Tower& t = Scene();
  std::size_t i = 0;
  // Lives outside the loop, so its storage can be reused from one query to the next.
  std::vector<RaycastHit> hits;
  for (auto _ : state) {
    const Sample& s = t.At(i++);
    // Starts 0.05 in front of the wall, inside the depth of the holds, and falls from 2 to 1.3
    // above the feet.
    Physics::RaycastAll(s.feet + Vector3{0, 2, 0} + s.forward * 0.4f, {0, -1, 0}, hits, 0.7f,
                        Physics::kAllLayers);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_RaycastAll_Layer);

void BM_RaycastAll_Bullet(benchmark::State& state) {
  Tower& t = Scene();
  std::size_t i = 0;
  for (auto _ : state) {
    const Sample& s = t.At(i++);
    Vector3 o = s.feet + Vector3{0, 2, 0} + s.forward * 0.4f;
    btVector3 from = Bt(o), to = Bt(o + Vector3{0, -0.7f, 0});
    btCollisionWorld::AllHitsRayResultCallback cb(from, to);
    t.bullet().rayTest(from, to, cb);
    SortAllHits(cb);
  }
}
BENCHMARK(BM_RaycastAll_Bullet);

// ---- sphere sweeps: the ground check (0.3 m sphere, 0.5 m down) and the foot casts

void BM_SphereCast_Layer(benchmark::State& state) {
  Tower& t = Scene();
  std::size_t i = 0;
  RaycastHit hit;
  for (auto _ : state) {
    const Sample& s = t.At(i++);
    // The sphere spans z from -4.75 to -4.15. It passes the wall without touching it but overlaps
    // the outer 0.05 of a hold, so it hits when a hold lies just below the feet.
    benchmark::DoNotOptimize(Physics::SphereCast(s.feet + Vector3{0, 0.4f, 0}, 0.3f, {0, -1, 0}, hit, 0.5f));
  }
}
BENCHMARK(BM_SphereCast_Layer);

void BM_SphereCast_Bullet(benchmark::State& state) {
  Tower& t = Scene();
  btSphereShape sphere(0.3f);
  std::size_t i = 0;
  for (auto _ : state) {
    const Sample& s = t.At(i++);
    Vector3 o = s.feet + Vector3{0, 0.4f, 0};
    // The callback and the sweep are each given the path and must agree: the sweep moves the
    // shape, while the callback derives its hit point from these ends.
    btCollisionWorld::ClosestConvexResultCallback cb(Bt(o), Bt(o + Vector3{0, -0.5f, 0}));
    t.bullet().convexSweepTest(&sphere, At(o), At(o + Vector3{0, -0.5f, 0}), cb);
    benchmark::DoNotOptimize(cb.hasHit());
  }
}
BENCHMARK(BM_SphereCast_Bullet);

void BM_SphereCastAll_Layer(benchmark::State& state) {
  Tower& t = Scene();
  std::size_t i = 0;
  std::vector<RaycastHit> hits;
  for (auto _ : state) {
    const Sample& s = t.At(i++);
    // Starts 1.05 in front of the wall and travels 2.1, well into the core, so holds and wall can
    // both be among the hits.
    Physics::SphereCastAll(s.feet + Vector3{0.25f, 0.3f, -0.6f}, 0.3f, s.forward, hits, 2.1f);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_SphereCastAll_Layer);

void BM_SphereCastAll_Bullet(benchmark::State& state) {
  Tower& t = Scene();
  btSphereShape sphere(0.3f);
  std::size_t i = 0;
  for (auto _ : state) {
    const Sample& s = t.At(i++);
    Vector3 o = s.feet + Vector3{0.25f, 0.3f, -0.6f};
    AllConvexHits cb;
    t.bullet().convexSweepTest(&sphere, At(o), At(o + s.forward * 2.1f), cb);
    std::sort(cb.fractions.begin(), cb.fractions.end());
    benchmark::DoNotOptimize(cb.fractions.data());
  }
}
BENCHMARK(BM_SphereCastAll_Bullet);

// ---- capsule sweeps: the ledge search (radius 0.1, from 1.1 to 1.8 m up, 1.3 m forward)

void BM_CapsuleCast_Layer(benchmark::State& state) {
  Tower& t = Scene();
  std::size_t i = 0;
  RaycastHit hit;
  for (auto _ : state) {
    const Sample& s = t.At(i++);
    Vector3 back = s.feet - s.forward * 0.2f;
    // The layer takes the centres of the two end spheres. At 1.2 and 1.7 with radius 0.1 they give
    // a capsule from 1.1 to 1.8 above the feet.
    benchmark::DoNotOptimize(Physics::CapsuleCast(back + Vector3{0, 1.2f, 0}, back + Vector3{0, 1.7f, 0},
                                                  0.1f, s.forward, hit, 1.3f));
  }
}
BENCHMARK(BM_CapsuleCast_Layer);

void BM_CapsuleCast_Bullet(benchmark::State& state) {
  Tower& t = Scene();
  // Bullet's height is the distance between the sphere centres, not the full length: 1.7 - 1.2 =
  // 0.5, for a capsule 0.7 long.
  btCapsuleShape capsule(0.1f, 0.5f);
  std::size_t i = 0;
  for (auto _ : state) {
    const Sample& s = t.At(i++);
    // Bullet places a capsule by its middle, and (1.2 + 1.7) / 2 = 1.45.
    Vector3 mid = s.feet - s.forward * 0.2f + Vector3{0, 1.45f, 0};
    btCollisionWorld::ClosestConvexResultCallback cb(Bt(mid), Bt(mid + s.forward * 1.3f));
    t.bullet().convexSweepTest(&capsule, At(mid), At(mid + s.forward * 1.3f), cb);
    benchmark::DoNotOptimize(cb.hasHit());
  }
}
BENCHMARK(BM_CapsuleCast_Bullet);

void BM_CapsuleCastAll_Layer(benchmark::State& state) {
  Tower& t = Scene();
  std::size_t i = 0;
  std::vector<RaycastHit> hits;
  for (auto _ : state) {
    const Sample& s = t.At(i++);
    Vector3 back = s.feet - s.forward * 0.2f;
    Physics::CapsuleCastAll(back + Vector3{0, 1.2f, 0}, back + Vector3{0, 1.7f, 0}, 0.1f, s.forward, hits,
                            1.3f, Physics::kAllLayers);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_CapsuleCastAll_Layer);

void BM_CapsuleCastAll_Bullet(benchmark::State& state) {
  Tower& t = Scene();
  btCapsuleShape capsule(0.1f, 0.5f);
  std::size_t i = 0;
  for (auto _ : state) {
    const Sample& s = t.At(i++);
    Vector3 mid = s.feet - s.forward * 0.2f + Vector3{0, 1.45f, 0};
    AllConvexHits cb;
    t.bullet().convexSweepTest(&capsule, At(mid), At(mid + s.forward * 1.3f), cb);
    std::sort(cb.fractions.begin(), cb.fractions.end());
    benchmark::DoNotOptimize(cb.fractions.data());
  }
}
BENCHMARK(BM_CapsuleCastAll_Bullet);

// ---- overlaps: the side probes (0.05 m spheres) and a wide sweep (the ocean's 10 m sphere)

void BM_CheckSphere_Layer(benchmark::State& state) {
  Tower& t = Scene();
  std::size_t i = 0;
  for (auto _ : state) {
    const Sample& s = t.At(i++);
    // The centre lies exactly on the wall face, so with all layers allowed the sphere overlaps the
    // core at every sample.
    benchmark::DoNotOptimize(
        Physics::CheckSphere(s.feet + Vector3{0, 1.5f, 0.45f}, 0.05f, Physics::kAllLayers));
  }
}
BENCHMARK(BM_CheckSphere_Layer);

void BM_CheckSphere_Bullet(benchmark::State& state) {
  Tower& t = Scene();
  std::size_t i = 0;
  for (auto _ : state) {
    const Sample& s = t.At(i++);
    t.probe().setWorldTransform(At(s.feet + Vector3{0, 1.5f, 0.45f}));
    CountContacts cb;
    // Gathers every contact instead of stopping at the first, although the layer's counterpart
    // returns a plain yes or no.
    t.bullet().contactTest(&t.probe(), cb);
    benchmark::DoNotOptimize(cb.count);
  }
}
BENCHMARK(BM_CheckSphere_Bullet);

void BM_OverlapSphereWide_Layer(benchmark::State& state) {
  Tower& t = Scene();
  std::size_t i = 0;
  std::vector<Collider*> found;
  for (auto _ : state) {
    const Sample& s = t.At(i++);
    // A radius of 10 equals one floor height, so the sphere takes in holds and slabs of the
    // neighbouring floors too.
    Physics::OverlapSphere(s.feet, 10, found);
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_OverlapSphereWide_Layer);

void BM_OverlapSphereWide_Bullet(benchmark::State& state) {
  Tower& t = Scene();
  btSphereShape wide(10);
  // A probe of its own, because the shared one carries the small sphere that other benchmarks rely
  // on.
  btCollisionObject probe;
  probe.setCollisionShape(&wide);
  std::size_t i = 0;
  for (auto _ : state) {
    const Sample& s = t.At(i++);
    probe.setWorldTransform(At(s.feet));
    CountContacts cb;
    t.bullet().contactTest(&probe, cb);
    benchmark::DoNotOptimize(cb.count);
  }
}
BENCHMARK(BM_OverlapSphereWide_Bullet);

// ---- one physics step with one body

void BM_Step_Layer(benchmark::State& state) {
  Tower& t = Scene();
  for (auto _ : state) t.physics().Simulate(t.world(), 0.02f);
  state.counters["colliders"] = t.Colliders();
}
BENCHMARK(BM_Step_Layer);

void BM_Step_Bullet(benchmark::State& state) {
  Tower& t = Scene();
  auto* dynamics = t.physics().BulletWorld();
  // With zero substeps allowed, Bullet advances by exactly the time passed in, one step per call.
  // Otherwise it would collect time and might run no step or several.
  for (auto _ : state) dynamics->stepSimulation(0.02f, 0, 0.02f);
}
BENCHMARK(BM_Step_Bullet);

// Bullet's default: every static box gets new bounds every step.
void BM_Step_BulletUpdatingAllBounds(benchmark::State& state) {
  Tower& t = Scene();
  auto* dynamics = t.physics().BulletWorld();
  dynamics->setForceUpdateAllAabbs(true);
  for (auto _ : state) dynamics->stepSimulation(0.02f, 0, 0.02f);
  // The world is shared, so the flag is cleared again; left on, it would slow every later step
  // benchmark.
  dynamics->setForceUpdateAllAabbs(false);
}
BENCHMARK(BM_Step_BulletUpdatingAllBounds);

// The one-off rebuild of the broadphase trees after a tower is built.
void BM_OptimizeBroadphase(benchmark::State& state) {
  Tower& t = Scene();
  // Nothing is added or moved between passes, so each rebuild handles the same set of boxes.
  for (auto _ : state) t.physics().OptimizeBroadphase();
}
BENCHMARK(BM_OptimizeBroadphase)->Unit(benchmark::kMicrosecond);

// ---- one hero tick: the queries a climbing hero makes in one physics tick, then the step

void BM_HeroTick_Layer(benchmark::State& state) {
  Tower& t = Scene();
  std::size_t i = 0;
  std::vector<RaycastHit> hits, column;
  RaycastHit hit;
  for (auto _ : state) {
    const Sample& s = t.At(i++);
    Vector3 p = s.feet, f = s.forward;
    Physics::SphereCast(p + Vector3{0, 0.4f, 0}, 0.3f, {0, -1, 0}, hit, 0.5f);  // ground
    Vector3 back = p - f * 0.2f;
    // The mask drops the wall from the results, which leaves the holds the capsule meets on its
    // way.
    Physics::CapsuleCastAll(back + Vector3{0, 1.2f, 0}, back + Vector3{0, 1.7f, 0}, 0.1f, f, hits, 1.3f,
                            kClimbable);
    int probes = 0;
    // The probes run from -0.15 to 0.144 in steps of 0.006, far closer together than their radius
    // of 0.05.
    for (int j = 0; j < 50; ++j)  // side probes along the wall
      probes += Physics::CheckSphere(p + Vector3{-0.15f + j * 0.006f, 1.5f, 0.45f}, 0.05f, kClimbable);
    // The rays start 0 to 0.96 ahead of the feet. Those from j = 7 to 11, at 0.28 to 0.44, pass
    // through the depth of the front holds; from j = 12 on they run inside the core, which the
    // mask ignores.
    for (int j = 0; j < 25; ++j)  // the column of downward rays
      Physics::RaycastAll(p + Vector3{0, 1.8f, 0} + f * (0.04f * j), {0, -1, 0}, column, 0.7f, kClimbable);
    Physics::Raycast(p + Vector3{0, 2.5f, 0.5f}, {0, -1, 0}, hit, 1.5f);  // room above the ledge
    Physics::CapsuleCast(p + Vector3{0, 2, 0}, p + Vector3{0, 2.3f, 0}, 0.1f, f, hit, 0.4f);
    Physics::SphereCast(p + Vector3{0.25f, 0, -0.2f}, 0.1f, f, hit, 1.7f);  // feet on the wall
    Physics::SphereCast(p + Vector3{-0.25f, 0, -0.2f}, 0.1f, f, hit, 1.7f);
    benchmark::DoNotOptimize(probes);
    // The step comes after the queries, so the tick includes the simulation as well as the
    // searches.
    t.physics().Simulate(t.world(), 0.02f);
  }
}
BENCHMARK(BM_HeroTick_Layer);

void BM_HeroTick_Bullet(benchmark::State& state) {
  Tower& t = Scene();
  btCollisionWorld& w = t.bullet();
  btSphereShape ground(0.3f), foot(0.1f);
  // Both heights are distances between sphere centres: 0.5 for the ledge search and 0.3 for the
  // room check from 2 to 2.3.
  btCapsuleShape ledge(0.1f, 0.5f), room(0.1f, 0.3f);
  auto* dynamics = t.physics().BulletWorld();
  std::size_t i = 0;
  for (auto _ : state) {
    const Sample& s = t.At(i++);
    Vector3 p = s.feet, f = s.forward;
    // Stands in for the layer's single-hit casts. It takes the end point instead of a direction
    // and length, and a fresh callback each time keeps an earlier hit from shortening the next
    // sweep.
    auto sweep = [&](btConvexShape& shape, Vector3 from, Vector3 to) {
      btCollisionWorld::ClosestConvexResultCallback cb(Bt(from), Bt(to));
      w.convexSweepTest(&shape, At(from), At(to), cb);
      return cb.hasHit();
    };
    sweep(ground, p + Vector3{0, 0.4f, 0}, p + Vector3{0, -0.1f, 0});
    Vector3 mid = p - f * 0.2f + Vector3{0, 1.45f, 0};
    AllConvexHits all;
    // No layer filter is applied here, so the wall is among the candidates that the masked layer
    // query leaves out. Keep that in mind when comparing the two ticks.
    w.convexSweepTest(&ledge, At(mid), At(mid + f * 1.3f), all);
    std::sort(all.fractions.begin(), all.fractions.end());
    int probes = 0;
    for (int j = 0; j < 50; ++j) {
      t.probe().setWorldTransform(At(p + Vector3{-0.15f + j * 0.006f, 1.5f, 0.45f}));
      CountContacts cb;
      w.contactTest(&t.probe(), cb);
      // Adds one for each probe that touches anything, however many contact points it found, to
      // match the layer's yes-or-no result.
      probes += cb.count > 0;
    }
    for (int j = 0; j < 25; ++j) {
      Vector3 o = p + Vector3{0, 1.8f, 0} + f * (0.04f * j);
      btCollisionWorld::AllHitsRayResultCallback cb(Bt(o), Bt(o + Vector3{0, -0.7f, 0}));
      w.rayTest(Bt(o), Bt(o + Vector3{0, -0.7f, 0}), cb);
      SortAllHits(cb);
    }
    btCollisionWorld::ClosestRayResultCallback down(Bt(p + Vector3{0, 2.5f, 0.5f}),
                                                    Bt(p + Vector3{0, 1, 0.5f}));
    w.rayTest(Bt(p + Vector3{0, 2.5f, 0.5f}), Bt(p + Vector3{0, 1, 0.5f}), down);
    // The capsule's middle is at 2.15, halfway between the centres at 2 and 2.3 that the layer
    // version passes.
    sweep(room, p + Vector3{0, 2.15f, 0}, p + Vector3{0, 2.15f, 0} + f * 0.4f);
    sweep(foot, p + Vector3{0.25f, 0, -0.2f}, p + Vector3{0.25f, 0, -0.2f} + f * 1.7f);
    sweep(foot, p + Vector3{-0.25f, 0, -0.2f}, p + Vector3{-0.25f, 0, -0.2f} + f * 1.7f);
    benchmark::DoNotOptimize(probes);
    dynamics->stepSimulation(0.02f, 0, 0.02f);
  }
}
BENCHMARK(BM_HeroTick_Bullet);

}  // namespace
