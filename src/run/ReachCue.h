#pragma once
// While the hero hangs on a hold, the holds he can reach with one gesture from there (a hop up,
// a side jump, a drop to the hold below) glow softly: their renderers draw with `cueMaterial`
// instead of `holdMaterial` (only renderers that use `holdMaterial` change). The cue is a
// setting: the preference "ReachCue" (int, 1 on, 0 off; absent = on).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

#include <memory>
#include <vector>

namespace spire {
class Material;
class Renderer;
}  // namespace spire

class ReachCue : public spire::Component {
 public:
  std::shared_ptr<spire::Material> holdMaterial;
  std::shared_ptr<spire::Material> cueMaterial;
  float interval = 0.1f;  // seconds between looks

  static constexpr const char* kPreferenceKey = "ReachCue";
  static bool SettingOn();
  static void SetSettingOn(bool on);

  // Whether a hold whose box spans [holdMin, holdMax] is within one gesture of a hero hanging
  // at `hero` facing `forward` (into the wall).
  static bool Reachable(spire::Vector3 hero, spire::Vector3 forward, spire::Vector3 holdMin,
                        spire::Vector3 holdMax);

  int CuedCount() const { return static_cast<int>(cued_.size()); }

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void ClearCues();
  std::vector<spire::Ref<spire::Renderer>> cued_;
  std::vector<spire::Ref<spire::Renderer>> scratch_;  // the last look's storage, reused
  float wait_ = 0;
};
