// The interface widgets: localised labels, the list container and the pager, the rolling number,
// the chained slide-in, the filling bar, the grey-out and the press feedback.

#include "ScenarioHarness.h"

#include "data/CTblString.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/framework/UILocalize.h"
#include "ui/framework/widgets/UIBar.h"
#include "ui/framework/widgets/UIGray.h"
#include "ui/framework/widgets/UIRollNumber.h"
#include "ui/framework/widgets/UIScrollPage.h"
#include "ui/framework/widgets/UIScrollView.h"
#include "ui/framework/widgets/UISlideAnimation.h"
#include "ui/framework/widgets/UITouchScale.h"

#include <gtest/gtest.h>

using namespace spire;
using namespace Brenvik::Core;

namespace {

// Drives the widgets in a small world that the harness steps frame by frame, with a fresh canvas
// per test as the parent of what is built. Simple widgets are put together from bare elements,
// while the list tests copy the game's real screen prefabs. A test then calls the widget's methods
// or feeds pointer input, lets frames pass where the effect takes time, and reads the result from
// the text, image or transform. The string table's language outlives a test, so it is set to
// English both before and after each one.
class Widgets : public ::testing::Test {
 protected:
  void SetUp() override {
    CTblString::Instance().SetLanguage("English");
    canvas = h.world().CreateGameObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
  }
  void TearDown() override { CTblString::Instance().SetLanguage("English"); }

  // Without a parent the element hangs directly under the canvas. Callers add their widget
  // themselves, often while the element is inactive, so that its fields are set before it wakes.
  GameObject* Element(const std::string& name, Transform* parent = nullptr) {
    GameObject* o = h.world().CreateGameObject(name, parent ? parent : canvas->transform());
    o->AddComponent<RectTransform>();
    return o;
  }
  // A copy of the level select's page list: 4 viewport-sized pages of 9 buttons.
  GameObject* PagedList() {
    GameObject* screen = Instantiate(Resources::LoadPrefab("Prefabs/UI/UILevelsPage"), canvas->transform());
    screen->SetActive(true);
    GameObject* list = screen->transform()->Find("Panel/Levels")->gameObject();
    auto* view = list->GetComponent<UIScrollView>();
    // Whatever items the prefab brings along are cleared first, so that exactly the four pages
    // created below are counted. Callers run CalcPageCount themselves before they turn pages.
    view->RemvoeAllItem();
    for (int i = 0; i < 4; ++i) view->CreateItem();
    h.Step(2);
    return list;
  }

  spire::testing::ScenarioHarness h;
  GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(Widgets, ALabelReadsItsKeyAndReReadsItAfterALanguageChange) {
  struct Case {
    const char* key;
    bool multipleLines;
    const char* english;
    const char* chinese;
  };
  // The key AboutUs_Content stands here twice: with multipleLines its stored backslash and n
  // become a line break, without it both characters show as they are. A null in the last column
  // means that the Chinese text is not spelled out and only has to differ from the English one.
  const Case cases[] = {
      {"Home_Play", false, "Play", "开始"},
      {"NoSuchKey", false, "", ""},  // a missing key shows the empty text
      {"AboutUs_Content", true, "Spire Climb\nMade by the Spire Climb Team", nullptr},
      {"AboutUs_Content", false, "Spire Climb\\nMade by the Spire Climb Team", nullptr},
  };
  // The pairs point into the cases array, which lives as long as the test body, so the second loop
  // can look up what each label should show.
  std::vector<std::pair<Text*, const Case*>> labels;
  for (const Case& c : cases) {
    GameObject* o = Element(c.key);
    auto* text = o->AddComponent<Text>();
    text->text = "placeholder";
    o->SetActive(false);  // the key is set before the label wakes, as a template does
    auto* localize = o->AddComponent<UILocalize>();
    localize->Key = c.key;
    localize->multipleLines = c.multipleLines;
    o->SetActive(true);
    EXPECT_EQ(text->text, c.english) << c.key;
    labels.push_back({text, &c});
  }
  // No label is touched after this call: the new text has to arrive through the language change
  // alone.
  ASSERT_TRUE(CTblString::Instance().SetLanguage("ChineseSimplified"));
  for (auto& [text, c] : labels) {
    if (c->chinese)
      EXPECT_EQ(text->text, c->chinese) << c->key;
    else
      EXPECT_NE(text->text, c->english) << c->key;
  }
}

TEST_F(Widgets, ChangePageClampsToThePagesThereAre) {
  GameObject* list = PagedList();
  auto* pager = list->GetComponent<UIScrollPage>();
  pager->CalcPageCount();
  ASSERT_EQ(pager->m_pageCount, 4);
  EXPECT_EQ(pager->NumPerPage(), 9);
  // Each pair is the page asked for and the page returned. With four pages the valid indexes are 0
  // to 3, so 7 becomes 3 and -2 becomes 0, while pages in range come back unchanged.
  const std::pair<int, int> cases[] = {{7, 3}, {-2, 0}, {2, 2}, {3, 3}, {0, 0}};
  for (auto [asked, got] : cases) EXPECT_EQ(pager->ChangePage(asked, false), got) << asked;
  // Pages lie at k / (n - 1): the last page is the end of the content, page 1 a third of it.
  auto* scroll = list->GetComponent<ScrollRect>();
  pager->ChangePage(3, false);
  EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1.0f, 1e-3f);
  pager->ChangePage(1, false);
  EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1.0f / 3, 1e-3f);
  // Animated: the glide arrives and stops.
  pager->ChangePage(2);
  h.StepSeconds(1.5f);
  // The flag is checked besides the position, as a glide could be near 2/3 and still be moving.
  EXPECT_FALSE(pager->scrollNeedMove);
  EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 2.0f / 3, 1e-3f);
}

