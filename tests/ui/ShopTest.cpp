// The hero shop, its rows and the character panel: a purchase charges the shown hero's price and
// unlocks that hero, and the next run is built with the hero selected.

#include "RunScreenFixture.h"

#include "data/CTblString.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "run/Hero.h"
#include "ui/meta/UICharacterInfo.h"
#include "ui/meta/UIShop.h"
#include "ui/meta/UIShopItem.h"
#include "ui/meta/UIWatchVideo.h"

using namespace spire;
using Brenvik::Core::CTblString;

namespace {

// Each test starts with the shop open over a built level 1 run that has not been started, so the
// effect of a purchase or selection can be checked on the hero waiting in that run.
class Shop : public RunScreens {
 protected:
  void SetUp() override {
    PlayerPrefs::SetInt("tutorialCompleted", 1);
    CTblString::Instance().SetLanguage("English");
    // Loaded after the tutorial flag is stored and before the run is built.
    data().Load();
    Build(1);
    shop = UIShop::Instance();
    ASSERT_NE(shop, nullptr);
    shop->Show();
    h.Step(2);
    heroes = UIShop::HeroTemplates();
    // The tests index this list up to 4, so a shorter one has to stop here.
    ASSERT_GE(heroes.size(), 5u);
  }
  std::string TextOf(const Ref<Text>& t) { return t ? t->text : "<none>"; }
  // Looks at the object's own flag only: a button under an inactive parent still counts as active.
  bool Active(const Ref<GameObject>& o) { return o && o->ActiveSelf(); }
  UIShop* shop = nullptr;
  std::vector<Ref<GameObject>> heroes;
};

TEST_F(Shop, HeroesAreDistinctTemplatesOfOneSkeletonWithOwnIdsAndPrices) {
  std::vector<int> ids;
  for (size_t i = 0; i < heroes.size(); ++i) {
    Hero* hero = heroes[i]->GetComponent<Hero>();
    ASSERT_NE(hero, nullptr) << heroes[i]->Name();
    // The run picks its hero by position in this list, so an id that differs from the index would
    // sell one hero and build another.
    EXPECT_EQ(hero->id, static_cast<int>(i)) << "a hero's id is its place in the run's list";
    EXPECT_EQ(heroes[i]->GetComponents<Hero>().size(), 1u);
    EXPECT_NE(heroes[i]->transform()->Find("Hips/Spine/Chest/Neck/Head"), nullptr) << heroes[i]->Name();
    for (const char* key : {"HeroName_{:02}", "HeroDesc_{:02}"}) {
      // The pattern is a loop variable, which fmt accepts only through runtime. Hero 3 gives
      // HeroName_03 and HeroDesc_03.
      const std::string k = fmt::format(fmt::runtime(key), hero->id);
      for (const char* lang : {"English", "ChineseSimplified"}) {
        CTblString::Instance().SetLanguage(lang);
        // A lookup that hands back its own key counts as a missing text.
        EXPECT_NE(CTblString::Instance().GetValue(k), k) << k << " in " << lang;
      }
    }
    CTblString::Instance().SetLanguage("English");
  }
  EXPECT_EQ(heroes[0]->GetComponent<Hero>()->cost, 0) << "the first hero is owned from the start";
}

TEST_F(Shop, OpensOnTheNextRunsHeroAndSelectingItAgainLeavesTheTexts) {
  EXPECT_EQ(shop->heroSelect.Get(), heroes[0].Get());
  EXPECT_EQ(TextOf(shop->nameText), "Scout");
  EXPECT_TRUE(Active(shop->selectButton)) << "hero 0 is owned: select, not buy";
  EXPECT_FALSE(Active(shop->buyButton));
  ASSERT_NE(shop->Preview(), nullptr) << "the hero stands on its pedestal";

  // A row shows its hero.
  GameObject* row = shop->transform()->Find("Panel/Heroes/Item3")->gameObject();
  ASSERT_EQ(row->GetComponent<UIShopItem>()->hero.Get(), heroes[3].Get());
  // Goes through the row's own click handler, so the link from row to shop is tested along with
  // the texts.
  row->GetComponent<UIShopItem>()->OnClick_Item();
  EXPECT_EQ(shop->heroId, 3);
  EXPECT_EQ(TextOf(shop->nameText), CTblString::Instance().GetValue("HeroName_03"));
  EXPECT_EQ(TextOf(shop->descText), CTblString::Instance().GetValue("HeroDesc_03"));
  EXPECT_EQ(TextOf(shop->coinText), std::to_string(shop->heroCost));
  EXPECT_TRUE(Active(shop->buyButton));

  // The same template again: nothing is rewritten.
  shop->nameText->text = "marker";
  // The marker would be overwritten by any refresh, so its survival shows that selecting the same
  // template again returns early.
  shop->UpdateHeroSelect(heroes[3].Get());
  EXPECT_EQ(TextOf(shop->nameText), "marker");
  // A different template must replace the marker, which proves that the text was skipped above and
  // not stuck.
  shop->UpdateHeroSelect(heroes[2].Get());
  EXPECT_EQ(TextOf(shop->nameText), CTblString::Instance().GetValue("HeroName_02"));
}

// The hero on the pedestal is drawn by its own camera, only it, into the part of the screen the
// panel leaves free, in either orientation; closing the shop takes it all away.
TEST_F(Shop, PreviewCameraDrawsOnlyTheHeroBesideThePanelInBothOrientations) {
  // Two portrait sizes and one landscape, since the free area beside the panel changes with the
  // shape of the screen.
  const struct { int width, height; } screens[] = {{540, 960}, {1280, 720}, {1080, 1920}};
  for (auto size : screens) {
    SCOPED_TRACE(fmt::format("{}x{}", size.width, size.height));
    // Hidden before the resize, so that each size is tested with a fresh Show and not with a
    // layout left from the last one.
    shop->HideImmediate();
    Screen::SetSize(size.width, size.height);
    shop->Show();
    shop->UpdateHeroSelect(heroes[2].Get());
    // The camera is enabled only after the panel's slide, so the test waits up to two seconds for
    // it instead of checking at once.
    ASSERT_TRUE(h.StepUntil([&] { return shop->PreviewCamera() && shop->PreviewCamera()->IsEnabled(); }, 2))
        << "the hero shows once the panel has slid in";
    Camera* camera = shop->PreviewCamera();
    GameObject* still = shop->Preview();
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->GetComponent<Hero>()->id, 2);
    // The mask is exactly one bit, so objects on other layers are not drawn by this camera.
    EXPECT_EQ(camera->cullingMask.value, 1u << Layer::kPreview);
    std::vector<Transform*> parts{still->transform()};
    // The list grows while it is walked, so the loop goes by index and reads the size afresh each
    // time. Every descendant is reached, and one left on another layer would be missing from the
    // preview.
    for (size_t i = 0; i < parts.size(); ++i) {
      EXPECT_EQ(parts[i]->gameObject()->Layer(), Layer::kPreview) << parts[i]->gameObject()->Name();
      for (int c = 0; c < parts[i]->ChildCount(); ++c) parts.push_back(parts[i]->GetChild(c));
    }
    EXPECT_GT(parts.size(), 10u) << "the hat and the pedestal too";
    // A box round the hero, centred one unit above its position. The layer keeps the world out of
    // the preview; this checks the other direction, that no other camera has the stage in view.
    const Bounds stage(still->transform()->Position() + Vector3(0, 1, 0), {2, 2.5f, 2});
    for (Camera* other : Camera::AllCameras())
      if (other != camera) {
        EXPECT_FALSE(other->GetFrustum().Intersects(stage)) << "no world camera sees the stage";
      }

    // The camera's rectangle and the panel's do not overlap.
    auto* panel = shop->panel->GetComponent<RectTransform>();
    const Rect local = panel->GetRect();
    // Two opposite corners are taken to screen space; the checks below use min and max, so it does
    // not matter which of them ends up lower.
    const Vector2 a = panel->LocalToScreenPoint({local.XMin(), local.YMin()});
    const Vector2 b = panel->LocalToScreenPoint({local.XMax(), local.YMax()});
    const Rect view = camera->PixelRect();
    // Apart means that the view ends left of the panel or starts beyond its largest y. One pixel
    // of slack allows for rounding at the shared edge.
    const bool apart = view.x + view.width <= std::min(a.x, b.x) + 1 || view.y >= std::max(a.y, b.y) - 1;
    EXPECT_TRUE(apart) << "view " << view.x << "," << view.y << " " << view.width << "x" << view.height
                       << " panel " << a.x << "," << a.y << " - " << b.x << "," << b.y;
    // At least a fifth of the screen: for 540x960 that is more than 103680 of 518400 pixels.
    // Without this, an empty view would pass the overlap check.
    EXPECT_GT(view.width * view.height, 0.2f * static_cast<float>(size.width * size.height))
        << "room for the hero";
  }
  shop->OnClick_Close();
  // Closing plays an exit first, so the preview and its camera are looked for only after it.
  h.StepSeconds(1.5f);
  EXPECT_EQ(shop->Preview(), nullptr);
  EXPECT_EQ(shop->PreviewCamera(), nullptr);
  // Searches by name as well, because the shop could drop its pointer and still leave the camera
  // in the world.
  for (Camera* c : Camera::AllCameras()) EXPECT_NE(c->gameObject()->Name(), "ShopPreviewCamera");
}

