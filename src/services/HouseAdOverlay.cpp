/*
 * Builds the advertisement and the banner once as inactive objects under one persistent root, then
 * switches them on and off. A request enters through the presenter, which fetches or builds the
 * overlay; Open stores the callback, Update counts down, and both the timer and the close button
 * end in Finish, which hands the result back. The banner runs apart from this: its visibility
 * feeds ApplyInset, which LateUpdate repeats so that a new scene canvas or a changed scale is
 * picked up.
 */
#include "services/HouseAdOverlay.h"

#include "data/CTblString.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/ScreenRoot.h"

#include <cmath>

using namespace spire;

namespace {

// Set at the end of Instance; once it yields null, the next Instance call builds a new overlay.
Ref<HouseAdOverlay> gOverlay;

Color Hex(const char* hex) {
  Color c;
  Color::FromHex(hex, c);
  return c;
}

std::string Tr(const char* key) { return Brenvik::Core::CTblString::Instance().GetValue(key); }

// A child stretched between two anchor corners of its parent.
GameObject* Box(GameObject* parent, const char* name, Vector2 min, Vector2 max) {
  GameObject* o = World::Current()->CreateGameObject(name, parent->transform());
  o->SetLayer(Layer::kUI);
  auto* r = o->AddComponent<RectTransform>();
  r->SetAnchorMin(min);
  r->SetAnchorMax(max);
  // Zero offsets make the child fill the area between its anchors. Where both anchors coincide on
  // an axis there is no area, so the caller has to give a size delta.
  r->SetOffsetMin({0, 0});
  r->SetOffsetMax({0, 0});
  return o;
}

Image* Fill(GameObject* o, const char* color, const char* sprite = nullptr) {
  auto* image = o->AddComponent<Image>();
  image->color = Hex(color);
  if (sprite) {
    image->sprite = Resources::Load<Sprite>(sprite);
    image->type = ImageType::Sliced;
  }
  return image;
}

Text* Label(GameObject* o, const std::string& text, int size, const char* color) {
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = Hex(color);
  t->alignment = TextAnchor::MiddleCenter;
  // Labels take no raycasts, so a press on the caption reaches the button beneath it.
  t->SetRaycastTarget(false);
  return t;
}

}  // namespace

HouseAdOverlay* HouseAdOverlay::Instance() {
  if (HouseAdOverlay* o = gOverlay.Get()) return o;
  World* world = World::Current();
  if (!world) return nullptr;
  GameObject* root = world->CreateGameObject("HouseAdOverlay");
  root->SetLayer(Layer::kUI);
  root->AddComponent<RectTransform>();
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = kSortingOrder;
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->matchWidthOrHeight = 0.5f;  // portrait and landscape alike
  DontDestroyOnLoad(root);
  HouseAdOverlay* overlay = root->AddComponent<HouseAdOverlay>();
  // Built before the overlay is handed out, so that Open and SetBannerVisible find their objects
  // on the very first call.
  overlay->Build();
  gOverlay = overlay;
  return overlay;
}