TEST_F(Widgets, ADragEndingAFifthOfAPageAwayTurnsOnePageALesserOneSpringsBack) {
  GameObject* list = PagedList();
  auto* pager = list->GetComponent<UIScrollPage>();
  auto* scroll = list->GetComponent<ScrollRect>();
  pager->CalcPageCount();
  // One page's share of the normalized scroll range: with four pages 1 / 3, so page 2 lies at 2 /
  // 3.
  const float area = pager->m_pageAreaSize;
  struct Case {
    float pagesDragged;  // from page 1, in page areas (negative: towards page 0)
    int page;
  };
  // The limit is inclusive: 0.2 of a page turns to page 2, 0.19 falls back to page 1. Backwards,
  // -0.21 leads to page 0. A long drag of 0.9 still turns just one page.
  for (Case c : {Case{0.2f, 2}, Case{0.19f, 1}, Case{-0.21f, 0}, Case{-0.1f, 1}, Case{0.9f, 2}}) {
    pager->ChangePage(1, false);
    // The drag is played without a pointer: the scroll position is set between the begin and end
    // handlers, so the distance is exact to a fraction of a page. OnBeginDrag has to come while
    // the list still rests on page 1.
    pager->OnBeginDrag();
    scroll->SetHorizontalNormalizedPosition(area * (1 + c.pagesDragged));
    pager->OnEndDrag();
    // The page index is settled as soon as the drag ends; the position follows during the glide
    // and is checked after it.
    EXPECT_EQ(pager->m_pageIndex, c.page) << c.pagesDragged;
    h.StepSeconds(1.5f);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), area * static_cast<float>(c.page), 2e-3f)
        << c.pagesDragged;
  }
}

TEST_F(Widgets, ASwipeOverThePagesTurnsOnePage) {
  GameObject* list = PagedList();
  auto* pager = list->GetComponent<UIScrollPage>();
  pager->CalcPageCount();
  pager->ChangePage(0, false);
  h.Step();
  // The list sits at the middle of the 1080 × 1920 screen, 60 units above it.
  h.Swipe({800, 1020}, {450, 1020}, 8);
  // This time the page turns through real pointer input: a move of 350 pixels to the left, in
  // eight parts, leads from page 0 to page 1.
  EXPECT_EQ(pager->m_pageIndex, 1);
  h.StepSeconds(1.5f);
  EXPECT_NEAR(list->GetComponent<ScrollRect>()->HorizontalNormalizedPosition(), pager->m_pageAreaSize, 2e-3f);
}

