#pragma once
// UIShop: the hero shop. A list of hero rows (UIShopItem, template data) calls UpdateHeroSelect;
// the screen shows that hero's name, description and price, and the hero itself turning on a
// pedestal: a still copy on a stage away from the world, drawn by a camera of its own into the
// part of the screen the panel leaves free (above it in portrait, left of it in landscape), so
// nothing of the world hides or cuts it. Buy charges the shown hero's own cost and unlocks that hero
// (a player short of coins is offered the free-coins video instead, nothing spent); an owned
// hero shows Select instead of Buy, and Select makes it the hero of the next run.
// Opened from the pre-start screen's hero button and from the home screen. The shop is modal: the
// screens under it (the pre-start screen, the tutorial's hint) are hidden and let no touch
// through while it is open, and come back as they were when it closes.

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIBaseV3.h"

#include <string>
#include <vector>

class UIShop : public Brenvik::Core::UIBaseV3<UIShop> {
 public:
  spire::Ref<spire::Text> nameText;
  spire::Ref<spire::Text> descText;
  spire::Ref<spire::Text> coinText;
  spire::Ref<spire::GameObject> buyButton;
  spire::Ref<spire::GameObject> selectButton;
  spire::Ref<spire::GameObject> panel;                   // placed by orientation
  std::vector<spire::Ref<spire::GameObject>> heroArray;  // the run's hero templates, first frame
  spire::Ref<spire::GameObject> heroSelect;              // the template shown; none at first
  std::int32_t heroId = 0;
  std::int32_t heroCost = 0;
  float previewDistance = 5.4f;   // metres from the preview camera to the hero
  float previewFieldOfView = 30;  // degrees, vertical
  float turnSpeed = 40;           // degrees a second

  void UpdateHeroSelect(spire::GameObject* _heroSelect);
  void OnClick_Buy();
  void OnClick_Select();
  void OnClick_Close();
  void OnClick_Info();

  // The hero templates the shop sells: the run controller's, or the game scene's when the shop
  // is opened from another scene.
  static std::vector<spire::Ref<spire::GameObject>> HeroTemplates();
  spire::GameObject* Preview() const { return preview_.Get(); }
  spire::Camera* PreviewCamera() const { return previewCamera_.Get(); }
  // Where the hero stands, far from the world.
  static constexpr spire::Vector3 kStage{0, -300, 0};
  static std::string HeroNameKey(int id);  // "HeroName_03"
  static std::string HeroDescKey(int id);

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void OnShow() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void RefreshButtons();
  void ShowPreview();
  void PlacePanel();
  void PlacePreviewCamera();
  void CoverScreensBelow();
  void UncoverScreens();

  spire::Ref<spire::GameObject> preview_;  // a still copy of heroSelect on its pedestal
  spire::Ref<spire::Camera> previewCamera_;
  spire::Rect lastPanel_{};
  bool landscape_ = false;
  // A screen under the shop, made invisible and untouchable by a group while the shop is open.
  struct Covered {
    spire::Ref<spire::GameObject> screen;
    spire::Ref<spire::CanvasGroup> group;
    bool added = false;  // the group is the shop's own, removed again
    float alpha = 1;
    bool interactable = true, blocksRaycasts = true;
  };
  std::vector<Covered> covered_;
};
