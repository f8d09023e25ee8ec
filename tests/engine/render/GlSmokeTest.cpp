// Draws with a real GL context (Mesa's software renderer under xvfb-run in CI, or SDL's
// offscreen driver). Every test skips itself when no context can be made.

#include "RenderTestWorld.h"

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/GlOffscreen.h"
#include "engine/render/GlPrograms.h"
#include "engine/render/GlTextures.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/Skybox.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace spire;
using spire::testing::RenderTestWorld;

namespace {

constexpr int kWidth = 160, kHeight = 120;

struct Rgb {
  int r, g, b;
};

// Shares one offscreen context between the tests of the suite, while each test gets its own pixel
// buffer. A test builds a world, calls Draw, and then samples the frame with At or AtWorld; these
// index into pixels_, which is empty until the first Draw.
class GlSmoke : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterEngineTypes();
    // release() hands ownership to the static pointer, which TearDownTestSuite deletes. On failure
    // the pointer is null and error_ holds the text for the skip message.
    gl_ = GlOffscreen::Create(kWidth, kHeight, GlProfile::Core33, 0, &error_).release();
  }
  static void TearDownTestSuite() {
    delete gl_;
    gl_ = nullptr;
  }
  void SetUp() override {
    // The skip macro returns from SetUp, so Bind is not reached with a null pointer, and the test
    // body does not run.
    if (!gl_) GTEST_SKIP() << "no GL context: " << error_;
    gl_->Bind();
  }

  // Renders one frame of `t` and reads it back.
  void Draw(RenderTestWorld& t) {
    gl_->Bind();
    t.Frame();
    pixels_ = gl_->ReadPixels();
  }
  // (x, y) with the origin at the bottom left, as screen positions are.
  Rgb At(float x, float y) const {
    int px = std::clamp(static_cast<int>(x), 0, kWidth - 1);
    // Rows are stored top first, so y is flipped after clamping: y = 2 reads row 120 - 1 - 2 =
    // 117. Positions off the screen read the nearest edge pixel.
    int py = kHeight - 1 - std::clamp(static_cast<int>(y), 0, kHeight - 1);
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(py) * kWidth + px) * 4];
    return {p[0], p[1], p[2]};
  }
  // The camera must still have the pose it had in the last Draw. Depth is dropped, so a covered
  // point gives the colour of whatever lies in front of it.
  Rgb AtWorld(const Camera& cam, Vector3 world) const {
    Vector3 s = cam.WorldToScreenPoint(world);
    return At(s.x, s.y);
  }
  int DistinctColours() const {
    // Red, green and blue are packed into one 24-bit key; alpha is left out, so pixels differing
    // only in alpha count as one colour.
    std::set<std::uint32_t> seen;
    for (std::size_t i = 0; i < pixels_.size(); i += 4)
      seen.insert(pixels_[i] | pixels_[i + 1] << 8 | pixels_[i + 2] << 16);
    return static_cast<int>(seen.size());
  }

  // Without lighting the set colour reaches the pixel as it is, so tests can compare it with fixed
  // values.
  static std::shared_ptr<Material> Unlit(Color c) {
    auto m = Material::Create(Shader::Find("Unlit"), "Flat");
    m->SetColor(c);
    return m;
  }
  static Camera* SolidCamera(RenderTestWorld& t, Vector3 pos = {}, Vector3 euler = {}) {
    Camera* cam = t.AddCamera(pos, euler);
    cam->clearFlags = CameraClearFlags::SolidColor;
    // The blue of 0.5 is 127.5 of 255, which the tests expect as 128 within the tolerance of
    // ExpectColour.
    cam->backgroundColor = Color(0, 0, 0.5f, 1);
    return cam;
  }

  static GlOffscreen* gl_;
  static std::string error_;
  std::vector<std::uint8_t> pixels_;
};
GlOffscreen* GlSmoke::gl_ = nullptr;
std::string GlSmoke::error_;

void ExpectColour(Rgb actual, Rgb expected, int tolerance = 3) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
}

