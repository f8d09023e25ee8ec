/*
 * Checks where materials get their values: from JSON files laid over a shader's own settings
 * lines, and from the private copies that renderers make on request. The file tests point the
 * resource root at a temporary tree, write shaders and materials there, and load them by path
 * without an extension. The other tests build shaders and materials in code. Bad input is expected
 * to be logged and to cost no more than the value or file it stands in, so those tests capture the
 * log before they load.
 */
#include "RenderTestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace spire;
using spire::testing::RenderTestWorld;

namespace {

// A throw-away assets tree with shaders, materials and a texture.
class MaterialFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineTypes();
    // The process id and the test name keep runs in parallel from sharing a directory.
    root_ = std::filesystem::temp_directory_path() /
            ("spire-materials-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier run that was cut short may have left files under the same name.
    std::filesystem::remove_all(root_);
    // The old root is read before it is replaced, so that TearDown can put it back for other
    // tests.
    previous_ = Resources::Root();
    Resources::SetRoot(root_.string());
    Write("Shaders/Shiny.glsl",
          "//! queue 2100\n//! default _Glossiness 0.5\n//! default _Rim 0.1 0.2 0.3 1\n//! cull off\nvoid "
          "main() {}\n");
    Write("Shaders/Glass.glsl", "//! queue 3000\n//! blend alpha\n//! zwrite off\n");
  }
  void TearDown() override {
    Resources::SetRoot(previous_);
    // Loaded assets are cached by path, so without this a later test could receive a material from
    // the deleted tree.
    Resources::ClearCache();
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& relative, const std::string& text) {
    auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // test loads it.
    std::ofstream(path, std::ios::binary) << text;
  }

  std::filesystem::path root_;
  std::string previous_;
};

TEST_F(MaterialFiles, LoadsShaderColourAndNamedProperties) {
  Write("Materials/Gold.json", R"({"shader": "Shiny", "color": "#FF800080",
    "floats": {"_Glossiness": 0.9, "_Speed": 2},
    "vectors": {"_Tiling": [2, 3]}, "colors": {"_Rim": "#00FF00"}})");
  auto m = Resources::Load<Material>("Materials/Gold");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetShader()->Name(), "Shiny");
  Color c = m->GetColor();
  EXPECT_FLOAT_EQ(c.r, 1);
  // The colour string holds red, green, blue and alpha in that order: hex 80 is 128, which gives
  // 128 / 255, or about 0.502.
  EXPECT_NEAR(c.g, 128 / 255.0f, 1e-6);
  EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.9f);  // the file beats the shader's default
  EXPECT_FLOAT_EQ(m->GetFloat("_Speed"), 2);
  Vector4 tiling = m->GetVector("_Tiling");
  EXPECT_FLOAT_EQ(tiling.x, 2);
  EXPECT_FLOAT_EQ(tiling.y, 3);
  // The file gives two numbers for this vector, and the missing w is filled with 1, not 0.
  EXPECT_FLOAT_EQ(tiling.w, 1);
  EXPECT_EQ(m->GetColor("_Rim"), Color(0, 1, 0, 1));
  // The file names neither queue nor cull mode, so both come from the shader's settings lines.
  EXPECT_EQ(m->RenderQueue(), 2100);
  EXPECT_EQ(m->State().cull, CullMode::Off);
  // The same path gives the same shared material.
  EXPECT_EQ(Resources::Load<Material>("Materials/Gold"), m);
}

TEST_F(MaterialFiles, ShaderDefaultsFillWhatTheFileLeavesOut) {
  Write("Materials/Plain.json", R"({"shader": "Shiny"})");
  auto m = Resources::Load<Material>("Materials/Plain");
  ASSERT_NE(m, nullptr);
  EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.5f);
  EXPECT_EQ(m->GetColor("_Rim"), Color(0.1f, 0.2f, 0.3f, 1));
  EXPECT_EQ(m->GetColor(), Color::White());
  EXPECT_FLOAT_EQ(m->GetFloat("_Missing"), 0);
  // A missing float reads as 0, so HasProperty is the way to tell it from one that is set to 0.
  EXPECT_FALSE(m->HasProperty("_Missing"));
  EXPECT_EQ(m->GetTexture("_MainTex"), nullptr);
}

TEST_F(MaterialFiles, FileOverridesTheShaderRenderState) {
  // The file contradicts each setting of the Glass shader: queue 3000, alpha blending and depth
  // writes off.
  Write("Materials/Frosted.json",
        R"({"shader": "Glass", "queue": 3100, "blend": "additive", "zwrite": true, "cull": "front"})");
  auto m = Resources::Load<Material>("Materials/Frosted");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->State().queue, 3100);
  EXPECT_EQ(m->State().blend, BlendMode::Additive);
  EXPECT_TRUE(m->State().zWrite);
  EXPECT_EQ(m->State().cull, CullMode::Front);
  // Writing depth does not make the material opaque.
  EXPECT_TRUE(m->State().Transparent());
}

