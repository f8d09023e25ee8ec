/*
 * Lets the player view heroes, buy them with coins and choose the one for the next run.
 * UpdateHeroSelect copies id and price from a hero template into heroId and heroCost, which the
 * buttons and the purchase then work from, and ShowPreview puts a still of that hero on a stage
 * with its own camera. While the shop is open, LateUpdate keeps the screens below covered and fits
 * the camera to the space the panel leaves. OnDisable undoes all this: it brings back the waiting
 * hero and the covered screens and destroys the preview and its camera.
 */
#include "ui/meta/UIShop.h"

#include <fmt/format.h>
#include "data/CTblString.h"
#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "run/GameManager.h"
#include "run/Hero.h"
#include "run/HeroStill.h"
#include "ui/framework/ScreenHelpers.h"
#include "ui/meta/UICharacterInfo.h"
#include "ui/meta/UIWatchVideo.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace spire;

namespace {

Hero* HeroOf(GameObject* o) { return o ? o->GetComponent<Hero>() : nullptr; }

void SetActive(const Ref<GameObject>& o, bool active) {
  if (GameObject* g = o.Get()) g->SetActive(active);
}

}  // namespace

// The order of this list matters: HeroSelected is an index into it, so both sources have to list
// the heroes alike for a stored choice to mean the same hero inside and outside the game scene.
std::vector<Ref<GameObject>> UIShop::HeroTemplates() {
  std::vector<Ref<GameObject>> list;
  if (GameManager* run = GameManager::Find()) {
    list = run->listCharacters;
  } else {
    // Outside the game scene: the heroes folder, in id order (the game scene lists them so).
    std::vector<GameObject*> found;
    for (GameObject* o : Resources::LoadAllPrefabs("Prefabs/Heroes"))
      if (HeroOf(o)) found.push_back(o);
    // Stable, so heroes that share an id keep the order in which they were loaded.
    std::stable_sort(found.begin(), found.end(),
                     [](GameObject* a, GameObject* b) { return HeroOf(a)->id < HeroOf(b)->id; });
    for (GameObject* o : found) list.emplace_back(o);
  }
  return list;
}

// The id is padded to two digits: 3 gives "HeroName_03", 12 gives "HeroName_12".
std::string UIShop::HeroNameKey(int id) { return fmt::format("HeroName_{:02}", id); }
std::string UIShop::HeroDescKey(int id) { return fmt::format("HeroDesc_{:02}", id); }

void UIShop::Start() { heroArray = HeroTemplates(); }

