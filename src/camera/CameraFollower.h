#pragma once
// The tower camera: shows the tower through its rig's animation before a run, glides in behind
// the hero when the run starts (the game controls unlock when it arrives), then follows the hero
// smoothly, always looking a little above it (3 units unless the scene says otherwise).
//
// The camera stands behind the hero as he faces the wall he climbs. Once he has climbed, it
// turns with him only while he hangs on a hold or a ladder: standing on a terrace or walking
// over an edge it keeps the heading it last had on the wall, so that steering (which is
// relative to the camera) stays "up the screen is into the wall, down is out".

#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Skybox.h"

#include <memory>
#include <vector>

class CameraFollower : public spire::Component {
 public:
  spire::Vector3 offset{0, 3, -7};  // camera position in the hero's frame while following
  float smoothFollow = 0.3f;        // smoothing time while following, seconds
  float smoothDown = 0.5f;          // smoothing time while gliding in
  spire::Vector3 originPoint;
  spire::Vector3 offsetGameOver{0, 6, -12};  // camera position in the hero's frame after game over
  spire::Ref<spire::Skybox> skybox;
  std::vector<std::shared_ptr<spire::Material>> skyboxMaterials;
  float smoothTime = 0.3f;
  spire::Vector3 velocity;
  bool followHero = false;
  bool checkIdle = false;
  bool checkFinishEffect = false;
  spire::Ref<spire::Animator> animator;
  spire::Quaternion originRotation;
  float addSmooth = 0;
  float lookHeight = 3;  // the camera looks this far above the hero, units

  void OnGameStart();
  void StartFollow();
  void CameraIdle();
  void CameraToHigh();
  void LockFollower() { followHero = false; }
  void UnlockFollower() {  // a revived hero: the heading comes from him again
    followHero = true;
    wallHeadingKept_ = false;
  }
  void SetMoreSmoothTime(float smooth);
  void Reset();

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void PlayState(const char* state);
  // The frame the offset is read in: the hero's own while he hangs (or before his first grab),
  // else the one kept from his last moment on the wall.
  spire::Quaternion FollowFrame(spire::GameObject& hero);

  // Local poses of the rig's children (the animated camera) as the scene placed them.
  struct ChildPose {
    spire::Ref<spire::Transform> child;
    spire::Vector3 localPosition;
    spire::Quaternion localRotation;
  };
  std::vector<ChildPose> childPoses_;
  bool wallHeadingKept_ = false;  // the hero has hung on the wall this run
  spire::Quaternion wallHeading_;
};