// A row wears its hero's icon; a hero without one keeps the numbered tile, with a log line.
TEST_F(Shop, RowsShowTheHeroIconOrTheNumberedTileWithoutOne) {
  Hero* withIcon = heroes[1]->GetComponent<Hero>();
  Hero* without = heroes[2]->GetComponent<Hero>();
  // These are the templates themselves, not copies, so their icons are kept here and put back
  // below.
  const auto keep1 = withIcon->icon, keep2 = without->icon;
  withIcon->icon = Sprite::Create(Texture::Create(8, 8, Color::White()));
  without->icon = nullptr;
  LogCapture log;
  auto row = [&](int i) {
    return shop->transform()->Find(fmt::format("Panel/Heroes/Item{}", i))->gameObject();
  };
  // The rows were filled when the shop opened, so they have to be told to read the changed icons.
  row(1)->GetComponent<UIShopItem>()->ShowIcon();
  row(2)->GetComponent<UIShopItem>()->ShowIcon();
  // Restored before the checks: the rows have already taken what they show, and a failing check
  // cannot leave the templates changed.
  withIcon->icon = keep1;
  without->icon = keep2;

  UIShopItem* shown = row(1)->GetComponent<UIShopItem>();
  EXPECT_TRUE(shown->icon->gameObject()->ActiveSelf());
  EXPECT_NE(shown->icon->sprite, nullptr);
  EXPECT_FALSE(shown->number->ActiveSelf());
  UIShopItem* tile = row(2)->GetComponent<UIShopItem>();
  EXPECT_FALSE(tile->icon->gameObject()->ActiveSelf());
  EXPECT_TRUE(tile->number->ActiveSelf());
  EXPECT_TRUE(log.Contains("has no icon")) << "a clear line says why the tile shows";
  // The line must not name hero 1, which does have an icon.
  EXPECT_FALSE(log.Contains(heroes[1]->Name() + " has no icon"));
}

