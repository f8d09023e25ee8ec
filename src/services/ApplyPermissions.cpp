/*
 * Steps through a list of permissions, taking the return of application focus as the sign that a
 * request was answered. Start asks for entry i; each focus return moves i on and calls Ask again.
 * The listener exists only while the component is enabled, and i is not reset, so enabling it
 * again continues where it stopped.
 */
#include "services/ApplyPermissions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "platform/device/Device.h"

using spire::Device;
namespace Log = spire::Log;

namespace {
// With the four default names, a return at i = 2 moves on to 3 and asks for the last one; a return
// at i = 3 is ignored.
constexpr int kLastAskedAgain = 2;  // a focus return asks again while i is at most this
constexpr int kCameraFps = 30;
}  // namespace

void ApplyPermissions::Start() { Ask(); }

void ApplyPermissions::OnEnable() {
  // An id of 0 means no listener, which prevents a second registration. The lambda captures this,
  // so OnDisable has to remove it before the component goes away.
  if (!focusId_) focusId_ = Device::AddFocusListener([this](bool hasFocus) { OnApplicationFocus(hasFocus); });
}

void ApplyPermissions::OnDisable() {
  Device::RemoveFocusListener(focusId_);
  focusId_ = 0;
}

void ApplyPermissions::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus || i > kLastAskedAgain || i >= static_cast<int>(olderPermissionName.size())) return;
  Log::Info("申请{}权限回来了{}", olderPermissionName[i],
            Device::Current().HasPermission(kCamera) ? "True" : "False");
  ++i;
  Ask();
}

void ApplyPermissions::Ask() {
  // Both i and the list are visited fields and may hold other values than the defaults, so both
  // ends are checked before indexing.
  if (i < 0 || i >= static_cast<int>(olderPermissionName.size())) return;
  Device& device = Device::Current();
  const std::string& name = olderPermissionName[i];
  if (!device.HasPermission(name)) {
    Log::Info("申请{}权限..", name);
    device.RequestPermission(name);
  }
  // The order matters: camera 0 is started only once the permission is granted and at least one
  // camera is counted.
  if (device.HasPermission(kCamera) && device.CameraCount() > 0 && device.StartCamera(0, kCameraFps)) {
    ++camerasStarted_;
    // The picture itself would be the raw image's texture; no camera exists off the phone.
    if (rawImage) rawImage->gameObject()->SetActive(true);
  }
}

void ApplyPermissions::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("rawImage", rawImage);
  v.Field("olderPermissionName", olderPermissionName);
  v.Field("i", i);
}

void ApplyPermissions::Register() {
  spire::TypeRegistry::Register<ApplyPermissions, spire::Component>("ApplyPermissions");
}
