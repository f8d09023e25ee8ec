/*
 * Emits and moves particles on the CPU and turns them into one quad instance each. Awake seeds the
 * private random stream and may call Play, which emits at once; Update then feeds frame time to
 * Simulate, which ages, moves and removes particles and starts further bursts. Drawing only reads
 * the resulting particle list.
 */
#include "engine/render/ParticleBurst.h"

#include "engine/core/Mathf.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>

namespace spire {

void ParticleBurst::VisitFields(FieldVisitor& v) {
  Renderer::VisitFields(v);
  v.Field("playOnAwake", playOnAwake);
  v.Field("loop", loop);
  v.Field("interval", interval);
  v.Field("count", count);
  v.Field("lifetime", lifetime);
  v.Field("lifetimeRandom", lifetimeRandom);
  v.Field("startSpeed", startSpeed);
  v.Field("speedRandom", speedRandom);
  v.Field("spread", spread);
  v.Field("startSize", startSize);
  v.Field("endSize", endSize);
  v.Field("startColor", startColor);
  v.Field("endColor", endColor);
  v.Field("gravity", gravity);
  v.Field("damping", damping);
  v.Field("unscaledTime", unscaledTime);
  v.Field("seed", seed);
}

void ParticleBurst::Awake() {
  // The seed is read only here, so changing it later does not restart the stream. The range starts
  // at 1 because zero is a state xorshift cannot leave.
  rng_ =
      seed != 0 ? static_cast<std::uint32_t>(seed) : static_cast<std::uint32_t>(Random::Range(1, 0x7FFFFFFF));
  if (playOnAwake) Play();
}

float ParticleBurst::Next() {
  // xorshift32: each burst draws its own stream so that other random users are not disturbed.
  if (rng_ == 0) rng_ = 0x9E3779B9u;
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result reaches 0 but stays below 1.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleBurst::Play() {
  playing_ = true;
  sinceBurst_ = 0;
  Emit(count);
}

void ParticleBurst::Stop() { playing_ = false; }
void ParticleBurst::Clear() { particles_.clear(); }

void ParticleBurst::Emit(int n) {
  if (!QualitySettings::HighGraphics()) return;  // effects are off on low quality
  n = std::clamp(n, 0, 10000);
  Transform* t = transform();
  Vector3 origin = t->Position();
  Quaternion rot = t->Rotation();
  float maxAngle = Mathf::Clamp(spread, 0.0f, 180.0f) * Mathf::kDeg2Rad;
  for (int i = 0; i < n; ++i) {
    // A direction uniformly spread over the spherical cap around +y.
    float cosMax = std::cos(maxAngle);
    // Equal steps in the cosine cover equal areas of a sphere, which keeps directions from
    // crowding at the axis. With spread 180, cosMax is -1 and a draw of 0.5 gives cosTheta 0, a
    // sideways direction.
    float cosTheta = 1.0f - Next() * (1.0f - cosMax);
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = Next() * 2.0f * Mathf::kPi;
    Vector3 dir = rot * Vector3(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    // Randomness only lowers the speed: 4 with speedRandom 0.5 gives values above 2 and up to 4.
    // The order of the Next() calls decides what a given seed looks like.
    float speed = startSpeed * (1.0f - Mathf::Clamp01(speedRandom) * Next());
    // The floor of 0.01 also keeps the division by life in AppendInstances valid.
    float life = std::max(0.01f, lifetime * (1.0f - Mathf::Clamp01(lifetimeRandom) * Next()));
    particles_.push_back({origin, dir * speed, 0.0f, life});
  }
}

void ParticleBurst::Update() { Simulate(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void ParticleBurst::Simulate(float dt) {
  if (dt <= 0) return;
  Vector3 g = Vector3(0, -9.81f * gravity, 0);
  // Damping 2 over 0.1 s keeps 0.8 of the velocity; the floor at zero stops a long step from
  // reversing it.
  float keep = std::max(0.0f, 1.0f - damping * dt);
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + g * dt) * keep;
    p.position += p.velocity * dt;
  }
  // Runs before emission, so a new burst is neither moved nor aged until the next step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (playing_) {
    if (loop) {
      sinceBurst_ += dt;
      if (sinceBurst_ >= std::max(0.01f, interval)) {
        // Restarts from zero rather than carrying the excess over, so one step emits at most one
        // burst however long it is.
        sinceBurst_ = 0;
        Emit(count);
      }
    } else {
      // IsPlaying() stays true until the last particle has gone.
      playing_ = false;  // a single burst is out
    }
  }
}

Mesh* ParticleBurst::DrawMesh() {
  return particles_.empty() ? nullptr : Primitives::Shared(PrimitiveType::Quad).get();
}

void ParticleBurst::AppendInstances(std::vector<DrawInstance>& out, const Quaternion& cameraRotation) {
  for (const auto& p : particles_) {
    float f = Mathf::Clamp01(p.age / p.life);
    float s = Mathf::LerpUnclamped(startSize, endSize, f);
    // The quad faces -z; turned like the camera, it faces the camera.
    Matrix4x4 m = Matrix4x4::TRS(p.position, cameraRotation, Vector3(s, s, s));
    out.push_back({m, Color::Lerp(startColor, endColor, f)});
  }
}

Bounds ParticleBurst::LocalBounds() {
  if (particles_.empty()) return Bounds(transform()->Position(), Vector3::Zero());
  Vector3 lo = particles_[0].position, hi = lo;
  for (const auto& p : particles_) {
    lo = Vector3::Min(lo, p.position);
    hi = Vector3::Max(hi, p.position);
  }
  // A square of edge s reaches about 0.71 s from its centre at the corners, so padding by the
  // larger size covers it at any camera angle.
  float pad = std::max(startSize, endSize);
  return BoundsFromMinMax(lo - Vector3::One() * pad, hi + Vector3::One() * pad);
}

}  // namespace spire
