#include "ui/meta/UIShop.h"

#include <fmt/format.h>
#include "data/CTblString.h"
#include "data/GameData.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "run/GameManager.h"
#include "run/Hero.h"
#include "run/HeroLook.h"
#include "ui/framework/ScreenHelpers.h"
#include "ui/ingame/UIGame.h"
#include "ui/meta/UICharacterInfo.h"
#include "ui/meta/UIWatchVideo.h"

#include <algorithm>
#include <string>

using namespace spire;

namespace {

Hero* HeroOf(GameObject* o) { return o ? o->GetComponent<Hero>() : nullptr; }

void SetActive(const Ref<GameObject>& o, bool active) {
  if (GameObject* g = o.Get()) g->SetActive(active);
}

}  // namespace

std::vector<Ref<GameObject>> UIShop::HeroTemplates() {
  std::vector<Ref<GameObject>> list;
  if (GameManager* run = GameManager::Find()) {
    list = run->listCharacters;
  } else {
    // Outside the game scene: the heroes folder, in id order (the game scene lists them so).
    std::vector<GameObject*> found;
    for (GameObject* o : Resources::LoadAllPrefabs("Prefabs/Heroes"))
      if (HeroOf(o)) found.push_back(o);
    std::stable_sort(found.begin(), found.end(),
                     [](GameObject* a, GameObject* b) { return HeroOf(a)->id < HeroOf(b)->id; });
    for (GameObject* o : found) list.emplace_back(o);
  }
  return list;
}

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
  // In the game scene the waiting hero and the pre-start screen step aside for the preview.
  if (GameManager* run = GameManager::Find())
    if (GameObject* hero = run->myHeroNow.Get()) hero->SetActive(false);
  HidePrestart();
  if (!heroSelect) {
    // The hero of the next run first.
    std::vector<Ref<GameObject>> list = HeroTemplates();
    int index = GameData::Instance().HeroSelected;
    if (index < 0 || index >= static_cast<int>(list.size())) index = 0;
    if (!list.empty()) UpdateHeroSelect(list[static_cast<size_t>(index)].Get());
  } else {
    RefreshButtons();
    ShowPreview();
  }
}

void UIShop::UpdateHeroSelect(GameObject* _heroSelect) {
  if (!_heroSelect) return;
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

void UIShop::RefreshButtons() {
  bool owned = GameData::Instance().HasUnlockHero(heroId);
  SetActive(buyButton, !owned);
  SetActive(selectButton, owned);
}

void UIShop::OnClick_Buy() {
  if (!heroSelect) return;
  GameData& data = GameData::Instance();
  if (data.HasUnlockHero(heroId)) {
    RefreshButtons();
    return;
  }
  // The price on the screen is the price paid, and the hero shown is the hero bought.
  if (data.coin < heroCost) {
    if (auto* offer = UIWatchVideo::Instance()) offer->Show();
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
  if (!shown || !GameData::Instance().HasUnlockHero(heroId)) return;
  std::vector<Ref<GameObject>> list = HeroTemplates();
  auto it =
      std::find_if(list.begin(), list.end(), [shown](const Ref<GameObject>& r) { return r.Get() == shown; });
  if (it == list.end()) return;
  GameData& data = GameData::Instance();
  data.HeroSelected = static_cast<int>(it - list.begin());
  data.Save();
  if (GameManager* run = GameManager::Find()) run->ReplaceWaitingHero();
  Hide();
}

void UIShop::OnClick_Close() { Hide(); }

void UIShop::OnClick_Info() {
  PlayClick();
  if (auto* info = UICharacterInfo::Instance()) info->Show();
}

void UIShop::ShowPreview() {
  if (GameObject* old = preview_.Get()) spire::Destroy(old);
  preview_ = nullptr;
  GameObject* original = heroSelect.Get();
  Camera* camera = Camera::Main();
  if (!original || !camera) return;
  Transform* eye = camera->transform();
  Vector3 forward = eye->Forward();
  forward.y = 0;
  if (forward.Magnitude() < 0.01f) forward = {0, 0, 1};
  forward = forward.Normalized();
  // The hero's feet in the part of the view the panel leaves free.
  Vector3 at = landscape_ ? camera->ViewportToWorldPoint({0.25f, 0.2f, previewDistance})
                          : camera->ViewportToWorldPoint({0.5f, 0.47f, previewDistance});
  GameObject* copy = Instantiate(original, at, Quaternion::LookRotation(forward * -1.0f));
  copy->SetName("ShopPreview");
  copy->SetTag("Untagged");
  // A still figure: no physics, input or abilities, only its look and its idle animation.
  for (const auto& c : copy->Components()) {
    Component* comp = c.get();
    if (comp == copy->transform() || dynamic_cast<Animator*>(comp) || dynamic_cast<HeroLook*>(comp)) continue;
    if (auto* body = dynamic_cast<Rigidbody*>(comp)) body->SetKinematic(true);
    comp->SetEnabled(false);
  }
  if (GameObject* pedestal = Resources::LoadPrefab("Prefabs/Heroes/Pedestal"))
    Instantiate(pedestal, copy->transform(), false);
  preview_ = copy;
}

void UIShop::HidePrestart() {
  if (UIGame* prestart = UIGame::Find(); prestart && prestart->gameObject()->ActiveSelf()) {
    prestart->HideImmediate();
    hidPrestart_ = true;
  }
}

void UIShop::Update() {
  HidePrestart();  // the run may show its pre-start screen after the shop opened
  if (GameObject* p = preview_.Get()) {
    Transform* t = p->transform();
    t->SetRotation(Quaternion::Euler(0, turnSpeed * Time::UnscaledDeltaTime(), 0) * t->Rotation());
  }
}

void UIShop::OnDisable() {
  if (GameManager* run = GameManager::Find())
    if (GameObject* hero = run->myHeroNow.Get()) hero->SetActive(true);
  if (hidPrestart_)
    if (UIGame* prestart = UIGame::Find()) prestart->Show();
  hidPrestart_ = false;
  if (GameObject* p = preview_.Get()) spire::Destroy(p);
  preview_ = nullptr;
}

void UIShop::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("nameText", nameText);
  v.Field("descText", descText);
  v.Field("coinText", coinText);
  v.Field("buyButton", buyButton);
  v.Field("selectButton", selectButton);
  v.Field("panel", panel);
  v.Field("previewDistance", previewDistance);
  v.Field("turnSpeed", turnSpeed);
}

void UIShop::Register() {
  RegisterScreen("UIShop")
      .Method("OnClick_Buy", &UIShop::OnClick_Buy)
      .Method("OnClick_Select", &UIShop::OnClick_Select)
      .Method("OnClick_Close", &UIShop::OnClick_Close)
      .Method("OnClick_Info", &UIShop::OnClick_Info);
}