TEST_F(Widgets, RemovingAllItemsThenCreatingOneInTheSameFrameLeavesOne) {
  GameObject* screen = Instantiate(Resources::LoadPrefab("Prefabs/UI/UIAchievements"), canvas->transform());
  screen->SetActive(true);
  auto* view = screen->transform()->Find("Panel/List")->gameObject()->GetComponent<UIScrollViewEx>();
  ASSERT_NE(view, nullptr);
  view->RemvoeAllItem();
  for (int i = 0; i < 3; ++i) view->CreateItem();
  // A frame passes so that the three items are fully in place before they are removed.
  h.Step();
  view->RemvoeAllItem();
  EXPECT_EQ(view->ItemCount(), 0);
  GameObject* item = view->CreateItem();
  EXPECT_EQ(view->ItemCount(), 1);
  // The count is taken again a frame later, to show that the earlier removal does not catch the
  // new item as well.
  h.Step();
  EXPECT_EQ(view->ItemCount(), 1);
  EXPECT_TRUE(item->ActiveSelf());
  EXPECT_EQ(item->transform()->LocalScale(), Vector3::One());  // the Ex form resets the copy
  // The vertical list is one item tall; the template stays hidden.
  auto* content = view->m_contentTrans->gameObject()->GetComponent<RectTransform>();
  // The height of the three removed items must not linger in the content.
  EXPECT_NEAR(content->Size().y, item->GetComponent<RectTransform>()->Size().y, 1e-3f);
  EXPECT_FALSE(view->GetItemTemplate()->ActiveSelf());
}

TEST_F(Widgets, TheRollingNumberTakesTwelveTicks) {
  GameObject* o = Element("Score");
  auto* text = o->AddComponent<Text>();
  text->fontSize = 20;
  text->color = Color::White();
  auto* roll = o->AddComponent<UIRollNumber>();
  h.Step();  // first frame: the halves and the starting look are taken
  roll->SetNumber(100);
  struct Tick {
    const char* text;
    int size;
  };
  // Each tick adds a tenth of the target, so 100 climbs by 10, overshoots to 110 on tick 11 and
  // settles on 100 on tick 12. The font grows by one from 20 to 25 at tick 5, holds for one tick,
  // then shrinks back to 20 by tick 11.
  const Tick ticks[] = {{"10", 21}, {"20", 22}, {"30", 23}, {"40", 24},  {"50", 25},  {"60", 25},
                        {"70", 24}, {"80", 23}, {"90", 22}, {"100", 21}, {"110", 20}, {"100", 20}};
  for (int i = 0; i < 12; ++i) {
    // Ticks are made by hand with no frame between them, so the widget's own timed loop cannot add
    // one.
    roll->TickOnce();
    EXPECT_EQ(text->text, ticks[i].text) << "tick " << i + 1;
    EXPECT_EQ(text->fontSize, ticks[i].size) << "tick " << i + 1;
  }
  EXPECT_EQ(text->color, Color::White());
  EXPECT_FALSE(roll->roll.mesEffect);
  roll->TickOnce();  // nothing rolls any more
  EXPECT_EQ(text->text, "100");
  // Its own loop: a tenth of a second per tick, 1.2 s in all.
  roll->SetNumber(7);
  h.StepSeconds(1.4f);
  EXPECT_EQ(text->text, "7");
  EXPECT_FALSE(roll->roll.mesEffect);
}

