// The hero shop, its rows and the character panel: a purchase charges the shown hero's price and
// unlocks that hero, and the next run is built with the hero selected.

#include "RunScreenFixture.h"

#include "data/CTblString.h"
#include "engine/core/Preferences.h"
#include "engine/ui/Text.h"
#include "run/Hero.h"
#include "ui/meta/UICharacterInfo.h"
#include "ui/meta/UIShop.h"
#include "ui/meta/UIShopItem.h"
#include "ui/meta/UIWatchVideo.h"

using namespace spire;
using Brenvik::Core::CTblString;

namespace {

class Shop : public RunScreens {
 protected:
  void SetUp() override {
    PlayerPrefs::SetInt("tutorialCompleted", 1);
    CTblString::Instance().SetLanguage("English");
    data().Load();
    Build(1);
    shop = UIShop::Instance();
    ASSERT_NE(shop, nullptr);
    shop->Show();
    h.Step(2);
    heroes = UIShop::HeroTemplates();
    ASSERT_GE(heroes.size(), 5u);
  }
  std::string TextOf(const Ref<Text>& t) { return t ? t->text : "<none>"; }
  bool Active(const Ref<GameObject>& o) { return o && o->ActiveSelf(); }
  UIShop* shop = nullptr;
  std::vector<Ref<GameObject>> heroes;
};

TEST_F(Shop, HeroesAreDistinctTemplatesOfOneSkeletonWithOwnIdsAndPrices) {
  std::vector<int> ids;
  for (size_t i = 0; i < heroes.size(); ++i) {
    Hero* hero = heroes[i]->GetComponent<Hero>();
    ASSERT_NE(hero, nullptr) << heroes[i]->Name();
    EXPECT_EQ(hero->id, static_cast<int>(i)) << "a hero's id is its place in the run's list";
    EXPECT_EQ(heroes[i]->GetComponents<Hero>().size(), 1u);
    EXPECT_NE(heroes[i]->transform()->Find("Hips/Spine/Chest/Neck/Head"), nullptr) << heroes[i]->Name();
    for (const char* key : {"HeroName_{:02}", "HeroDesc_{:02}"}) {
      const std::string k = fmt::format(fmt::runtime(key), hero->id);
      for (const char* lang : {"English", "ChineseSimplified"}) {
        CTblString::Instance().SetLanguage(lang);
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
  row->GetComponent<UIShopItem>()->OnClick_Item();
  EXPECT_EQ(shop->heroId, 3);
  EXPECT_EQ(TextOf(shop->nameText), CTblString::Instance().GetValue("HeroName_03"));
  EXPECT_EQ(TextOf(shop->descText), CTblString::Instance().GetValue("HeroDesc_03"));
  EXPECT_EQ(TextOf(shop->coinText), std::to_string(shop->heroCost));
  EXPECT_TRUE(Active(shop->buyButton));

  // The same template again: nothing is rewritten.
  shop->nameText->text = "marker";
  shop->UpdateHeroSelect(heroes[3].Get());
  EXPECT_EQ(TextOf(shop->nameText), "marker");
  shop->UpdateHeroSelect(heroes[2].Get());
  EXPECT_EQ(TextOf(shop->nameText), CTblString::Instance().GetValue("HeroName_02"));
}

TEST_F(Shop, ShortOfThePriceBuyOffersTheVideoAndSpendsNothing) {
  shop->UpdateHeroSelect(heroes[2].Get());
  const int price = shop->heroCost;
  ASSERT_GT(price, 100) << "a price other than a flat 100 shows the charge is the hero's own";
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
  EXPECT_EQ(PlayerPrefs::GetInt("HeroSelected"), 4) << "stored";
  h.StepSeconds(1.5f);
  ASSERT_NE(gm()->myHeroNow.Get(), nullptr);
  EXPECT_EQ(gm()->myHeroNow->GetComponent<Hero>()->id, 4) << "the waiting hero is swapped";

  Build(1);  // the next run
  ASSERT_NE(gm()->myHeroNow.Get(), nullptr);
  EXPECT_EQ(gm()->myHeroNow->GetComponent<Hero>()->id, 4);
}

TEST_F(Shop, SelectingAHeroNotOwnedDoesNothing) {
  shop->UpdateHeroSelect(heroes[1].Get());
  shop->OnClick_Select();
  EXPECT_EQ(data().HeroSelected, 0);
}

TEST_F(Shop, AStoredHeroPastTheListFallsBackToTheFirst) {
  data().HeroSelected = 99;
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
  h.StepSeconds(0.6f);
  EXPECT_EQ(TextOf(info->trainLevelText), "1");
  EXPECT_EQ(TextOf(info->maxLifeText), "35.5M");
  data().maxHeight = 40;
  data().rank = 2;
  h.StepSeconds(0.6f);
  EXPECT_EQ(TextOf(info->maxLifeText), "40M");
  EXPECT_EQ(TextOf(info->trainLevelText), "3");
  EXPECT_EQ(UICharacterInfo::HeightText(0.1f), "0.1M") << "shortest form, no float noise";
}

}  // namespace
