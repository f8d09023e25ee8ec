/*
 * Shows a promotion record in a screen that is reused by name or built from a prefab. The static
 * Show finds or creates the object, then passes the record to the component's ShowPromo, which
 * checks the picture file, stores the record and loads the picture. The picture's click handler
 * reads that stored record, so it stays idle until ShowPromo has accepted one.
 */
#include "services/UIPromo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "platform/Application.h"
#include "ui/framework/ScreenRoot.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace spire;

GameObject* UIPromo::Show(const SPromoInfo& info) {
  const std::string name = info.IsBanner == 1 ? "UIPromo_Banner" : "UIPromo";
  World* world = World::Current();
  GameObject* screen = nullptr;
  // Banner and full-screen promotions share this component, so the object's name tells them apart.
  // With several matches the last one found is used.
  if (world)
    for (UIPromo* p : world->FindObjectsOfType<UIPromo>(true))
      if (p->gameObject()->Name() == name) screen = p->gameObject();
  if (screen) {
    screen->SetActive(true);
  } else if (GameObject* original = Resources::LoadPrefab("Prefabs/" + name)) {
    GameObject* canvas = Brenvik::Core::ScreenRoot::FindOrCreateCanvas();
    screen = Instantiate(original, canvas->transform(), false);
    // The next Show looks for exactly this name; without it each call would build another screen.
    screen->SetName(name);
    Brenvik::Core::ScreenRoot::FillCanvas(screen);
  }
  if (!screen) {
    Log::Error("UIPromo: no template Prefabs/{}", name);
    return nullptr;
  }
  if (auto* promo = screen->GetComponent<UIPromo>()) promo->ShowPromo(info);
  return screen;
}

bool UIPromo::ShowPromo(const SPromoInfo& info) {
  std::error_code ec;
  // The error_code overload reports a bad path as false instead of throwing. The previous record
  // and picture then stay as they were.
  if (!std::filesystem::is_regular_file(info.PicPath, ec)) return false;
  m_promoInfo = info;
  shown_ = true;
  std::ifstream in(info.PicPath, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::shared_ptr<Texture> texture = Texture::Decode(bytes.str(), info.PicPath);
  // The record is already stored here, so the result is true even without a picture, and a tap
  // still opens the address.
  if (!texture) {
    Log::Error("UIPromo: cannot read the picture {}", info.PicPath);
    return true;
  }
  if (Image* pic = m_Pic.Get()) pic->sprite = Sprite::Create(texture, {}, {0, 0});
  return true;
}

void UIPromo::OnClick_Pic() {
  if (shown_ && !m_promoInfo.TargetUrl.empty()) Application::OpenURL(m_promoInfo.TargetUrl);
}

void UIPromo::OnClick_Close() { spire::Destroy(gameObject()); }

void UIPromo::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("m_Pic", m_Pic);
}

void UIPromo::Register() {
  TypeRegistry::Register<UIPromo, Component>("UIPromo")
      .Method("OnClick_Close", &UIPromo::OnClick_Close)
      .Method("OnClick_Pic", &UIPromo::OnClick_Pic);
}