void HouseAdOverlay::Build() {
  GameObject* root = gameObject();

  // The banner: a strip over the whole width at the bottom.
  GameObject* banner = Box(root, "Banner", {0, 0}, {1, 0});
  // Both anchors lie on the bottom edge, so the height comes from the size delta alone, and the
  // pivot at y 0 makes the strip grow upwards.
  banner->GetComponent<RectTransform>()->SetSizeDelta({0, kBannerHeight});
  banner->GetComponent<RectTransform>()->SetPivot({0.5f, 0});
  Fill(banner, "#1B2A41");
  Fill(Box(banner, "Stripe", {0, 1}, {1, 1}), "#F2A541")->rectTransform()->SetSizeDelta({0, 6});
  GameObject* badge = Box(banner, "Badge", {0, 0.5f}, {0, 0.5f});
  badge->GetComponent<RectTransform>()->SetSizeDelta({90, 56});
  badge->GetComponent<RectTransform>()->SetAnchoredPosition({70, 0});
  Fill(badge, "#F2A541", "UI/Sprites/Button");
  Label(Box(badge, "Label", {0, 0}, {1, 1}), Tr("HouseAd_Label"), 34, "#2B2118");
  GameObject* bannerText = Box(banner, "Text", {0, 0}, {1, 1});
  // Clears the badge: with a centred pivot, 90 wide at x 70, it ends at 70 + 45 = 115.
  bannerText->GetComponent<RectTransform>()->SetOffsetMin({130, 0});
  Label(bannerText, Tr("HouseAd_Banner"), 40, "#FFFFFF");
  banner->SetActive(false);
  banner_ = banner;

  // The full-screen advertisement.
  GameObject* full = Box(root, "Advert", {0, 0}, {1, 1});
  Fill(full, "#0E1626");
  GameObject* card = Box(full, "Card", {0.08f, 0.1f}, {0.92f, 0.86f});
  Fill(card, "#7FC8F8", "UI/Sprites/Panel");
  Fill(Box(card, "Sea", {0.02f, 0.02f}, {0.98f, 0.3f}), "#1D6FA3");
  Fill(Box(card, "Wave", {0.02f, 0.3f}, {0.98f, 0.32f}), "#BFE6FF");
  Fill(Box(card, "Tower", {0.4f, 0.14f}, {0.6f, 0.74f}), "#8D7B68");
  // The ledges climb by 0.11 and alternate sides: i = 0 gives y 0.24 at x 0.36, i = 1 gives 0.35
  // at 0.56, and i = 4 ends at 0.68, below the tower's top at 0.74.
  for (int i = 0; i < 5; ++i) {
    float y = 0.24f + i * 0.11f;
    float x = i % 2 ? 0.56f : 0.36f;
    Fill(Box(card, "Ledge", {x, y}, {x + 0.08f, y + 0.012f}), "#D9C5A0");
  }
  Fill(Box(card, "Pole", {0.495f, 0.74f}, {0.505f, 0.84f}), "#3A3A3A");
  Fill(Box(card, "Flag", {0.505f, 0.79f}, {0.58f, 0.84f}), "#E84855");
  Label(Box(card, "Title", {0, 0.88f}, {1, 0.99f}), Tr("HouseAd_Title"), 96, "#1B2A41");
  Label(Box(card, "Tagline", {0.05f, 0.02f}, {0.95f, 0.14f}), Tr("HouseAd_Tagline"), 48, "#FFFFFF");

  GameObject* ad = Box(full, "Badge", {0.08f, 0.87f}, {0.08f, 0.87f});
  ad->GetComponent<RectTransform>()->SetPivot({0, 0});
  ad->GetComponent<RectTransform>()->SetSizeDelta({110, 64});
  Fill(ad, "#F2A541", "UI/Sprites/Button");
  Label(Box(ad, "Label", {0, 0}, {1, 1}), Tr("HouseAd_Label"), 38, "#2B2118");

  GameObject* countdown = Box(full, "Countdown", {0.08f, 0.02f}, {0.92f, 0.09f});
  countdownText_ = Label(countdown, "", 52, "#FFFFFF");

  GameObject* close = Box(full, "Close", {0.92f, 0.87f}, {0.92f, 0.87f});
  auto* closeRect = close->GetComponent<RectTransform>();
  closeRect->SetPivot({1, 0});
  closeRect->SetSizeDelta({220, 90});
  Fill(close, "#E84855", "UI/Sprites/Button");
  close->AddComponent<Button>()->onClick.AddListener([this] { OnClick_Close(); });
  Label(Box(close, "Label", {0, 0}, {1, 1}), Tr("Close"), 44, "#FFFFFF");
  full->SetActive(false);
  fullScreen_ = full;
}

// Refuses a request while another is open and leaves the running one untouched; the refused
// callback is dropped without being called.
bool HouseAdOverlay::Open(const AdShowRequest& request, AdPresenter::Closed closed) {
  if (open_) return false;
  request_ = request;
  closed_ = std::move(closed);
  // A negative countdown counts as 0, and the advertisement then ends as watched at the next
  // Update.
  secondsLeft_ = std::max(0.0f, request.countdownSeconds);
  // No countdown value equals -1, so the text is written even when it starts at the number last
  // shown.
  shownSeconds_ = -1;
  open_ = true;
  if (GameObject* full = fullScreen_.Get()) full->SetActive(true);
  RefreshCountdown();
  return true;
}

