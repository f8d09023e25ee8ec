// Controls and layout helpers: slider values and fills, filled images, scroll positions and
// content size, grid placement.

#include "UITestSupport.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace spire::testing {
namespace {

// A 400 × 40 slider, so a fill's width in pixels is 400 times the normalised value. The members
// build the tree from the top down, and the constructor then adds the components and connects
// them.
struct SliderRig {
  UIWorld ui;
  GameObject* canvas = ui.MakeCanvas();
  GameObject* root =
      ui.AddElement(canvas, "Slider", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40}});
  GameObject* area = ui.AddElement(root, "FillArea", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  // Both anchors start at the left edge and the size is zero, so the fill has no width of its own.
  // Its right anchor alone decides how much of the area it covers.
  GameObject* fill = ui.AddElement(area, "Fill", {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  Slider* slider = nullptr;
  SliderRig() {
    fill->AddComponent<Image>();
    // The root's graphic gives the pointer something to hit in the tests that press the slider.
    root->AddComponent<Image>();
    // Keeps the slider inactive until its fill is assigned, so that it becomes active with
    // fillRect already set.
    root->SetActive(false);
    slider = root->AddComponent<Slider>();
    slider->fillRect = fill->GetComponent<RectTransform>();
    root->SetActive(true);
  }
};

TEST(Slider, ValueIsClampedAndShownByTheFill) {
  SliderRig r;
  std::vector<float> heard;
  r.slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  // The value to set, what is read back, and the right anchor of the fill. The default range is 0
  // to 1, so 1.7 ends at 1 and −3 at 0.
  const struct {
    float set, value, fillMax;
  } cases[] = {{0.25f, 0.25f, 0.25f}, {1.7f, 1, 1}, {-3, 0, 0}, {0.5f, 0.5f, 0.5f}};
  for (const auto& c : cases) {
    r.slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(r.slider->Value(), c.value);
    auto* fill = r.fill->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, c.fillMax);
    // No layout is asked for between setting the value and reading the rectangle, so the fill has
    // to follow at once.
    EXPECT_NEAR(UIWorld::ScreenRect(r.fill).width, 400 * c.fillMax, 1e-3f);
  }
  // Listeners hear the clamped value, not the one asked for, once for each change and in order.
  EXPECT_EQ(heard, (std::vector<float>{0.25f, 1, 0, 0.5f}));
  r.slider->SetValue(0.5f);  // unchanged: no event
  EXPECT_EQ(heard.size(), 4u);

  r.slider->minValue = 0;
  r.slider->maxValue = 10;
  // The range and the rounding are plain fields, and the next SetValue has to respect them: 3.6
  // becomes 4, which is 4 / 10 = 0.4 of the range.
  r.slider->wholeNumbers = true;
  r.slider->SetValue(3.6f);
  EXPECT_FLOAT_EQ(r.slider->Value(), 4);
  EXPECT_FLOAT_EQ(r.slider->NormalizedValue(), 0.4f);
}

TEST(Slider, FilledImageFillGetsTheFillAmount) {
  SliderRig r;
  auto* image = r.fill->GetComponent<Image>();
  // The image becomes Filled after the slider is already active, so the slider cannot go by the
  // type it had then.
  image->type = ImageType::Filled;
  image->fillMethod = FillMethod::Horizontal;
  r.slider->SetValue(0.3f);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.3f);
}

TEST(Slider, PressingAndDraggingSetTheValueFromThePointer) {
  SliderRig r;
  r.ui.Layout();
  Rect area = UIWorld::ScreenRect(r.area);
  // A press alone sets the value, before any drag: a quarter of the way along the fill area gives
  // 0.25.
  r.ui.Down({area.x + area.width * 0.25f, area.Center().y});
  EXPECT_NEAR(r.slider->Value(), 0.25f, 1e-3f);
  r.ui.Move({area.x + area.width * 0.8f, area.Center().y});
  r.ui.Up({area.x + area.width * 0.8f, area.Center().y});
  EXPECT_NEAR(r.slider->Value(), 0.8f, 1e-3f);
  // One pixel from the left edge would give a value near 0 if the tap were accepted, so keeping
  // 0.8 shows that it was ignored.
  r.slider->interactable = false;
  r.ui.Tap({area.x + 1, area.Center().y});
  EXPECT_NEAR(r.slider->Value(), 0.8f, 1e-3f);
}