TEST_F(MaterialFiles, BrokenFilesAreLoggedAndLoseNothingElse) {
  Write("Materials/Broken.json", "{\"shader\": ");
  // This is valid JSON with bad entries, so the material still loads: the bad ones are logged and
  // skipped, while _B keeps its value.
  Write("Materials/Odd.json",
        R"({"shader": "NoSuchShader", "color": "red", "floats": {"_A": "x", "_B": 1}, "extra": 3})");
  LogCapture log;
  EXPECT_EQ(Resources::Load<Material>("Materials/Broken"), nullptr);
  EXPECT_TRUE(log.Contains("Broken: not valid JSON"));
  auto odd = Resources::Load<Material>("Materials/Odd");
  ASSERT_NE(odd, nullptr);  // drawn with the fallback shader, keeping what could be read
  EXPECT_EQ(odd->GetShader(), nullptr);
  EXPECT_FLOAT_EQ(odd->GetFloat("_B"), 1);
  // The rejected colour leaves the default white in place.
  EXPECT_EQ(odd->GetColor(), Color::White());
  EXPECT_TRUE(log.Contains("no shader \"NoSuchShader\""));
  EXPECT_TRUE(log.Contains("ignoring a bad color"));
  EXPECT_TRUE(log.Contains("ignoring a bad float _A"));
  EXPECT_TRUE(log.Contains("unknown or malformed key \"extra\""));
  EXPECT_EQ(Resources::Load<Material>("Materials/Nowhere"), nullptr);
}

TEST_F(MaterialFiles, MissingTexturesAreLoggedOnceAndReadAsNone) {
  Write("Materials/Textured.json", R"({"shader": "Shiny", "texture": "Textures/Nowhere"})");
  LogCapture log;
  auto m = Resources::Load<Material>("Materials/Textured");
  // A missing texture does not make the load of its material fail.
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->MainTexture(), nullptr);
  EXPECT_TRUE(log.Contains("Textures/Nowhere"));
}

TEST(Shader, SettingsLinesAreReadAndBadOnesLogged) {
  LogCapture log;
  auto s = Shader::FromSource(
      "Test", "//! queue 2500\n//! blend sideways\n//! default _X 3\n//! wobble 1\nvoid main(){}\n");
  EXPECT_EQ(s->State().queue, 2500);
  // The unreadable blend line leaves blending off, so the queue of 2500 alone makes the shader
  // count as transparent.
  EXPECT_TRUE(s->State().Transparent());
  EXPECT_EQ(s->State().blend, BlendMode::Off);
  // The size is the number of values on the default line, here one.
  EXPECT_EQ(s->DefaultSizes().at("_X"), 1);
  EXPECT_FLOAT_EQ(s->Defaults().at("_X").x, 3);
  // The two bad lines are the unknown blend mode and the unknown key wobble.
  EXPECT_EQ(log.Count("cannot read the setting"), 2);
  EXPECT_NE(s->Source().find("void main"), std::string::npos);
}

TEST(MaterialInstance, ChangingAnInstanceLeavesTheSharedMaterialAlone) {
  RenderTestWorld t;
  auto shared = Material::Create(Shader::FromSource("Flat", ""), "Stone");
  shared->SetColor(Color::Blue());
  shared->SetFloat("_Radius", 1);
  auto* a = t.AddBox({}, shared);
  auto* b = t.AddBox({}, shared);

  // The first call copies the shared material for this renderer, and later calls return that same
  // copy.
  auto own = a->GetMaterial();
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->name, "Stone (Instance)");
  EXPECT_EQ(a->GetMaterial(), own);  // made once
  own->SetColor(Color::Red());
  own->SetFloat("_Radius", 0.25f);
  own->SetTexture("_MainTex", Texture::Create(2, 2, Color::White()));

  EXPECT_EQ(shared->GetColor(), Color::Blue());
  EXPECT_FLOAT_EQ(shared->GetFloat("_Radius"), 1);
  EXPECT_EQ(shared->MainTexture(), nullptr);
  EXPECT_EQ(b->SharedMaterial(), shared);
  // Once the copy exists, SharedMaterial returns it too, while the other renderer keeps the
  // original.
  EXPECT_EQ(a->SharedMaterial(), own);
  EXPECT_TRUE(a->HasOwnMaterial());

  // Giving the renderer a shared material again drops its copy.
  a->SetSharedMaterial(shared);
  EXPECT_FALSE(a->HasOwnMaterial());
  EXPECT_EQ(a->EffectiveMaterial(), shared);
}

TEST(MaterialInstance, RendererWithoutMaterialCopiesTheDefault) {
  RenderTestWorld t;
  auto* r = t.AddBox({});
  // The default has to be fetched before GetMaterial is called, because afterwards
  // EffectiveMaterial returns the renderer's own copy.
  auto def = r->EffectiveMaterial();
  ASSERT_NE(def, nullptr);
  Color before = def->GetColor();
  r->GetMaterial()->SetColor(Color::Green());
  EXPECT_EQ(def->GetColor(), before);
  EXPECT_EQ(r->EffectiveMaterial()->GetColor(), Color::Green());
}

TEST(MaterialInstance, TemplateCopiesShareTheTemplatesMaterial) {
  RenderTestWorld t;
  auto shared = Material::Create(nullptr, "Facade");
  GameObject* original = CreatePrimitiveObject(PrimitiveType::Box, "Piece", nullptr, shared);
  GameObject* copy = Instantiate(original);
  auto* r = copy->GetComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  // Instantiate keeps the pointer to the same material object instead of cloning the material.
  EXPECT_EQ(r->SharedMaterial(), shared);
  EXPECT_EQ(r->MeshName(), "Box");
}

}  // namespace
