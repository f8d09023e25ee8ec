#pragma once
// The phone's device services the game touches: permission checks and requests by Android
// permission name, the device camera's picture, and static calls into the maker's Android class.
//
// Install a form with Device::Install; until then (and on desktop) the desktop form answers:
// every permission reads as granted, a request does nothing, there is no camera (CameraCount
// 0, StartCamera false), and a static call logs "device: <class>.<method> (not on this
// platform)" and does nothing. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace spire {

class Device {
 public:
  virtual ~Device() = default;

  virtual bool HasPermission(const std::string& permission) = 0;
  virtual void RequestPermission(const std::string& permission) = 0;  // answered by a focus return
  virtual int CameraCount() = 0;
  // Starts camera `index` at its first listed resolution and `fps`; false when there is none.
  virtual bool StartCamera(int index, int fps) = 0;
  // The current activity of the game, none off Android.
  virtual void* CurrentActivity() = 0;
  // A static method of an Android platform class, called with the activity as its argument.
  virtual void CallStatic(const std::string& className, const std::string& method, void* activity) = 0;

  static void Install(std::unique_ptr<Device> device);  // none: back to the desktop form
  static Device& Current();

  // The application losing (false) or regaining (true) focus, as the host reports it; this is
  // when the answer to a permission request has come back. Listeners may remove themselves.
  static int AddFocusListener(std::function<void(bool)> listener);  // an id for Remove
  static void RemoveFocusListener(int id);
  static void NotifyFocus(bool hasFocus);
};

class DesktopDevice : public Device {
 public:
  bool HasPermission(const std::string&) override { return true; }
  void RequestPermission(const std::string&) override {}
  int CameraCount() override { return 0; }
  bool StartCamera(int, int) override { return false; }
  void* CurrentActivity() override { return nullptr; }
  void CallStatic(const std::string& className, const std::string& method, void* activity) override;
};

}  // namespace spire