// Whether a local point is covered by the mesh.
bool Covers(const UIMesh& mesh, Vector2 p) {
  for (const auto& part : mesh.Parts()) {
    // The vertices form a plain triangle list, three to a triangle. The bound i + 2 leaves out an
    // incomplete group at the end instead of reading past it.
    for (size_t i = 0; i + 2 < part.vertices.size(); i += 3) {
      Vector2 a = part.vertices[i].position, b = part.vertices[i + 1].position,
              c = part.vertices[i + 2].position;
      // The sign tells on which side of the line from o through u the point v lies; zero means on
      // the line.
      auto cross = [](Vector2 o, Vector2 u, Vector2 v) {
        return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
      };
      float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
      // A point is inside when the three signs do not disagree. This works for either winding, and
      // a point on an edge counts as covered because zero is neither negative nor positive.
      bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
      if (!(neg && pos)) return true;
    }
  }
  return false;
}

// The area alone would not tell left from right or clockwise from anticlockwise, so each case also
// names one point that must be covered and one that must not.
TEST(Image, FilledImagesCoverTheirFillAmount) {
  struct Case {
    const char* what;
    FillMethod method;
    // What the number means depends on the method: 0 and 1 are left and right for horizontal,
    // bottom and top for vertical, while a full radial fill starts at the bottom for 0 and at the
    // top for 2.
    int origin;
    bool clockwise;
    float amount;
    // Not always the same as the amount, because a radial fill turns by true angle. Half of a
    // quarter turn is 45°, which in a 200 × 100 image cuts off a triangle with sides of 100 and
    // 100: 5000 of 20000, or 0.25.
    float area;               // covered fraction of the rectangle
    // For the first case the fill runs from −100 to −100 + 0.3 × 200 = −40, so x −70 is covered
    // and −30 is not.
    Vector2 inside, outside;  // points relative to the centre of a 200 × 100 image
  };
  const Case cases[] = {
      {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.3f, 0.3f, {-70, 0}, {-30, 0}},
      {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.3f, 0.3f, {70, 0}, {30, 0}},
      {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.5f, 0.5f, {0, -20}, {0, 20}},
      {"vertical from the top", FillMethod::Vertical, 1, true, 0.25f, 0.25f, {0, 40}, {0, 10}},
      {"radial from the top, clockwise", FillMethod::Radial360, 2, true, 0.25f, 0.25f, {50, 25}, {-50, 25}},
      {"radial from the top, anticlockwise",
       FillMethod::Radial360,
       2,
       false,
       0.25f,
       0.25f,
       {-50, 25},
       {50, 25}},
      {"radial from the bottom, clockwise, past half",
       FillMethod::Radial360,
       0,
       true,
       0.75f,
       0.75f,
       {50, 25},
       {50, -25}},
      // Half of the quarter turn from the bottom-left corner: the wedge above its diagonal.
      {"radial 90 from the bottom-left corner",
       FillMethod::Radial90,
       0,
       true,
       0.5f,
       0.25f,
       {-80, 40},
       {90, 5}},
      {"radial 180 from the bottom edge, clockwise",
       FillMethod::Radial180,
       0,
       true,
       0.5f,
       0.5f,
       {-50, 20},
       {50, 20}},
      {"full", FillMethod::Radial360, 0, true, 1, 1, {99, 49}, {101, 0}},
  };
  for (const Case& c : cases) {
    UIWorld ui;
    GameObject* canvas = ui.MakeCanvas();
    auto* image =
        ui.AddElement<Image>(canvas, "Fill", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    image->type = ImageType::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->SetFillAmount(c.amount);
    UIMesh mesh;
    // The mesh is made directly, without a frame or a draw list, and its positions are relative to
    // the image's pivot, here the centre.
    image->PopulateMesh(mesh, {});
    // Allows 0.2% of the rectangle, 40 square units.
    EXPECT_NEAR(mesh.Area(), 200 * 100 * c.area, 200 * 100 * 0.002f) << c.what;
    EXPECT_TRUE(Covers(mesh, c.inside)) << c.what;
    EXPECT_FALSE(Covers(mesh, c.outside)) << c.what;
  }
}

TEST(Image, FillAmountIsClampedAndZeroDrawsNothing) {
  // This image belongs to no object: clamping must work without one. The mesh test below uses an
  // image in a canvas.
  Image image;
  image.SetFillAmount(1.5f);
  EXPECT_EQ(image.FillAmount(), 1.0f);
  image.SetFillAmount(-1);
  EXPECT_EQ(image.FillAmount(), 0.0f);
  UIWorld ui;
  GameObject* canvas = ui.MakeCanvas();
  auto* live = ui.AddElement<Image>(canvas, "Fill", {});
  live->type = ImageType::Filled;
  live->SetFillAmount(0);
  UIMesh mesh;
  live->PopulateMesh(mesh, {});
  // An empty fill must add no vertices at all, rather than triangles without area.
  EXPECT_EQ(mesh.VertexCount(), 0u);
}

TEST(Sprite, GeneratedPicturesLoadWithTheirBorders) {
  UIWorld ui;  // registers the loaders
  auto panel = Resources::Load<Sprite>("UI/Sprites/Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->border, Vector4(20, 20, 20, 20));
  EXPECT_EQ(panel->rect, Rect(0, 0, 64, 64));
  auto coin = Resources::Load<Sprite>("UI/Sprites/Coin");  // a plain picture: whole, no border
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->rect, Rect(0, 0, 128, 128));
  EXPECT_EQ(coin->border, Vector4());
  // Column 64 is the middle of the 128-wide picture. An opaque pixel there shows that the image
  // data arrived, not only its size.
  EXPECT_GT(coin->texture->GetPixel(64, 20).a, 0.9f);
  for (const char* name : {"Button", "RoundIcon", "Ticket", "Star", "Lock", "Clock", "Arrow", "Check",
                           "GlyphStar", "GlyphCheck", "GlyphClose", "GlyphMusic", "GlyphPlay", "GlyphHeart"})
    EXPECT_NE(Resources::Load<Sprite>(std::string("UI/Sprites/") + name), nullptr) << name;
  // Opened just before the failing load, so the message it looks for cannot come from the loads
  // above.
  LogCapture log;
  // A missing picture gives null and a log entry with its name; it does not stop the program.
  EXPECT_EQ(Resources::Load<Sprite>("UI/Sprites/NoSuchPicture"), nullptr);
  EXPECT_TRUE(log.Contains("NoSuchPicture"));
}

TEST(Image, SlicedBordersKeepTheirSize) {
  UIWorld ui;
  GameObject* canvas = ui.MakeCanvas();
  auto* image =
      ui.AddElement<Image>(canvas, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100}});
  // The borders are 20 on each side of a 64 × 64 texture, so the corners should stay 20 × 20 while
  // the other pieces stretch to fill 300 × 100.
  image->sprite = Sprite::Create(Texture::Create(64, 64), {}, {0.5f, 0.5f}, {20, 20, 20, 20});
  image->type = ImageType::Sliced;
  UIMesh mesh;
  image->PopulateMesh(mesh, {});
  // Three by three pieces, each of two triangles with three vertices: 54.
  ASSERT_EQ(mesh.VertexCount(), 9u * 6u);
  // The bottom-left corner piece is 20 × 20 and samples the sprite's corner (v runs down).
  const auto& v = mesh.Parts()[0].vertices;
  EXPECT_EQ(v[0].position, Vector2(-150, -50));
  // The third vertex is the corner opposite the first, so together they give the size of the
  // piece: −150 + 20 and −50 + 20.
  EXPECT_EQ(v[2].position, Vector2(-130, -30));
  EXPECT_NEAR(v[2].uv.x, 20.0f / 64, 1e-6f);
  EXPECT_NEAR(v[2].uv.y, 1 - 20.0f / 64, 1e-6f);
  // The pieces must fill the rectangle exactly; a gap or an overlap would change the sum.
  EXPECT_NEAR(mesh.Area(), 300 * 100, 1e-2f);
}