TEST_F(Shop, ShortOfThePriceBuyOffersTheVideoAndSpendsNothing) {
  shop->UpdateHeroSelect(heroes[2].Get());
  const int price = shop->heroCost;
  ASSERT_GT(price, 100) << "a price other than a flat 100 shows the charge is the hero's own";
  // One coin short is the closest case that must still be refused.
  data().coin = price - 1;
  shop->OnClick_Buy();
  h.Step();
  EXPECT_EQ(data().coin, price - 1);
  EXPECT_FALSE(data().HasUnlockHero(2));
  EXPECT_NE(Shown("UIWatchVideo"), nullptr);
  EXPECT_TRUE(Active(shop->buyButton));
}

TEST_F(Shop, ExactlyThePriceBuysThatHeroAndTheNextRunIsBuiltWithIt) {
  shop->UpdateHeroSelect(heroes[4].Get());
  // Exactly the price leaves 0, so the comparison has to accept equality.
  data().coin = shop->heroCost;
  shop->OnClick_Buy();
  EXPECT_EQ(data().coin, 0);
  EXPECT_TRUE(data().HasUnlockHero(4));
  EXPECT_FALSE(data().HasUnlockHero(1)) << "only the hero shown is unlocked";
  EXPECT_TRUE(Active(shop->selectButton));
  EXPECT_FALSE(Active(shop->buyButton));
  EXPECT_EQ(Shown("UIWatchVideo"), nullptr);

  // Buying an owned hero again charges nothing.
  data().coin = 5000;
  shop->OnClick_Buy();
  EXPECT_EQ(data().coin, 5000);

  shop->OnClick_Select();
  EXPECT_EQ(data().HeroSelected, 4);
  // Read from the preferences and not only from memory, as the choice must outlast this session.
  EXPECT_EQ(PlayerPrefs::GetInt("HeroSelected"), 4) << "stored";
  // Gives the shop time to close and the run time to replace the hero that is already waiting.
  h.StepSeconds(1.5f);
  ASSERT_NE(gm()->myHeroNow.Get(), nullptr);
  EXPECT_EQ(gm()->myHeroNow->GetComponent<Hero>()->id, 4) << "the waiting hero is swapped";

  // Builds from scratch, so this hero comes from the selection and not from the swap above.
  Build(1);  // the next run
  ASSERT_NE(gm()->myHeroNow.Get(), nullptr);
  EXPECT_EQ(gm()->myHeroNow->GetComponent<Hero>()->id, 4);
}

TEST_F(Shop, SelectingAHeroNotOwnedDoesNothing) {
  shop->UpdateHeroSelect(heroes[1].Get());
  // Hero 1 has not been bought, so the selection must stay at 0 although the shop is showing hero
  // 1.
  shop->OnClick_Select();
  EXPECT_EQ(data().HeroSelected, 0);
}

