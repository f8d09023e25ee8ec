// The flowing-light component: the sprite's place in its texture and the material it drives.

#include "ScenarioHarness.h"

#include "engine/render/Shader.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "run/FlowShaderMaterial.h"

#include <gtest/gtest.h>

using namespace spire;
using spire::testing::ScenarioHarness;

namespace {

// One row of the rate table: a pixel rectangle goes in, and the fractions of the texture expected
// back come out. `what` only labels the row and becomes part of the test's name.
struct RateCase {
  const char* what;
  Rect rect;  // pixels of a 512 × 256 texture, from its top-left corner
  float width, height, x, y;
};

class FlowLight : public ::testing::TestWithParam<RateCase> {
 protected:
  // Creation is deferred so that the sprite is already on the image when ActivateTree starts the
  // components. The rate tests read the results without stepping a frame, so the rates must be
  // ready when this returns.
  FlowShaderMaterial* Make(std::shared_ptr<Sprite> sprite) {
    GameObject* go = h.world().CreateGameObjectDeferred("Shine");
    go->AddComponent<RectTransform>();
    go->AddComponent<Image>()->sprite = std::move(sprite);
    auto* flow = go->AddComponent<FlowShaderMaterial>();
    h.world().ActivateTree(go);
    return flow;
  }
  ScenarioHarness h;
};

}  // namespace

TEST_P(FlowLight, RatesPlaceTheSpriteInItsTexture) {
  const RateCase& c = GetParam();
  // Sizes and x are divided by the texture's size, while y is flipped to count from the bottom.
  // For the bottom-right corner, x is 384 / 512 = 0.75 and y is (256 - 192 - 64) / 256 = 0.
  FlowShaderMaterial* flow = Make(Sprite::Create(Texture::Create(512, 256), c.rect));
  EXPECT_FLOAT_EQ(flow->widthRate, c.width);
  EXPECT_FLOAT_EQ(flow->heightRate, c.height);
  EXPECT_FLOAT_EQ(flow->xOffsetRate, c.x);
  EXPECT_FLOAT_EQ(flow->yOffsetRate, c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, FlowLight,
    ::testing::Values(RateCase{"right half", {256, 0, 256, 256}, 0.5f, 1, 0.5f, 0},
                      RateCase{"whole texture", {0, 0, 512, 256}, 1, 1, 0, 0},
                      // Measured from the texture's bottom: the top-left quarter starts half way up.
                      RateCase{"top-left quarter", {0, 0, 256, 128}, 0.5f, 0.5f, 0, 0.5f},
                      RateCase{"bottom-right corner", {384, 192, 128, 64}, 0.25f, 0.25f, 0.75f, 0}),
    [](const auto& info) {
      std::string name = info.param.what;
      // GoogleTest accepts only letters, digits and underscores in these names, so "top-left
      // quarter" becomes "top_left_quarter". Two labels must not become equal this way, as names
      // have to be unique.
      for (char& ch : name)
        if (ch == ' ' || ch == '-') ch = '_';
      return name;
    });

// TEST_F runs once without a parameter, so GetParam() must not be called here.
TEST_F(FlowLight, ImageGetsItsOwnFlowMaterialWithEveryProperty) {
  auto band = Texture::Create(4, 4, Color::White());
  FlowShaderMaterial* flow = Make(Sprite::Create(Texture::Create(512, 256), {256, 0, 256, 256}));
  // These are set after activation, so the step below has to carry them to the material.
  flow->flowTex = band;
  flow->tintCol = Color(1, 0.8f, 0.2f, 1);
  flow->speed = 3;
  flow->tiling = {2, 1};
  h.Step();
  auto* image = flow->gameObject()->GetComponent<Image>();
  ASSERT_TRUE(image->material);
  EXPECT_EQ(image->material->GetShader(), Shader::Find("Flowlight"));
  // This reference is kept across the second step, so the component must update this same material
  // rather than replace it.
  const Material& m = *image->material;
  EXPECT_EQ(m.GetTexture("_FlowTex"), band);
  EXPECT_EQ(m.GetColor("_FlowlightColor"), Color(1, 0.8f, 0.2f, 1));
  EXPECT_FLOAT_EQ(m.GetFloat("_MoveSpeed"), 3);
  EXPECT_EQ(m.GetVector("_Tiling"), Vector4(2, 1, 0, 0));
  // The test never sets this scale, `_ClipSoftX` or `_Width`, so those checks pin the component's
  // defaults.
  EXPECT_FLOAT_EQ(m.GetFloat("_AmScale"), 0.05f);
  EXPECT_FLOAT_EQ(m.GetFloat("_WidthRate"), 0.5f);
  EXPECT_FLOAT_EQ(m.GetFloat("_XOffset"), 0.5f);
  EXPECT_FLOAT_EQ(m.GetFloat("_ClipSoftX"), 10);
  EXPECT_FLOAT_EQ(m.GetFloat("_Width"), 1);
  flow->speed = 5;  // changes reach the material every frame
  h.Step();
  EXPECT_FLOAT_EQ(m.GetFloat("_MoveSpeed"), 5);
}

TEST_F(FlowLight, OtherGraphicsKeepTheirMaterialAndTheDefaultRates) {
  GameObject* go = h.world().CreateGameObjectDeferred("Label");
  go->AddComponent<RectTransform>();
  auto* text = go->AddComponent<Text>();
  auto* flow = go->AddComponent<FlowShaderMaterial>();
  h.world().ActivateTree(go);
  h.Step();
  EXPECT_EQ(text->material, nullptr);
  // Width 1 and offset 0 stand for the whole texture.
  EXPECT_FLOAT_EQ(flow->widthRate, 1);
  EXPECT_FLOAT_EQ(flow->yOffsetRate, 0);

  FlowShaderMaterial* bare = Make(nullptr);  // an image without a sprite: material, default rates
  // No frame has run since Make, so the material must be assigned during activation, even without
  // a sprite.
  EXPECT_TRUE(bare->gameObject()->GetComponent<Image>()->material);
  EXPECT_FLOAT_EQ(bare->heightRate, 1);
}