TEST_F(GlSmoke, KnownObjectColourAppearsAtItsProjectedPixel) {
  RenderTestWorld t(kWidth, kHeight, true);
  Camera* cam = SolidCamera(t);
  t.AddBox({1.2f, 0.4f, 6}, Unlit(Color::Red()));
  t.AddBox({-1.5f, -0.6f, 8}, Unlit(Color::Green()));
  Draw(t);
  ASSERT_TRUE(t.render().GpuReady());
  // Background, red box and green box make three colours, so losing one of them fails here.
  EXPECT_GT(DistinctColours(), 2);  // not blank
  ExpectColour(AtWorld(*cam, {1.2f, 0.4f, 6}), {255, 0, 0});
  ExpectColour(AtWorld(*cam, {-1.5f, -0.6f, 8}), {0, 255, 0});
  ExpectColour(At(2, 2), {0, 0, 128});  // background in a corner
  ExpectColour(At(kWidth - 3, kHeight - 3), {0, 0, 128});
}

TEST_F(GlSmoke, ParticlesKeepTheirColourInFrontOfABrightBackground) {
  RenderTestWorld t(kWidth, kHeight, true);
  Camera* cam = SolidCamera(t);
  cam->backgroundColor = Color(0.92f, 0.9f, 0.85f, 1);  // a pale sky
  // Creation is deferred so that the burst has all its settings before ActivateTree brings the
  // object to life.
  GameObject* go = t.world().CreateGameObjectDeferred("Spark");
  go->transform()->SetPosition({0, 0, 6});
  auto* burst = go->AddComponent<ParticleBurst>();
  // One particle with no speed and no gravity stays at the object's position, where the pixel is
  // sampled. Equal start and end values keep its size and colour independent of its age.
  burst->count = 1;
  burst->startSpeed = 0;
  burst->gravity = 0;
  burst->lifetime = 10;
  burst->startSize = burst->endSize = 2;
  burst->startColor = burst->endColor = Color(1, 0.75f, 0.1f, 1);  // gold
  burst->SetSharedMaterial(Material::Create(Shader::Find("Particle"), "Spark"));
  t.world().ActivateTree(go);
  Draw(t);
  Rgb gold = AtWorld(*cam, {0, 0, 6});
  EXPECT_GT(gold.r, 230);
  // Gold has a blue of about 26 and the background one of 217. Adding the two would give about
  // 243, far above this limit, so the particle has to cover the background instead of brightening
  // it.
  EXPECT_LT(gold.b, 130) << "washed out towards white";
  EXPECT_GT(gold.r - gold.b, 110);
  ExpectColour(At(2, 2), {235, 230, 217});
}

TEST_F(GlSmoke, NearerObjectsHideFartherOnesAndBackFacesAreCulled) {
  RenderTestWorld t(kWidth, kHeight, true);
  Camera* cam = SolidCamera(t);
  t.AddBox({0, 0, 10}, Unlit(Color::Green()));
  // Scaled to 0.3, the near box reaches 0.15 from the axis with its front at z 4.85, which leaves
  // the far box visible around it.
  t.AddBox({0, 0, 5}, Unlit(Color::Red()))->transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
  // Quads face -z: the left one faces the camera, the right one is turned away.
  GameObject* facing = CreatePrimitiveObject(PrimitiveType::Quad, "Facing", nullptr, Unlit(Color::White()));
  facing->transform()->SetPosition({-2.5f, 0, 6});
  GameObject* away = CreatePrimitiveObject(PrimitiveType::Quad, "Away", nullptr, Unlit(Color::White()));
  away->transform()->SetPosition({2.5f, 0, 6});
  away->transform()->SetEulerAngles({0, 180, 0});
  Draw(t);
  ExpectColour(AtWorld(*cam, {0, 0, 5}), {255, 0, 0});
  // The point lies on the far box's front face. It projects at 0.4 / 9.5 = 0.042 from the centre,
  // outside the near box's edge at 0.15 / 4.85 = 0.031.
  ExpectColour(AtWorld(*cam, {0.4f, 0.4f, 9.5f}), {0, 255, 0});  // the far box around the near one
  ExpectColour(AtWorld(*cam, {-2.5f, 0, 6}), {255, 255, 255});
  // The turned quad leaves the background colour, which shows that its back face was not drawn.
  ExpectColour(AtWorld(*cam, {2.5f, 0, 6}), {0, 0, 128});
}