TEST_F(Shop, AStoredHeroPastTheListFallsBackToTheFirst) {
  data().HeroSelected = 99;
  // SetUp has already built a run, so a second build is needed to read the bad index. It must also
  // write 0 back, or the selection would keep pointing past the list.
  Build(1);
  ASSERT_NE(gm()->myHeroNow.Get(), nullptr);
  EXPECT_EQ(gm()->myHeroNow->GetComponent<Hero>()->id, 0);
  EXPECT_EQ(data().HeroSelected, 0);
}

TEST_F(Shop, CharacterPanelShowsRankPlusOneAndTheBestHeightEveryHalfSecond) {
  shop->OnClick_Info();
  UICharacterInfo* info = UICharacterInfo::Instance();
  ASSERT_NE(info, nullptr);
  data().rank = 0;
  data().maxHeight = 35.5f;
  // The panel refreshes every half second, so 0.6 s is sure to contain a refresh after the values
  // changed.
  h.StepSeconds(0.6f);
  EXPECT_EQ(TextOf(info->trainLevelText), "1");
  EXPECT_EQ(TextOf(info->maxLifeText), "35.5M");
  data().maxHeight = 40;
  data().rank = 2;
  h.StepSeconds(0.6f);
  // A whole number loses its decimals, while 35.5 keeps the one it has.
  EXPECT_EQ(TextOf(info->maxLifeText), "40M");
  EXPECT_EQ(TextOf(info->trainLevelText), "3");
  EXPECT_EQ(UICharacterInfo::HeightText(0.1f), "0.1M") << "shortest form, no float noise";
}

}  // namespace

// Whatever was on screen under the shop is invisible and lets no touch through while the shop
// is open, and comes back as it was when the shop closes.
class ShopOverRun : public RunScreens {
 protected:
  // No run is built here, because each case needs its own level and tutorial flag in place first.
  void SetUp() override {
    CTblString::Instance().SetLanguage("English");
    data().Load();
  }
  static GroupState StateOf(GameObject* o) { return ComputeGroupState(*o); }
};

TEST_F(ShopOverRun, ScreensUnderTheShopAreHiddenAndBlockedUntilItCloses) {
  struct Case {
    const char* what;
    int tutorialCompleted;
    int level;
    const char* under;   // the screen under the shop
    const char* opener;  // the button that opens the shop, or none
    const char* starts;  // what starts the run when tapped without the shop
  };
  const Case cases[] = {
      {"pre-start screen, opened with its hero button", 1, 2, "UIGame", "HeroButton", "StartButton"},
      {"the first level's tutorial hint", 0, 1, "UITutorial", nullptr, "Tutorial_Start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefs::SetInt("tutorialCompleted", c.tutorialCompleted);
    // Loaded again so that the data in memory follows the flag just stored, before the build uses
    // it.
    data().Load();
    Build(c.level);
    h.Step(2);
    GameObject* under = Shown(c.under);
    ASSERT_NE(under, nullptr) << c.under << " is up before the shop opens";
    // Counted before the shop opens, so that a group added for hiding and left behind would show
    // as a difference.
    const size_t groups = under->GetComponents<CanvasGroup>().size();
    if (c.opener) {
      Press(c.opener);
    } else {
      UIShop::Instance()->Show();
    }
    h.Step(2);
    UIShop* shop = UIShop::Find();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->gameObject()->ActiveSelf());
    // The screen is hidden through its group state and not deactivated, so it keeps running and
    // nothing has to be restarted on closing.
    EXPECT_EQ(StateOf(under).alpha, 0) << "not drawn";
    EXPECT_FALSE(StateOf(under).blocksRaycasts) << "no touch reaches it";
    EXPECT_TRUE(under->ActiveSelf()) << "left running as it was";

    // A tap on what would start the run starts nothing.
    GameObject* start = Shown(c.starts);
    // Found even though it is invisible, since Shown goes by the active flag and not by alpha.
    ASSERT_NE(start, nullptr);
    // A real tap at the button's centre, which tests the blocking itself and not just the flag
    // read above.
    h.Tap(CentreOf(start));
    h.Step(2);
    EXPECT_EQ(Shown("UIGamePlay"), nullptr) << "the run has not started";

    shop->OnClick_Close();
    // The screen below is checked only after the exit has finished.
    h.StepSeconds(1.5f);
    EXPECT_FALSE(shop->gameObject()->ActiveSelf());
    EXPECT_EQ(StateOf(under).alpha, 1) << "drawn again";
    EXPECT_TRUE(StateOf(under).blocksRaycasts);
    EXPECT_EQ(under->GetComponents<CanvasGroup>().size(), groups) << "a group the shop added is gone again";
    EXPECT_EQ(shop->Preview(), nullptr);
    EXPECT_EQ(shop->PreviewCamera(), nullptr);
  }
}