// Content of 1000 × 900 in a view of 400 × 300 leaves 600 units of travel on both axes, and the
// expected positions in the tests below follow from that.
struct ScrollRig {
  UIWorld ui;
  GameObject* canvas = ui.MakeCanvas();
  GameObject* root =
      ui.AddElement(canvas, "Scroll", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}});
  GameObject* view = ui.AddElement(root, "Viewport", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  // Anchors and pivot are at the top left, so the anchored position is zero when the content's top
  // left corner meets the view's. Scrolling right makes x negative and scrolling down makes y
  // positive.
  GameObject* content = ui.AddElement(view, "Content", {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {1000, 900}});
  ScrollRect* scroll = root->AddComponent<ScrollRect>();
  ScrollRig() {
    // A graphic on the root lets the pointer hit the scroll area, as the content has none.
    root->AddComponent<Image>();
    scroll->content = content->GetComponent<RectTransform>();
    scroll->viewport = view->GetComponent<RectTransform>();
    scroll->movementType = MovementType::Clamped;
  }
};

TEST(ScrollRect, NormalisedPositionMapsTheContentOverTheViewport) {
  ScrollRig r;
  auto* content = r.content->GetComponent<RectTransform>();
  // Top-left of the content at the top-left of the view: left edge shown, top shown.
  EXPECT_NEAR(r.scroll->HorizontalNormalizedPosition(), 0, 1e-5f);
  EXPECT_NEAR(r.scroll->VerticalNormalizedPosition(), 1, 1e-5f);
  // 1 is the right end and 0 is the bottom, so both axes move over their full travel.
  r.scroll->SetNormalizedPosition({1, 0});
  // 600 units of horizontal travel, 600 of vertical.
  EXPECT_NEAR(content->AnchoredPosition().x, -600, 1e-3f);
  EXPECT_NEAR(content->AnchoredPosition().y, 600, 1e-3f);
  // Half of the 600 units of vertical travel gives y 300.
  r.scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->AnchoredPosition().y, 300, 1e-3f);
  EXPECT_NEAR(r.scroll->VerticalNormalizedPosition(), 0.5f, 1e-5f);

  std::vector<Vector2> heard;
  // Added after the earlier moves, so only the next one is heard.
  r.scroll->onValueChanged.AddListener([&](Vector2 p) { heard.push_back(p); });
  r.scroll->SetHorizontalNormalizedPosition(0.25f);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NEAR(heard[0].x, 0.25f, 1e-5f);
}