TEST_F(GlSmoke, LitSurfacesFacingTheLightAreBrighter) {
  RenderTestWorld t(kWidth, kHeight, true);
  Camera* cam = SolidCamera(t);
  RenderSettings::Current().ambientLight = Color(0.2f, 0.2f, 0.2f, 1);
  auto lit = Material::Create(Shader::Find("Lit"), "Grey");
  // No gloss keeps a highlight from adding to the brightness that is compared below.
  lit->SetFloat("_Glossiness", 0);
  t.AddBox({0, 0, 6}, lit);
  GameObject* sun = t.world().CreateGameObject("Sun");
  sun->transform()->SetEulerAngles({0, 0, 0});  // shines along +z, onto the box's front
  auto* light = sun->AddComponent<Light>();
  Draw(t);
  Rgb litFront = AtWorld(*cam, {0, 0, 6});
  // The light stays in the scene with zero intensity, so the second frame differs from the first
  // in nothing but its contribution.
  light->intensity = 0;
  Draw(t);
  Rgb ambientOnly = AtWorld(*cam, {0, 0, 6});
  EXPECT_GT(litFront.r, ambientOnly.r + 100);
  // The expected value is 40.8, so readings from 35 to 46 pass.
  EXPECT_NEAR(ambientOnly.r, 0.2 * 255 * 0.8, 6);  // the front faces sideways: no sky share
}

TEST_F(GlSmoke, ManyIdenticalBoxesDrawWithOneInstancedCall) {
  RenderTestWorld t(kWidth, kHeight, true);
  Camera* cam = SolidCamera(t, {0, 0, -30});
  // All boxes use this one material object as well as the same mesh, which is what lets them share
  // a single call.
  auto mat = Unlit(Color::Yellow());
  // The boxes form 30 columns and 20 rows: i = 0 lands at (-15, -10) and i = 599 at (14, 9). Those
  // two corners are sampled below, so both the first and the last instance must be placed
  // correctly.
  for (int i = 0; i < 600; ++i)
    t.AddBox({static_cast<float>(i % 30) - 15, static_cast<float>(i / 30) - 10, 0}, mat);
  Draw(t);
  EXPECT_EQ(t.render().LastStats().drawCalls, 1);
  EXPECT_EQ(t.render().LastStats().instances, 600);
  ExpectColour(AtWorld(*cam, {-15, -10, 0}), {255, 235, 4});
  ExpectColour(AtWorld(*cam, {14, 9, 0}), {255, 235, 4});
}

TEST_F(GlSmoke, SkyGradientFillsTheBackground) {
  RenderTestWorld t(kWidth, kHeight, true);
  Camera* cam = t.AddCamera({}, {});
  auto sky = Material::Create(Shader::Find("Sky"), "Sky");
  sky->SetColor(Color(0.2f, 0.4f, 0.9f, 1));
  cam->gameObject()->AddComponent<Skybox>()->material = sky;
  Draw(t);
  // The world holds no objects to draw, so the sky itself is the one call counted.
  EXPECT_EQ(t.render().LastStats().drawCalls, 1);
  // The camera is level, which puts the horizon at half height. The second sample sits two pixels
  // above it, still inside the sky.
  Rgb top = At(kWidth / 2, kHeight - 2), middle = At(kWidth / 2, kHeight / 2 + 2);
  EXPECT_GT(top.b, 150);
  EXPECT_GT(middle.r, top.r + 20);  // paler towards the horizon
  EXPECT_GT(DistinctColours(), 10);
}