void HouseAdOverlay::Update() {
  if (!open_) return;
  secondsLeft_ -= Time::UnscaledDeltaTime();
  if (secondsLeft_ <= 0) {
    secondsLeft_ = 0;
    Finish(true);
    return;
  }
  RefreshCountdown();
}

void HouseAdOverlay::RefreshCountdown() {
  // Rounds up, so 4.2 seconds left reads 5 and the text does not reach 0 while time remains.
  int seconds = static_cast<int>(std::ceil(secondsLeft_));
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  const char* key = request_.kind == AdKind::Rewarded ? "HouseAd_RewardIn" : "HouseAd_ClosesIn";
  if (Text* t = countdownText_.Get()) t->text = Brenvik::Core::CTblString::Instance().GetValue(key, seconds);
}

void HouseAdOverlay::OnClick_Close() {
  if (open_) Finish(secondsLeft_ <= 0);
}

// The state is cleared and the callback moved out before it is called, so the callback may open
// the next advertisement at once: Open finds open_ false, and nothing here overwrites the new
// closed_ afterwards.
void HouseAdOverlay::Finish(bool watchedToEnd) {
  open_ = false;
  if (GameObject* full = fullScreen_.Get()) full->SetActive(false);
  AdPresenter::Closed report = std::move(closed_);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  closed_ = nullptr;
  if (report) report(watchedToEnd);
}

void HouseAdOverlay::SetBannerVisible(bool visible) {
  bannerVisible_ = visible;
  if (GameObject* b = banner_.Get()) b->SetActive(visible);
  ApplyInset();
}

void HouseAdOverlay::LateUpdate() {
  // With the banner hidden and no inset applied there is nothing to follow, and the canvas lookup
  // is spared.
  if (bannerVisible_ || appliedInset_ != 0) ApplyInset();
}

void HouseAdOverlay::ApplyInset() {
  // The screens' canvas changes with the scene; it is looked up again only then.
  GameObject* screens = screensCanvas_.Get();
  bool changed = false;
  if (!screens) {
    screens = GameObject::Find("Canvas");
    screensCanvas_ = screens;
    // A newly found canvas has not had the inset yet, so it is applied even when the number stays
    // the same.
    changed = true;
  }
  // The strip in the screens' canvas units: its pixels over their canvas's scale.
  float inset = 0;
  if (bannerVisible_) {
    auto* own = GetComponent<Canvas>();
    auto* theirs = screens ? screens->GetComponent<Canvas>() : nullptr;
    // With an own scale of 0.5 the strip is 110 * 0.5 = 55 pixels; on a screens' canvas of scale
    // 0.25 that makes 55 / 0.25 = 220 units.
    float pixels = kBannerHeight * (own ? own->ScaleFactor() : 1);
    float scale = theirs ? theirs->ScaleFactor() : 1;
    inset = scale > 0 ? pixels / scale : pixels;
  }
  if (!changed && std::abs(inset - appliedInset_) < 0.01f) return;
  appliedInset_ = inset;
  Brenvik::Core::ScreenRoot::SetBottomInset(inset, screens);
}

void HouseAdOverlay::OnDestroy() {
  if (open_) Finish(false);
  if (appliedInset_ > 0) Brenvik::Core::ScreenRoot::SetBottomInset(0, screensCanvas_.Get());
}

void HouseAdOverlay::Register() { TypeRegistry::Register<HouseAdOverlay, Component>("HouseAdOverlay"); }

// False means there is no world or an advertisement is already open; the callback will then not be
// called.
bool HouseAdPresenter::Present(const AdShowRequest& request, Closed closed) {
  HouseAdOverlay* overlay = HouseAdOverlay::Instance();
  return overlay && overlay->Open(request, std::move(closed));
}

void HouseAdPresenter::SetBannerVisible(bool visible) {
  // Hiding needs no overlay; showing builds one.
  if (HouseAdOverlay* overlay = visible ? HouseAdOverlay::Instance() : gOverlay.Get())
    overlay->SetBannerVisible(visible);
}