TEST(ScrollRect, ContentSizedToItsGridScrollsToTheLastItem) {
  ScrollRig r;
  r.scroll->horizontal = false;
  auto* content = r.content->GetComponent<RectTransform>();
  // The width matches the view and the height starts at zero; the real height comes from the grid
  // once the items exist.
  content->SetSizeDelta({400, 0});
  auto* grid = r.content->AddComponent<GridLayoutGroup>();
  // Two columns of 200 fill the width of 400. Nine items need five rows, and 5 × 100 gives the
  // height of 500 checked below.
  grid->cellSize = {200, 100};
  grid->constraint = GridConstraint::FixedColumnCount;
  grid->constraintCount = 2;
  std::vector<GameObject*> items;
  for (int i = 0; i < 9; ++i) items.push_back(r.ui.AddElement(r.content, "Item" + std::to_string(i), {}));
  // As a list widget does after adding items: the content takes the grid's height.
  content->SetSizeDelta({400, grid->PreferredSize().y});
  EXPECT_EQ(content->Size().y, 500);
  r.ui.Layout();
  EXPECT_NEAR(r.scroll->VerticalNormalizedPosition(), 1, 1e-5f);
  r.scroll->SetVerticalNormalizedPosition(0);
  r.ui.Layout();
  // The ninth item is in the last row. When scrolled to the bottom, its lower edge must meet the
  // lower edge of the view.
  EXPECT_NEAR(UIWorld::ScreenRect(items[8]).y, UIWorld::ScreenRect(r.view).y, 1e-3f);
}

