#pragma once
// ApplyPermissions: asks for the game's Android permissions one at a time. On its first frame
// it asks for the first; each time the application regains focus (the answer has come back)
// while fewer than four have been asked, it logs the answer and asks for the next. A
// permission already granted is not requested again; a denied one is not retried. Whenever the
// camera permission is granted after an ask, the first camera is started at 30 frames per
// second and its picture goes to `rawImage`. On desktop every permission reads as granted and
// there is no camera, so nothing is requested and no picture appears.

#include "engine/core/Component.h"
#include "engine/ui/RawImage.h"

#include <string>
#include <vector>

class ApplyPermissions : public spire::Component {
 public:
  static constexpr const char* kCamera = "android.permission.CAMERA";

  spire::Ref<spire::RawImage> rawImage;  // receives the camera picture
  std::vector<std::string> olderPermissionName{"android.permission.READ_EXTERNAL_STORAGE", kCamera,
                                               "android.permission.RECORD_AUDIO",
                                               "android.permission.WRITE_EXTERNAL_STORAGE"};
  int i = 0;  // the permission being asked for

  void OnApplicationFocus(bool hasFocus);
  int CamerasStarted() const { return camerasStarted_; }

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Ask();
  int focusId_ = 0;
  int camerasStarted_ = 0;
};
