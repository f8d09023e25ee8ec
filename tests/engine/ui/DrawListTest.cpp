// What the canvases draw (built on the CPU, as the GL pass gets it): group alpha, masks,
// order, batching and the grey material.

#include "UITestSupport.h"

#include "engine/animation/AnimatedProperties.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIDrawList.h"

#include <gtest/gtest.h>

namespace spire::testing {
namespace {

// Each test puts graphics on canvases in a UIWorld, calls UIDrawList::Build and reads the batches
// that come back. Build gives one list per canvas, and a list splits into batches wherever the
// texture or material changes between neighbours in draw order. Tests that change a property call
// Build again, because a list holds the state at the time it was built. Vertices adds up a
// canvas's batches; an unclipped plain image counts as 6, two triangles.
size_t Vertices(const UICanvasDrawList& list) {
  size_t n = 0;
  for (const auto& b : list.batches) n += b.vertices.size();
  return n;
}

TEST(UIDrawList, GroupAlphaFadesAndZeroAlphaSkips) {
  UIWorld ui;
  GameObject* canvas = ui.MakeCanvas();
  auto* image = ui.AddElement<Image>(canvas, "I", {});
  image->color = Color(1, 0, 0, 0.8f);
  auto* group = canvas->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  auto lists = UIDrawList::Build(ui.world());
  ASSERT_EQ(lists.size(), 1u);
  // Stops here if nothing was drawn, since the next check indexes the first batch and its first
  // vertex.
  ASSERT_EQ(Vertices(lists[0]), 6u);
  // The group's alpha multiplies the image's own: 0.8 × 0.5 = 0.4.
  EXPECT_NEAR(lists[0].batches[0].vertices[0].color.a, 0.4f, 1e-6f);
  group->alpha = 0;
  // The canvas still gets its list when everything on it is faded out, so index 0 is valid and
  // only the vertices are gone.
  EXPECT_EQ(Vertices(UIDrawList::Build(ui.world())[0]), 0u);
}

TEST(UIDrawList, CanvasesDrawInSortingOrderAndBatchByTexture) {
  UIWorld ui;
  GameObject* a = ui.MakeCanvas("A");
  GameObject* b = ui.MakeCanvas("B");
  // A is created first but must come last: B keeps the default order, and the higher number is
  // drawn later, on top.
  a->GetComponent<Canvas>()->sortingOrder = 2;
  auto tex = Texture::Create(4, 4, Color::White());
  for (int i = 0; i < 3; ++i) ui.AddElement<Image>(b, "Plain" + std::to_string(i), {});
  auto* sprite = ui.AddElement<Image>(b, "Sprite", {});
  sprite->sprite = Sprite::Create(tex);
  // Looks the same as the first three, but joining their batch would put it under the sprite, so
  // draw order forbids the merge.
  ui.AddElement<Image>(b, "PlainAgain", {});
  auto lists = UIDrawList::Build(ui.world());
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0].canvas->Name(), "B");
  EXPECT_EQ(lists[1].canvas->Name(), "A");
  // Three plain quads share a batch; the sprite breaks it; the last plain one starts another.
  ASSERT_EQ(lists[0].batches.size(), 3u);
  // Three quads of 6 vertices each.
  EXPECT_EQ(lists[0].batches[0].vertices.size(), 18u);
  EXPECT_EQ(lists[0].batches[1].texture, tex);
}

TEST(UIDrawList, SampleScrollItemsAreClippedToTheViewport) {
  UIWorld ui(540, 960);
  GameObject* sample = ui.LoadSample();
  ASSERT_NE(sample, nullptr);
  ui.Step();
  auto lists = UIDrawList::Build(ui.world());
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_GT(Vertices(lists[0]), 500u);

  // Canvas-space bounds of the viewport.
  auto* view = sample->transform()->Find("ScrollView/Viewport")->gameObject()->GetComponent<RectTransform>();
  Rect r = view->GetRect();
  // Vertices are in the canvas's space, so the viewport's corners go from its local space to world
  // space and then into the sample's local space before they are compared.
  Matrix4x4 m = sample->transform()->WorldToLocalMatrix() * view->transform()->LocalToWorldMatrix();
  Vector3 lo = m.MultiplyPoint3x4({r.XMin(), r.YMin(), 0}), hi = m.MultiplyPoint3x4({r.XMax(), r.YMax(), 0});
  // The second row of level panels straddles the bottom of the viewport; the third lies below.
  const Color itemColor{0x5C / 255.0f, 0x6B / 255.0f, 0xC0 / 255.0f, 1};
  int seen = 0, onEdge = 0;
  for (const auto& batch : lists[0].batches)
    for (const auto& v : batch.vertices) {
      // Picks out the level panels by red and blue alone, within 0.01, and skips the vertices of
      // everything else on the canvas.
      if (std::abs(v.color.r - itemColor.r) > 0.01f || std::abs(v.color.b - itemColor.b) > 0.01f) continue;
      ++seen;
      // Adds 1 for a vertex lying on the viewport's bottom edge, which is where clipping puts the
      // new corners of a panel it cuts.
      onEdge += std::abs(v.position.y - lo.y) < 1e-3f;
      EXPECT_GE(v.position.y, lo.y - 1e-3f);
      EXPECT_LE(v.position.y, hi.y + 1e-3f);
    }
  // Without this the bounds checks above would pass even if no panel matched the colour.
  EXPECT_GT(seen, 0);
  EXPECT_GT(onEdge, 0);  // cut at the edge, not dropped whole

  // Nothing of the invisible blockers is drawn.
  for (const auto& batch : lists[0].batches)
    for (const auto& v : batch.vertices) EXPECT_FALSE(v.color.r == 1 && v.color.g == 0 && v.color.b == 0);
}