TEST(ScrollRect, ContentSmallerThanTheViewDoesNotScroll) {
  ScrollRig r;
  r.content->GetComponent<RectTransform>()->SetSizeDelta({300, 200});
  // There is no travel to divide by here, so both positions must come out as a plain 0.
  EXPECT_EQ(r.scroll->HorizontalNormalizedPosition(), 0.0f);
  EXPECT_EQ(r.scroll->VerticalNormalizedPosition(), 0.0f);
  Vector2 before = r.content->GetComponent<RectTransform>()->AnchoredPosition();
  // Both axes are enabled in this rig, and the drag goes along both, so the content stays only
  // because it fits.
  r.ui.Drag(UIWorld::ScreenCenter(r.root), UIWorld::ScreenCenter(r.root) + Vector2(-100, 100));
  EXPECT_EQ(r.content->GetComponent<RectTransform>()->AnchoredPosition(), before);
}

TEST(ScrollRect, DraggingScrollsAndClampedStopsAtTheEdges) {
  ScrollRig r;
  r.scroll->horizontal = false;
  auto* content = r.content->GetComponent<RectTransform>();
  Vector2 c = UIWorld::ScreenCenter(r.root);
  // Up by 120 in five steps: shows lower content; sideways is ignored. The drag starts after the
  // first step (past the threshold), so the content follows the last four.
  r.ui.Drag(c, c + Vector2(-50, 120));
  // Each step is 120 / 5 = 24 units, and four of them move the content: 96.
  EXPECT_NEAR(content->AnchoredPosition().y, 96, 1e-3f);
  EXPECT_EQ(content->AnchoredPosition().x, 0.0f);
  // Starts at 96, so 400 units down would go far past the top; clamping has to stop it at 0.
  r.ui.Drag(c, c + Vector2(0, -400));  // far down: held at the top
  r.ui.Step(3);
  EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3f);
  EXPECT_NEAR(r.scroll->VerticalNormalizedPosition(), 1, 1e-5f);
  EXPECT_EQ(r.scroll->Velocity(), Vector2());  // inertia is off
}

TEST(ScrollRect, ElasticContentSpringsBackAfterTheDrag) {
  ScrollRig r;
  r.scroll->movementType = MovementType::Elastic;
  auto* content = r.content->GetComponent<RectTransform>();
  Vector2 c = UIWorld::ScreenCenter(r.root);
  r.ui.Down(c);
  // The first move takes the pointer past the drag threshold; the second one pulls the content.
  r.ui.Move(c + Vector2(0, -100));
  r.ui.Move(c + Vector2(0, -200));
  // Read before the release, while the finger still holds the content beyond its edge.
  const float pulled = content->AnchoredPosition().y;
  EXPECT_LT(pulled, 0);     // past the top edge…
  EXPECT_GT(pulled, -200);  // …but less than the pointer moved
  r.ui.Up(c + Vector2(0, -200));
  // Sixty frames give the spring time to settle; the check then allows half a unit.
  r.ui.Step(60);
  EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);
}

TEST(ScrollRect, InertiaKeepsTheContentMovingAfterAFling) {
  ScrollRig r;
  r.scroll->horizontal = false;
  r.scroll->inertia = true;
  auto* content = r.content->GetComponent<RectTransform>();
  Vector2 c = UIWorld::ScreenCenter(r.root);
  // 200 units in four steps is 50 a step, so the content has a clear speed upwards when it is
  // released.
  r.ui.Drag(c + Vector2(0, -100), c + Vector2(0, 100), 4);
  const float released = content->AnchoredPosition().y;
  r.ui.Step(10);
  EXPECT_GT(content->AnchoredPosition().y, released + 10);
  // Long enough for the speed to die away. It must reach exactly zero, not merely become small.
  r.ui.Step(600);
  EXPECT_EQ(r.scroll->Velocity(), Vector2());
  // The bottom edge is at 900 − 300 = 600.
  EXPECT_LE(content->AnchoredPosition().y, 600 + 1e-3f);  // clamped at the bottom edge
}