TEST_F(GlSmoke, OverlaysDrawLastWithBlendingOnAndDepthTestOff) {
  RenderTestWorld t(kWidth, kHeight, true);
  SolidCamera(t);
  t.AddBox({0, 0, 6}, Unlit(Color::Red()));
  int calls = 0;
  // Both start as the opposite of what is expected, so a callback that never runs cannot pass the
  // checks.
  bool blend = false, depth = true;
  OverlayTarget seen;
  int id = RenderHooks::AddOverlay(0, [&](const OverlayTarget& target) {
    ++calls;
    seen = target;
    blend = glIsEnabled(GL_BLEND);
    depth = glIsEnabled(GL_DEPTH_TEST);
    // glClear respects the scissor box, so just the 10 by 10 corner turns white. Without the
    // scissor test the clear would wipe the whole scene.
    glEnable(GL_SCISSOR_TEST);  // paint the bottom-left corner white over the scene
    glScissor(0, 0, 10, 10);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  });
  Draw(t);
  // The callback refers to local variables of this test, so it must be removed before they go out
  // of scope. Removing it here also keeps it out of the second frame.
  RenderHooks::RemoveOverlay(id);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen.width, kWidth);
  EXPECT_EQ(seen.height, kHeight);
  EXPECT_TRUE(blend);
  EXPECT_FALSE(depth);
  ExpectColour(At(3, 3), {255, 255, 255});
  ExpectColour(At(kWidth / 2, kHeight / 2), {255, 0, 0});
  // The scene after an overlay changed GL state still draws the same.
  Draw(t);
  ExpectColour(At(kWidth / 2, kHeight / 2), {255, 0, 0});
}

TEST_F(GlSmoke, TexturesUploadOnFirstUseAndAgainAfterAChange) {
  auto tex = Texture::Create(2, 2, Color::Green());
  // A handle of 0 means that the texture has not been uploaded yet.
  EXPECT_EQ(tex->glHandle, 0u);
  GlTextures::Bind(*tex);
  unsigned name = tex->glHandle;
  EXPECT_NE(name, 0u);
  EXPECT_FALSE(tex->gpuDirty);
  tex->SetPixel(0, 0, Color::Red());
  EXPECT_TRUE(tex->gpuDirty);
  // A changed texture is uploaded again under the same GL name, so the handle stays valid across
  // changes.
  EXPECT_EQ(GlTextures::Upload(*tex), name);
  EXPECT_FALSE(tex->gpuDirty);

  RenderTestWorld t(kWidth, kHeight, true);
  Camera* cam = SolidCamera(t);
  // White leaves the texture's own colour unchanged, so the pixel shows the texel directly.
  auto m = Unlit(Color::White());
  m->SetMainTexture(Texture::Create(4, 4, Color::Green()));
  t.AddBox({0, 0, 4}, m);
  Draw(t);
  ExpectColour(AtWorld(*cam, {0, 0, 4}), {0, 255, 0});
}

TEST_F(GlSmoke, EveryShaderCompilesForTheDesktop) {
  std::filesystem::path dir = std::filesystem::path(Resources::Root()) / "Shaders";
  int compiled = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::string name = entry.path().stem().string();
    // Common and files with another extension are not compiled as programs of their own.
    if (name == "Common" || entry.path().extension() != ".glsl") continue;
    auto shader = Shader::Find(name);
    ASSERT_NE(shader, nullptr) << name;
    std::string error;
    unsigned id = GlPrograms::Compile(name, shader->Source(), GlslDialect::Desktop330, &error);
    EXPECT_NE(id, 0u) << error;
    // Compile returns 0 on failure; a real program belongs to the caller and is deleted here.
    if (id) glDeleteProgram(id);
    ++compiled;
  }
  // An empty directory would pass the loop without a single check, so a minimum count is needed.
  EXPECT_GE(compiled, 6);
}

TEST_F(GlSmoke, DemoSceneDrawsItsObjectsInFewCalls) {
  RenderTestWorld t(kWidth, kHeight, true);
  ASSERT_TRUE(t.world().Scenes().LoadSceneNow("Demo"));
  Draw(t);
  const RenderStats& s = t.render().LastStats();
  EXPECT_GE(s.renderers, 3000);
  EXPECT_LT(s.drawCalls, 100);
  // Over 1000 visible renderers in fewer than 100 calls means that a call covers more than ten of
  // them on average.
  EXPECT_GT(s.visibleRenderers, 1000);
  EXPECT_GT(DistinctColours(), 50);
  Camera* cam = Camera::Main();
  ASSERT_NE(cam, nullptr);
  Rgb sphere = AtWorld(*cam, t.world().Scenes().ActiveSceneName() == "Demo"
                                 ? GameObject::Find("Sphere")->transform()->Position()
                                 : Vector3());
  EXPECT_GT(sphere.g, sphere.r + 40);  // the green sphere in front of the tower
}