TEST(UIDrawList, GreyMaterialMarksItsBatch) {
  UIWorld ui;
  GameObject* canvas = ui.MakeCanvas();
  auto* star = ui.AddElement<Image>(canvas, "Star", {});
  // The flag belongs to the batch, so the plain image after the star needs its own, although
  // neither has a sprite.
  star->material = Material::Create(Shader::FromSource("UIGray", ""));
  ui.AddElement<Image>(canvas, "Plain", {});
  auto lists = UIDrawList::Build(ui.world());
  ASSERT_EQ(lists[0].batches.size(), 2u);
  EXPECT_TRUE(lists[0].batches[0].grayscale);
  EXPECT_FALSE(lists[0].batches[1].grayscale);
  EXPECT_EQ(lists[0].batches[0].material, star->material) << "drawn with its own shader";
  EXPECT_EQ(lists[0].batches[1].material, nullptr);
}

TEST(UIDrawList, GraphicsWithAMaterialBatchOnlyWithTheSameMaterial) {
  UIWorld ui;
  GameObject* canvas = ui.MakeCanvas();
  auto flow = Material::Create(Shader::FromSource("Flow", ""));
  for (const char* name : {"A", "B"}) ui.AddElement<Image>(canvas, name, {})->material = flow;
  // Built from the same arguments as flow but a separate object; batches compare the material
  // itself, not its contents, so C stands alone.
  ui.AddElement<Image>(canvas, "C", {})->material = Material::Create(Shader::FromSource("Flow", ""));
  ui.AddElement<Image>(canvas, "Plain", {});
  // Counts as no material at all, so it joins Plain: 2 × 6 = 12 vertices in the third batch.
  ui.AddElement<Image>(canvas, "NoShader", {})->material = std::make_shared<Material>();
  auto lists = UIDrawList::Build(ui.world());
  ASSERT_EQ(lists[0].batches.size(), 3u);
  EXPECT_EQ(lists[0].batches[0].material, flow);
  EXPECT_EQ(lists[0].batches[0].vertices.size(), 12u);  // A and B together
  EXPECT_NE(lists[0].batches[1].material, nullptr);
  EXPECT_NE(lists[0].batches[1].material, flow);
  EXPECT_EQ(lists[0].batches[2].material, nullptr) << "a material without a shader draws as a sprite";
  EXPECT_EQ(lists[0].batches[2].vertices.size(), 12u);
}

TEST(UIDrawList, ClipsAnimateColoursAndGroupAlpha) {
  UIWorld ui;
  GameObject* canvas = ui.MakeCanvas();
  auto* image = ui.AddElement<Image>(canvas, "I", {});
  auto* group = canvas->AddComponent<CanvasGroup>();
  // Properties are looked up by component type and property name, and the result is checked for
  // null before it is used.
  const AnimatedProperty* color = AnimatedProperties::Find("Image", "color");
  const AnimatedProperty* alpha = AnimatedProperties::Find("CanvasGroup", "alpha");
  ASSERT_NE(color, nullptr);
  ASSERT_NE(alpha, nullptr);
  ASSERT_NE(AnimatedProperties::Find("Text", "alpha"), nullptr);
  color->set(*image, {0.2f, 0.4f, 0.6f, 0.8f});
  // A property takes four values whatever its type; a single float such as alpha uses the first,
  // and the rest are ignored.
  alpha->set(*group, {0.5f, 0, 0, 0});
  EXPECT_EQ(image->color, Color(0.2f, 0.4f, 0.6f, 0.8f));
  // The values set through the properties reach the drawing: 0.8 from the colour times 0.5 from
  // the group.
  EXPECT_NEAR(UIDrawList::Build(ui.world())[0].batches[0].vertices[0].color.a, 0.4f, 1e-6f);
}

}  // namespace
}  // namespace spire::testing