TEST(GridLayout, ChildrenFillCellsFromTheStartCorner) {
  struct Case {
    const char* what;
    GridCorner corner;
    GridAxis axis;
    GridConstraint constraint;
    // Columns or rows, depending on the constraint. In the flexible cases the width decides: 340
    // less 10 of padding leaves 330, three cells need 3 × 100 + 2 × 10 = 320, and a fourth would
    // not fit.
    int count;
    // Top-left corners of children 0..4, relative to the grid's top-left, y down.
    Vector2 expected[5];
  };
  // Grid 340 wide: with cells 100 × 50, spacing 10 and padding 5, three columns fit.
  const Case cases[] = {
      {"rows from the upper left",
       GridCorner::UpperLeft,
       GridAxis::Horizontal,
       GridConstraint::Flexible,
       3,
       {{5, 5}, {115, 5}, {225, 5}, {5, 65}, {115, 65}}},
      {"rows from the upper right",
       GridCorner::UpperRight,
       GridAxis::Horizontal,
       GridConstraint::Flexible,
       3,
       {{225, 5}, {115, 5}, {5, 5}, {225, 65}, {115, 65}}},
      {"two fixed columns",
       GridCorner::UpperLeft,
       GridAxis::Horizontal,
       GridConstraint::FixedColumnCount,
       2,
       {{5, 5}, {115, 5}, {5, 65}, {115, 65}, {5, 125}}},
      {"columns first, two fixed rows",
       GridCorner::UpperLeft,
       GridAxis::Vertical,
       GridConstraint::FixedRowCount,
       2,
       {{5, 5}, {5, 65}, {115, 5}, {115, 65}, {225, 5}}},
      {"rows from the lower left",
       GridCorner::LowerLeft,
       GridAxis::Horizontal,
       GridConstraint::FixedColumnCount,
       3,
       {{5, 65}, {115, 65}, {225, 65}, {5, 5}, {115, 5}}},
  };
  for (const Case& c : cases) {
    UIWorld ui;
    GameObject* canvas = ui.MakeCanvas();
    GameObject* gridGo =
        ui.AddElement(canvas, "Grid", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {340, 400}});
    auto* grid = gridGo->AddComponent<GridLayoutGroup>();
    grid->padding = {5, 5, 5, 5};
    grid->cellSize = {100, 50};
    grid->spacing = {10, 10};
    grid->startCorner = c.corner;
    grid->startAxis = c.axis;
    grid->constraint = c.constraint;
    grid->constraintCount = c.count;
    std::vector<GameObject*> kids;
    // The children get an empty spec, so the 100 × 50 checked below can only come from the grid.
    for (int i = 0; i < 5; ++i) kids.push_back(ui.AddElement(gridGo, "C" + std::to_string(i), {}));
    GameObject* hidden = ui.AddElement(gridGo, "Hidden", {});
    hidden->SetActive(false);  // inactive children take no cell
    ui.Layout();
    Rect g = UIWorld::ScreenRect(gridGo);
    for (int i = 0; i < 5; ++i) {
      Rect k = UIWorld::ScreenRect(kids[i]);
      EXPECT_NEAR(k.x - g.x, c.expected[i].x, 1e-3f) << c.what << " child " << i;
      // Screen y runs up while the expected values run down, so the distance is taken between the
      // two top edges.
      EXPECT_NEAR(g.YMax() - k.YMax(), c.expected[i].y, 1e-3f) << c.what << " child " << i;
      EXPECT_NEAR(k.width, 100, 1e-3f);
      EXPECT_NEAR(k.height, 50, 1e-3f);
    }
  }
}

TEST(GridLayout, PreferredSizeCoversTheRows) {
  UIWorld ui;
  GameObject* canvas = ui.MakeCanvas();
  // The height of 10 is far too small on purpose of the check: the preferred height must come from
  // the rows and not from the present size.
  GameObject* gridGo =
      ui.AddElement(canvas, "Grid", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {340, 10}});
  auto* grid = gridGo->AddComponent<GridLayoutGroup>();
  grid->padding = {5, 5, 5, 5};
  grid->cellSize = {100, 50};
  grid->spacing = {10, 10};
  for (int i = 0; i < 7; ++i) ui.AddElement(gridGo, "C" + std::to_string(i), {});
  // Three columns, three rows.
  EXPECT_EQ(grid->PreferredSize(), Vector2(10 + 300 + 20, 10 + 150 + 20));
}

}  // namespace
}  // namespace spire::testing
