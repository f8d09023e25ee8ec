/*
 * Exercises the renderers that make their own geometry: particle bursts, text blocks and water.
 * Each test builds a fresh bare world, sets public fields on a component and reads back counts,
 * bounds or draw data. Bursts advance either through whole world frames of 1/60 s or by direct
 * Simulate calls, which give exact control of the step. Text and water are queried without running
 * a frame, so their sizes and bounds must follow field changes at once.
 */
#include "RenderTestWorld.h"

#include "engine/core/QualitySettings.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextMesh.h"
#include "engine/render/WaterSurface.h"

#include <gtest/gtest.h>

using namespace spire;
using spire::testing::RenderTestWorld;

namespace {

// Makes a burst of 25 particles that all live exactly 0.5 s, since the random part of the lifetime
// is zero. The fixed seed makes runs repeatable. With playOnAwake the burst has already been
// emitted when this returns, so later field changes do not affect that burst's count.
ParticleBurst* AddBurst(RenderTestWorld& t, bool playOnAwake) {
  GameObject* go = t.world().CreateGameObject("Burst");
  go->SetActive(false);  // fields first, then Awake
  auto* p = go->AddComponent<ParticleBurst>();
  p->playOnAwake = playOnAwake;
  p->seed = 11;
  p->count = 25;
  p->lifetime = 0.5f;
  p->lifetimeRandom = 0;
  go->SetActive(true);
  return p;
}

TEST(ParticleBurst, OneBurstLivesForItsLifetime) {
  RenderTestWorld t;
  ParticleBurst* p = AddBurst(t, true);
  EXPECT_EQ(p->ParticleCount(), 25);
  EXPECT_TRUE(p->IsPlaying());
  for (int i = 0; i < 25; ++i) t.Frame();  // 0.42 s
  EXPECT_EQ(p->ParticleCount(), 25);
  // 31 frames in all make about 0.517 s, just past the lifetime.
  for (int i = 0; i < 6; ++i) t.Frame();  // past 0.5 s
  EXPECT_EQ(p->ParticleCount(), 0);
  EXPECT_FALSE(p->IsPlaying());
}

TEST(ParticleBurst, LowGraphicsQualityEmitsNothing) {
  RenderTestWorld t;
  // Must come before AddBurst, because activating the object there already plays the burst.
  QualitySettings::OverrideHighGraphics(false);
  ParticleBurst* p = AddBurst(t, true);
  EXPECT_EQ(p->ParticleCount(), 0);
  // The override is static and would outlast this test's world, so it is lifted here. The Play
  // below then emits the full count, which relies on high graphics being in force without an
  // override.
  QualitySettings::OverrideHighGraphics(std::nullopt);
  p->Play();
  EXPECT_EQ(p->ParticleCount(), 25);
}

TEST(ParticleBurst, LoopingBurstsRepeatUntilStopped) {
  RenderTestWorld t;
  ParticleBurst* p = AddBurst(t, false);
  EXPECT_EQ(p->ParticleCount(), 0);
  p->loop = true;
  p->interval = 0.1f;
  p->Play();
  // The steps add up to 0.35 s, less than the 0.5 s lifetime, so no particle has expired: 4 × 25 =
  // 100. Ending halfway between two bursts keeps rounding from changing the count.
  for (int i = 0; i < 7; ++i) p->Simulate(0.05f);  // bursts at 0, 0.1, 0.2, 0.3
  EXPECT_EQ(p->ParticleCount(), 100);
  p->Stop();
  EXPECT_TRUE(p->IsPlaying());  // the live particles still finish
  // One second is twice the lifetime, so even the last burst has run out, and a burst emitted
  // after Stop would show up in the count.
  for (int i = 0; i < 20; ++i) p->Simulate(0.05f);
  EXPECT_EQ(p->ParticleCount(), 0);
  EXPECT_FALSE(p->IsPlaying());
}

TEST(ParticleBurst, SpreadAndGravityShapeTheFlight) {
  RenderTestWorld t;
  ParticleBurst* p = AddBurst(t, false);
  p->spread = 0;  // straight along the object's up
  p->speedRandom = 0;
  p->startSpeed = 10;
  p->gravity = 0;
  p->transform()->SetPosition({1, 2, 3});
  p->transform()->SetEulerAngles({90, 0, 0});  // up turned towards +z or -z
  p->Play();
  p->Simulate(0.1f);
  // Without spread or random speed all particles share one path, so the centre of the bounds is
  // their common position: 10 × 0.1 s = 1 unit from the object.
  Bounds b = p->WorldBounds();
  EXPECT_NEAR(b.center.x, 1, 1e-3f);
  EXPECT_NEAR(b.center.y, 2, 1e-3f);
  EXPECT_NEAR(std::fabs(b.center.z - 3), 1, 1e-3f);

  // With gravity the same particles fall below a straight line.
  p->Clear();
  p->gravity = 1;
  p->transform()->SetEulerAngles({0, 0, 0});
  p->Play();
  for (int i = 0; i < 10; ++i) p->Simulate(0.01f);
  // Without gravity the centre would be at 2 + 10 × 0.1 = 3. A fall at 9.81 for 0.1 s is about
  // 0.049, a little more than the 0.04 asked for here.
  EXPECT_LT(p->WorldBounds().center.y, 2 + 1.0f - 0.04f);
}

TEST(ParticleBurst, TheSameSeedGivesTheSameParticles) {
  RenderTestWorld t;
  ParticleBurst* a = AddBurst(t, true);
  // Both bursts get the same seed from AddBurst and sit at the same place, so their bounds can be
  // compared directly.
  ParticleBurst* b = AddBurst(t, true);
  a->Simulate(0.2f);
  b->Simulate(0.2f);
  Bounds ba = a->WorldBounds(), bb = b->WorldBounds();
  EXPECT_EQ(ba.center, bb.center);
  EXPECT_EQ(ba.extents, bb.extents);
}

TEST(ParticleBurst, ParticlesFaceTheCamera) {
  RenderTestWorld t;
  ParticleBurst* p = AddBurst(t, true);
  std::vector<DrawInstance> out;
  Quaternion cam = Quaternion::Euler(10, 40, 0);
  p->AppendInstances(out, cam);
  // Stops here on a wrong count, since the first element is read next.
  ASSERT_EQ(out.size(), 25u);
  // The quad's normal (-z) turned like the instance points back along the camera's view.
  Vector3 n = out[0].model.MultiplyVector({0, 0, -1}).Normalized();
  EXPECT_NEAR(Vector3::Dot(n, cam * Vector3::Forward()), -1, 1e-4f);
}

TEST(TextMesh, SizeFollowsTextFontSizeAndCharacterSize) {
  RenderTestWorld t;
  GameObject* go = t.world().CreateGameObject("Label");
  auto* text = go->AddComponent<TextMesh>();
  EXPECT_EQ(text->BlockSize(), Vector2());
  text->Text("Hi");
  Vector2 small = text->BlockSize();
  // The default values are assumed here: 0.1 × 10 / 10 gives a line height of 0.1.
  EXPECT_NEAR(small.y, 1.0f * 0.1f * 10 / 10, 1e-4f);  // one line: characterSize × fontSize / 10
  text->Text("Hi there");
  EXPECT_GT(text->BlockSize().x, small.x);
  text->Text("Hi\nthere");
  EXPECT_NEAR(text->BlockSize().y, 2 * small.y, 1e-4f);
  text->Text("Hi");
  text->FontSize(20);
  EXPECT_NEAR(text->BlockSize().y, 2 * small.y, 1e-4f);
  // The width need only double to within a tenth of the small width, whereas the height is held
  // tightly.
  EXPECT_NEAR(text->BlockSize().x, 2 * small.x, small.x * 0.1f);
}

TEST(TextMesh, AnchorPlacesTheBlockAroundTheOrigin) {
  RenderTestWorld t;
  GameObject* go = t.world().CreateGameObject("Label");
  go->transform()->SetPosition({5, 0, 0});
  auto* text = go->AddComponent<TextMesh>();
  text->Text("Anchor");
  // Set before the size is read, because the block size scales with it.
  text->characterSize = 1;
  Vector2 size = text->BlockSize();
  text->anchor = TextAnchor::MiddleCenter;
  EXPECT_NEAR(text->WorldBounds().center.x, 5, 1e-4f);
  text->anchor = TextAnchor::UpperLeft;  // the block hangs right and down from the origin
  Bounds b = text->WorldBounds();
  EXPECT_NEAR(b.Min().x, 5, 1e-4f);
  EXPECT_NEAR(b.Max().y, 0, 1e-4f);
  EXPECT_NEAR(b.Size().x, size.x, 1e-4f);
  // Now the block extends left and up, so its right edge and its bottom edge lie on the origin.
  text->anchor = TextAnchor::LowerRight;
  b = text->WorldBounds();
  EXPECT_NEAR(b.Max().x, 5, 1e-4f);
  EXPECT_NEAR(b.Min().y, 0, 1e-4f);
}

TEST(TextMesh, GlyphsAreDrawnIntoItsOwnMaterial) {
  RenderTestWorld t;
  GameObject* go = t.world().CreateGameObject("Label");
  auto* text = go->AddComponent<TextMesh>();
  text->Text("攀登 Climb");
  auto tex = text->GlyphTexture();
  // Without a font there is no texture, and the skip leaves the test before the pointer is used.
  if (!tex) GTEST_SKIP() << "no font on this machine";
  EXPECT_GT(tex->Width(), tex->Height());
  EXPECT_TRUE(text->HasOwnMaterial());
  // The texture is reached through the renderer's own material, so labels with different texts do
  // not overwrite each other's picture.
  EXPECT_EQ(text->EffectiveMaterial()->MainTexture(), tex);
  // Some pixels carry glyphs, others are clear.
  int solid = 0, clear = 0;
  for (int y = 0; y < tex->Height(); ++y)
    for (int x = 0; x < tex->Width(); ++x) (tex->GetPixel(x, y).a > 0.5f ? solid : clear)++;
  EXPECT_GT(solid, 0);
  EXPECT_GT(clear, solid);
  EXPECT_EQ(text->GlyphTexture(), tex);  // unchanged text: no new picture
}

TEST(WaterSurface, BoundsCoverTheWaves) {
  RenderTestWorld t;
  GameObject* go = t.world().CreateGameObject("Ocean");
  go->transform()->SetPosition({0, -2, 0});
  auto* water = go->AddComponent<WaterSurface>();
  auto m = Material::Create(nullptr, "Sea");
  // The water takes its wave shape from these material values, so the bounds have to grow with the
  // height set here.
  m->SetFloat("_WaveHeight", 0.5f);
  m->SetFloat("_WaveLength", 10);
  m->SetFloat("_WaveSpeed", 1);
  water->SetSharedMaterial(m);
  water->size = {40, 20};
  water->cells = 8;
  Bounds b = water->WorldBounds();
  EXPECT_NEAR(b.Size().x, 40, 1e-3f);
  EXPECT_NEAR(b.Size().z, 20, 1e-3f);
  // Steps of a quarter wavelength across the full width, both edges included. The step of 2.5 is
  // exact in floating point, so x = 20 is reached.
  for (float x = -20; x <= 20; x += 2.5f) {
    float h = water->WaveHeightAt({x, 3}, 1.7f);
    EXPECT_LE(std::fabs(h), 0.5f + 1e-4f);
    // The wave height is relative to the surface, which lies at y = -2.
    EXPECT_TRUE(b.Contains({x, -2 + h, 3}));
  }
  // Each of the 8 × 8 cells is split into two triangles, 128 in all.
  EXPECT_EQ(water->DrawMesh()->TriangleCount(), 8 * 8 * 2);
}

}  // namespace
