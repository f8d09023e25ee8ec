#pragma once
// A burst of short-lived particles drawn as camera-facing squares (with any material; the
// "Particle" shader draws them as soft additive dots). Play() emits `count`
// particles at the object's position, sent out within `spread` degrees of the object's up
// axis; they fly with gravity and damping, grow from `startSize` to `endSize` and fade from
// `startColor` to `endColor`. With `loop` a new burst follows every `interval` seconds.
// Particles live in world space, so moving the object later does not drag them along.
// Simulated in the frame tick, also headless (IsPlaying and ParticleCount work in tests).

#include "engine/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace spire {

class ParticleBurst : public Renderer {
 public:
  void VisitFields(FieldVisitor& v) override;

  bool playOnAwake = true;
  bool loop = false;
  float interval = 1;           // seconds between bursts when looping
  int count = 30;               // particles per burst, 0..10000
  float lifetime = 1;           // seconds
  float lifetimeRandom = 0.3f;  // fraction by which each lifetime may be shorter
  float startSpeed = 4;         // world units per second
  float speedRandom = 0.5f;     // fraction by which each speed may be lower
  float spread = 180;           // degrees around the object's up axis; 180 = every direction
  float startSize = 0.25f;      // world units (edge of the square)
  float endSize = 0;
  Color startColor = Color::White();
  Color endColor = {1, 1, 1, 0};
  float gravity = 1;  // multiples of 9.81 downwards
  float damping = 0;  // fraction of speed lost per second
  bool unscaledTime = false;
  int seed = 0;  // 0: draws from the game's random numbers

  void Play();   // emits a burst now (and keeps looping when `loop`)
  void Stop();   // no further bursts; live particles finish
  void Clear();  // removes live particles
  void Emit(int n);
  bool IsPlaying() const { return playing_ || !particles_.empty(); }
  bool IsEmitting() const { return playing_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  // Advances the particles by `dt` seconds (the frame tick calls it).
  void Simulate(float dt);

  Mesh* DrawMesh() override;
  void AppendInstances(std::vector<DrawInstance>& out, const Quaternion& cameraRotation) override;
  Bounds LocalBounds() override;
  const char* DefaultMaterialName() const override { return "Particle"; }
  bool BoundsInWorldSpace() const override { return true; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Particle {
    Vector3 position, velocity;
    float age = 0, life = 1;
  };
  float Next();  // 0..1

  std::vector<Particle> particles_;
  bool playing_ = false;
  float sinceBurst_ = 0;
  std::uint32_t rng_ = 0;
};

}  // namespace spire
