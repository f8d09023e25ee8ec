/*
 * Keeps the one device the game talks to and the listeners for focus changes, both in
 * function-local statics that are built on first use. A null device passed to Install empties the
 * slot, and the next Current fills it with the desktop form.
 */
#include "platform/device/Device.h"

#include "engine/core/Log.h"

namespace spire {
namespace {
std::unique_ptr<Device>& Slot() {
  static std::unique_ptr<Device> current;
  return current;
}
struct FocusListener {
  int id;
  // Shared, so the list copy in NotifyFocus keeps a function alive while it removes its own entry.
  // A listener removed during a round is still called in it.
  std::shared_ptr<std::function<void(bool)>> fn;
};
std::vector<FocusListener>& FocusListeners() {
  static std::vector<FocusListener> listeners;
  return listeners;
}
int nextFocusId = 1;
}  // namespace

int Device::AddFocusListener(std::function<void(bool)> listener) {
  FocusListeners().push_back({nextFocusId, std::make_shared<std::function<void(bool)>>(std::move(listener))});
  return nextFocusId++;
}

void Device::RemoveFocusListener(int id) {
  std::erase_if(FocusListeners(), [id](const FocusListener& l) { return l.id == id; });
}

void Device::NotifyFocus(bool hasFocus) {
  std::vector<FocusListener> now = FocusListeners();  // listeners may remove themselves
  for (const FocusListener& l : now) (*l.fn)(hasFocus);
}

void Device::Install(std::unique_ptr<Device> device) { Slot() = std::move(device); }

Device& Device::Current() {
  if (!Slot()) Slot() = std::make_unique<DesktopDevice>();
  return *Slot();
}

void DesktopDevice::CallStatic(const std::string& className, const std::string& method, void*) {
  Log::Info("device: {}.{} (not on this platform)", className, method);
}

}  // namespace spire