TEST_F(Widgets, AChainedSlideInWaitsForTheOneBefore) {
  // The resting position and the side are set while the object is inactive, so the slide finds
  // both when it wakes.
  auto make = [&](const char* name) {
    GameObject* o = Element(name);
    o->GetComponent<RectTransform>()->SetAnchoredPosition({0, 100});
    o->SetActive(false);
    auto* slide = o->AddComponent<UISlideAnimation>();
    slide->slideFrom = SlideFrom::Right;
    o->SetActive(true);
    return slide;
  };
  UISlideAnimation* first = make("First");
  UISlideAnimation* second = make("Second");
  second->playWhenThisEnds = first;
  auto position = [](UISlideAnimation* s) { return s->GetComponent<RectTransform>()->AnchoredPosition(); };
  // The start lies 1000 units to the right of the resting place {0, 100}; the height stays the
  // same.
  EXPECT_EQ(position(second), (Vector2{1000, 100}));  // waits off screen, on its side
  first->Animate();
  // Both are told to play in the same frame; only the link set above holds the second one back.
  second->Animate();
  // A slide takes 1000 / 4000 = 0.25 s, and five frames fall short of that.
  h.Step(5);
  EXPECT_FALSE(first->endedAnimation);
  EXPECT_EQ(position(second), (Vector2{1000, 100}));
  h.StepSeconds(0.3f);  // 1000 units at 4000 per second
  EXPECT_TRUE(first->endedAnimation);
  EXPECT_EQ(position(first), (Vector2{0, 100}));
  EXPECT_FALSE(first->IsEnabled());  // a one-shot slide switches itself off
  // The second slide needs a full 0.25 s of its own, counted from the end of the first.
  h.StepSeconds(0.4f);
  EXPECT_TRUE(second->endedAnimation);
  EXPECT_EQ(position(second), (Vector2{0, 100}));
}

TEST_F(Widgets, ABarOnlyGrowsTowardsItsTarget) {
  struct Case {
    float start, target, after;
  };
  // In the first case the bar is already past its target, 0.8 against 0.5, and must stay at 0.8
  // instead of shrinking. The others grow to the target within the 1.2 s given.
  for (Case c : {Case{0.8f, 0.5f, 0.8f}, Case{0.2f, 0.5f, 0.5f}, Case{0, 1, 1}}) {
    GameObject* o = Element("Bar");
    auto* image = o->AddComponent<Image>();
    image->type = ImageType::Filled;
    image->SetFillAmount(c.start);
    auto* bar = o->AddComponent<UIBar>();
    h.Step();
    bar->SetFillAmount(c.target);
    h.StepSeconds(1.2f);
    // It stops within one frame's growth past the target.
    EXPECT_GE(image->FillAmount(), c.after - 1e-4f) << c.start << " -> " << c.target;
    // For a target of 0.5 anything up to about 0.533 passes, as the growth ends on a whole frame.
    EXPECT_LE(image->FillAmount(), c.after + 1.0f / 30) << c.start << " -> " << c.target;
    Destroy(o);
  }
}

TEST_F(Widgets, GreyOutPutsTheGrayShaderOnTheImagesWhileEnabled) {
  GameObject* parent = Element("Button");
  auto* own = parent->AddComponent<Image>();
  auto* child = Element("Icon", parent->transform())->AddComponent<Image>();
  // The parent sleeps while the component is set up, so that applyChildren is already true when it
  // is first enabled.
  parent->SetActive(false);
  auto* gray = parent->AddComponent<UIGray>();
  gray->applyChildren = true;
  parent->SetActive(true);
  for (Image* i : {own, child}) {
    ASSERT_NE(i->material, nullptr);
    ASSERT_NE(i->material->GetShader(), nullptr);
    EXPECT_EQ(i->material->GetShader()->Name(), "UIGray");
    EXPECT_TRUE(i->UsesGrayscale());
  }
  EXPECT_NE(own->material, child->material);  // a material of its own each
  // Disabling has to take the material off both images, the child's included.
  gray->SetEnabled(false);
  EXPECT_EQ(own->material, nullptr);
  EXPECT_EQ(child->material, nullptr);
}

TEST_F(Widgets, APressShrinksTheButtonAndTheReleaseSpringsItBack) {
  GameObject* o = Element("Press");
  o->GetComponent<RectTransform>()->SetSizeDelta({400, 400});
  o->AddComponent<Image>();
  o->AddComponent<UITouchScale>();
  h.Step();
  // The middle of the 1080 × 1920 screen, where the 400 × 400 button lies.
  h.PointerDown({540, 960});
  h.StepSeconds(0.2f);
  // The button stays at nine tenths of its size as long as the press is held.
  EXPECT_NEAR(o->transform()->LocalScale().x, 0.9f, 1e-3f);
  h.PointerUp({540, 960});
  h.StepSeconds(0.3f);
  EXPECT_NEAR(o->transform()->LocalScale().x, 1.0f, 1e-3f);
}