void UIShop::PlacePanel() {
  // Portrait: the panel along the bottom, the hero above it. Landscape: the panel on the right,
  // the hero on the left.
  landscape_ = Screen::Width() > Screen::Height();
  auto* rect = panel ? panel->GetComponent<RectTransform>() : nullptr;
  if (!rect) return;
  if (landscape_) {
    // Anchors and pivot share one point, the middle of the right edge, so the offset of -40 is
    // simply the gap between the panel and that edge.
    rect->SetAnchorMin({1, 0.5f});
    rect->SetAnchorMax({1, 0.5f});
    rect->SetPivot({1, 0.5f});
    rect->SetAnchoredPosition({-40, 0});
  } else {
    rect->SetAnchorMin({0.5f, 0});
    rect->SetAnchorMax({0.5f, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetAnchoredPosition({0, 30});
  }
}

void UIShop::OnShow() {
  PlacePanel();
  // In the game scene the waiting hero steps aside for the one on the pedestal.
  if (GameManager* run = GameManager::Find())
    if (GameObject* hero = run->myHeroNow.Get()) hero->SetActive(false);
  // Must come before CoverScreensBelow, which covers only siblings with a lower index than the
  // shop.
  transform()->SetAsLastSibling();
  CoverScreensBelow();
  if (!heroSelect) {
    // The hero of the next run first.
    std::vector<Ref<GameObject>> list = HeroTemplates();
    int index = GameData::Instance().HeroSelected;
    // A stored index that does not fit this list falls back to the first hero.
    if (index < 0 || index >= static_cast<int>(list.size())) index = 0;
    if (!list.empty()) UpdateHeroSelect(list[static_cast<size_t>(index)].Get());
  } else {
    // Opened again with a hero already chosen: the texts still hold, but ownership may have
    // changed and OnDisable destroyed the preview, so these two are renewed.
    RefreshButtons();
    ShowPreview();
  }
}

void UIShop::UpdateHeroSelect(GameObject* _heroSelect) {
  if (!_heroSelect) return;
  // Asking for the hero already shown changes nothing, so its preview is not rebuilt and keeps its
  // turn.
  if (heroSelect.Get() == _heroSelect) return;
  Hero* hero = HeroOf(_heroSelect);
  if (!hero) {
    Log::Warning("UIShop: {} is not a hero template", _heroSelect->Name());
    return;
  }
  heroSelect = _heroSelect;
  heroId = hero->id;
  heroCost = hero->cost;
  auto& table = Brenvik::Core::CTblString::Instance();
  if (Text* t = nameText.Get()) t->text = table.GetValue(HeroNameKey(heroId));
  if (Text* t = descText.Get()) t->text = table.GetValue(HeroDescKey(heroId));
  if (Text* t = coinText.Get()) t->text = std::to_string(heroCost);
  RefreshButtons();
  ShowPreview();
}

// Exactly one of the two buttons is active, depending on whether the hero shown is owned.
void UIShop::RefreshButtons() {
  bool owned = GameData::Instance().HasUnlockHero(heroId);
  SetActive(buyButton, !owned);
  SetActive(selectButton, owned);
}

void UIShop::OnClick_Buy() {
  if (!heroSelect) return;
  GameData& data = GameData::Instance();
  // A hero already owned is never charged again; the buttons are just brought up to date.
  if (data.HasUnlockHero(heroId)) {
    RefreshButtons();
    return;
  }
  // The price on the screen is the price paid, and the hero shown is the hero bought.
  if (data.coin < heroCost) {
    if (auto* offer = UIWatchVideo::Instance()) {
      offer->Show();
      offer->transform()->SetAsLastSibling();  // over the shop
    }
    return;
  }
  data.ChangeCoin(-heroCost, false);
  data.UnlockHero(heroId);
  SetActive(selectButton, true);
  SetActive(buyButton, false);
}

void UIShop::OnClick_Select() {
  PlayClick();
  GameObject* shown = heroSelect.Get();
  // Ownership is checked here as well, so the choice does not rely on the button being hidden.
  if (!shown || !GameData::Instance().HasUnlockHero(heroId)) return;
  std::vector<Ref<GameObject>> list = HeroTemplates();
  auto it =
      std::find_if(list.begin(), list.end(), [shown](const Ref<GameObject>& r) { return r.Get() == shown; });
  if (it == list.end()) return;
  GameData& data = GameData::Instance();
  // Stored as the position in the template list, not as the hero's id: the third template is
  // stored as 2.
  data.HeroSelected = static_cast<int>(it - list.begin());
  data.Save();
  // Done before Hide, because OnDisable then turns on whichever hero myHeroNow holds.
  if (GameManager* run = GameManager::Find()) run->ReplaceWaitingHero();
  Hide();
}

void UIShop::OnClick_Close() { Hide(); }

void UIShop::OnClick_Info() {
  PlayClick();
  if (auto* info = UICharacterInfo::Instance()) {
    info->Show();
    info->transform()->SetAsLastSibling();  // over the shop
  }
}

void UIShop::ShowPreview() {
  // One preview at a time: the old still goes before the next is made, or both would stand on the
  // same spot.
  if (GameObject* old = preview_.Get()) spire::Destroy(old);
  preview_ = nullptr;
  GameObject* original = heroSelect.Get();
  if (!original) return;
  // Facing its camera, which looks along +z.
  preview_ = HeroStill::Make(original, kStage, Quaternion::LookRotation({0, 0, -1}), Layer::kPreview, true);
  preview_->SetName("ShopPreview");
  // Made once per opening and reused when another hero is shown; OnDisable destroys it.
  if (!previewCamera_) {
    GameObject* eye = World::Current()->CreateGameObject("ShopPreviewCamera");
    auto* camera = eye->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::Depth;  // the world stays visible around the hero
    // Draws the preview layer alone, the one the still is put on, so nothing else from the world
    // appears in this view.
    camera->cullingMask = LayerMask(1u << Layer::kPreview);
    camera->depth = 50;  // after the world's cameras
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 30;
    camera->SetEnabled(false);  // until the panel has settled
    previewCamera_ = camera;
    // Forgets the panel position of an earlier opening, so that the settled test starts anew.
    lastPanel_ = {};
  }
  Camera* camera = previewCamera_.Get();
  camera->fieldOfView = previewFieldOfView;
  // A little above the hero's middle, looking slightly down onto the pedestal.
  const Vector3 aim = kStage + Vector3(0, 0.95f, 0);
  // The eye is 0.9 above the aim point and previewDistance in front of it. At a distance of 3 the
  // camera looks down by about 17 degrees.
  const Vector3 eye = aim + Vector3(0, 0.9f, -previewDistance);
  camera->transform()->SetPosition(eye);
  camera->transform()->SetRotation(Quaternion::LookRotation(aim - eye));
}

// Runs every frame, so the view follows the panel as it slides and as the screen size changes.
// Sizes below one pixel are turned away because the code divides by them.
void UIShop::PlacePreviewCamera() {
  Camera* camera = previewCamera_.Get();
  auto* rect = panel ? panel->GetComponent<RectTransform>() : nullptr;
  const float sw = static_cast<float>(Screen::Width()), sh = static_cast<float>(Screen::Height());
  if (!camera || !rect || sw < 1 || sh < 1) return;
  const Rect local = rect->GetRect();
  const Vector2 a = rect->LocalToScreenPoint({local.XMin(), local.YMin()});
  const Vector2 b = rect->LocalToScreenPoint({local.XMax(), local.YMax()});
  // Built from the smaller coordinates and absolute differences, so it holds whichever way round
  // the two corners come out.
  const Rect onScreen{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  // The hero shows once the panel stands still (it slides in), in the part it leaves free.
  const bool settled = std::fabs(onScreen.x - lastPanel_.x) < 0.5f &&
                       std::fabs(onScreen.y - lastPanel_.y) < 0.5f &&
                       std::fabs(onScreen.width - lastPanel_.width) < 0.5f &&
                       std::fabs(onScreen.height - lastPanel_.height) < 0.5f;
  // Remembered for the next frame's comparison. The first frame of an opening compares with an
  // empty rectangle, so a panel of normal size counts as settled on the second frame at the
  // earliest.
  lastPanel_ = onScreen;
  Rect free;
  const float gap = 0.02f;
  if (landscape_) {
    // Fractions of the screen: a panel starting at 1200 of 1920 pixels gives 0.625 - 0.02 = 0.605,
    // and the hero gets the width from 0 to there.
    const float right = std::clamp(onScreen.x / sw - gap, 0.0f, 1.0f);
    free = {0, 0.04f, right, 0.92f};
  } else {
    const float bottom = std::clamp((onScreen.y + onScreen.height) / sh + gap, 0.0f, 1.0f);
    // The hero's area starts just above the panel: with the panel's top at 960 of 1920 pixels,
    // bottom is 0.52 and the height 0.45. A panel reaching almost to the top gives height 0, not a
    // negative one.
    free = {0.05f, bottom, 0.9f, std::max(0.0f, 0.97f - bottom)};
  }
  camera->SetRect(free);
  // The camera also stays off when the free area is under 16 pixels in either direction.
  camera->SetEnabled(settled && free.width * sw >= 16 && free.height * sh >= 16);
}

void UIShop::CoverScreensBelow() {
  // Again every frame, after the animators: a screen's own show animation may drive its group.
  for (Covered& c : covered_)
    if (CanvasGroup* group = c.group.Get()) {
      group->alpha = 0;
      group->interactable = false;
      group->blocksRaycasts = false;
    }
  Transform* parent = transform()->Parent();
  if (!parent) return;
  const int mine = transform()->GetSiblingIndex();
  // Lower siblings lie beneath the shop. They are made invisible and deaf to input through their
  // group but stay active, so covering does not disable them.
  for (int i = 0; i < mine && i < parent->ChildCount(); ++i) {
    GameObject* screen = parent->GetChild(i)->gameObject();
    if (!screen->ActiveSelf()) continue;
    if (std::any_of(covered_.begin(), covered_.end(),
                    [screen](const Covered& c) { return c.screen.Get() == screen; }))
      continue;
    Covered c;
    c.screen = screen;
    CanvasGroup* group = screen->GetComponent<CanvasGroup>();
    if (!group) {
      group = screen->AddComponent<CanvasGroup>();
      // Marks a group that exists only for covering, to be removed afterwards instead of restored.
      c.added = true;
    } else {
      // Saved before the group is changed below; UncoverScreens puts these values back.
      c.alpha = group->alpha;
      c.interactable = group->interactable;
      c.blocksRaycasts = group->blocksRaycasts;
    }
    c.group = group;
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
    covered_.push_back(std::move(c));
  }
}

void UIShop::UncoverScreens() {
  for (Covered& c : covered_) {
    CanvasGroup* group = c.group.Get();
    // The screen or its group may have been destroyed while the shop was open.
    if (!group) continue;
    if (c.added) {
      spire::Destroy(group);
    } else {
      group->alpha = c.alpha;
      group->interactable = c.interactable;
      group->blocksRaycasts = c.blocksRaycasts;
    }
  }
  // Emptied so that the next opening saves fresh values.
  covered_.clear();
}

void UIShop::Update() {
  if (GameObject* p = preview_.Get()) {
    Transform* t = p->transform();
    // Unscaled time keeps the hero turning while the game's time is stopped. The step is
    // multiplied on the left, so the turn is about the world's vertical axis: at a turnSpeed of
    // 30, a frame of 0.1 s turns it 3 degrees.
    t->SetRotation(Quaternion::Euler(0, turnSpeed * Time::UnscaledDeltaTime(), 0) * t->Rotation());
  }
}

void UIShop::LateUpdate() {
  // A screen shown under the shop after it opened (the run's pre-start screen once the tower is
  // built) is covered too.
  CoverScreensBelow();
  PlacePreviewCamera();
}

// Cleanup sits here and not in OnClick_Close, so it also runs when the shop is switched off in
// some other way.
void UIShop::OnDisable() {
  if (GameManager* run = GameManager::Find())
    if (GameObject* hero = run->myHeroNow.Get()) hero->SetActive(true);
  UncoverScreens();
  if (GameObject* p = preview_.Get()) spire::Destroy(p);
  preview_ = nullptr;
  // Destroys the whole object made for the camera, not just the component; the next ShowPreview
  // makes a new one.
  if (Camera* c = previewCamera_.Get()) spire::Destroy(c->gameObject());
  previewCamera_ = nullptr;
}

void UIShop::VisitFields(FieldVisitor& v) {
  // Only template data is listed; the hero shown, the preview and the covered screens belong to a
  // single run of the program.
  Component::VisitFields(v);
  v.Field("nameText", nameText);
  v.Field("descText", descText);
  v.Field("coinText", coinText);
  v.Field("buyButton", buyButton);
  v.Field("selectButton", selectButton);
  v.Field("panel", panel);
  v.Field("previewDistance", previewDistance);
  v.Field("previewFieldOfView", previewFieldOfView);
  v.Field("turnSpeed", turnSpeed);
}

void UIShop::Register() {
  RegisterScreen("UIShop")
      .Method("OnClick_Buy", &UIShop::OnClick_Buy)
      .Method("OnClick_Select", &UIShop::OnClick_Select)
      .Method("OnClick_Close", &UIShop::OnClick_Close)
      .Method("OnClick_Info", &UIShop::OnClick_Info);
}