// Shaders must also build as GLSL ES 3.00 for phones; a GLES context checks that here.
TEST(GlEsShaders, EveryShaderCompilesForGles3) {
  // This test does not use the GlSmoke fixture, so it has to register the engine types itself.
  RegisterEngineTypes();
  std::string error;
  // The context is owned by this test and freed when it ends, unlike the one shared by the desktop
  // suite.
  auto gl = GlOffscreen::Create(16, 16, GlProfile::Es30, 0, &error);
  if (!gl) GTEST_SKIP() << "no GLES 3.0 context: " << error;
  ASSERT_TRUE(gl->IsEs());
  std::filesystem::path dir = std::filesystem::path(Resources::Root()) / "Shaders";
  int compiled = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::string name = entry.path().stem().string();
    if (name == "Common" || entry.path().extension() != ".glsl") continue;
    auto shader = Shader::Find(name);
    ASSERT_NE(shader, nullptr) << name;
    std::string err;
    unsigned id = GlPrograms::Compile(name, shader->Source(), GlslDialect::Es300, &err);
    EXPECT_NE(id, 0u) << err;
    if (id) glDeleteProgram(id);
    ++compiled;
  }
  EXPECT_GE(compiled, 6);
}

}  // namespace

TEST_F(GlSmoke, TheSunCastsShadowsUnlessTheQualityTurnsThemOff) {
  RenderTestWorld t(kWidth, kHeight, true);
  // From (0, 8, -8), a pitch of 45 degrees points the camera straight at the world origin.
  Camera* cam = SolidCamera(t, {0, 8, -8}, {45, 0, 0});
  RenderSettings::Current().ambientLight = Color(0.2f, 0.2f, 0.2f, 1);
  auto grey = Material::Create(Shader::Find("Lit"), "Grey");
  grey->SetFloat("_Glossiness", 0);
  MeshRenderer* ground = t.AddBox({0, -0.5f, 0}, grey, "Ground");
  // The box is one unit high and centred at y -0.5, so the ground's top lies exactly at y 0, where
  // the pixels are sampled.
  ground->transform()->SetLocalScale({20, 1, 20});
  t.AddBox({0, 2, 0}, grey, "Caster");
  GameObject* sun = t.world().CreateGameObject("Sun");
  sun->transform()->SetEulerAngles({90, 0, 0});  // straight down
  sun->AddComponent<Light>();
  t.render().SetShadowQuality(1);
  Draw(t);
  // This point is shaded by the caster but not hidden by it: the line of sight passes the caster's
  // front at z -0.5 at a height of 0.5, below its underside at 1.5.
  const Rgb under = AtWorld(*cam, {0, 0, 0});
  // The caster reaches 0.5 to each side and the light falls straight down, so x = 3 is well
  // outside the shadow.
  const Rgb open = AtWorld(*cam, {3, 0, 0});
  EXPECT_LT(under.r + 60, open.r) << "the box's shadow darkens the ground below it";
  EXPECT_GT(t.render().LastStats().shadowCasters, 0);
  const int withShadows = t.render().LastStats().drawCalls;

  t.render().SetShadowQuality(0);
  Draw(t);
  // With shadows off, both points are the same flat ground under the same light, so they must
  // match.
  EXPECT_NEAR(AtWorld(*cam, {0, 0, 0}).r, AtWorld(*cam, {3, 0, 0}).r, 3);
  EXPECT_EQ(t.render().LastStats().shadowCasters, 0);
  EXPECT_EQ(t.render().LastStats().drawCalls, withShadows - 1) << "the caster batch is the only extra call";
}
