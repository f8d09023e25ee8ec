/*
 * Holds the one installed facade and runs the rewarded events, calling listeners in the order they
 * were added.
 */
#include "platform/ads/AdMediation.h"

#include <algorithm>

namespace spire {

namespace {
std::unique_ptr<AdMediation>& Slot() {
  static std::unique_ptr<AdMediation> slot;
  return slot;
}
}  // namespace

const char* ToString(AdPlacement placement) {
  switch (placement) {
    case AdPlacement::Default:
      return "Default";
  }
  return "Unknown";
}

int AdEvent::Add(Listener listener) {
  listeners_.push_back({nextId_, std::make_shared<Listener>(std::move(listener))});
  return nextId_++;
}

void AdEvent::Remove(int id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void AdEvent::Raise(int network, AdPlacement placement) const {
  // A copy, so that a listener may unsubscribe (or subscribe) while the event runs.
  std::vector<Entry> now = listeners_;
  for (const Entry& e : now) {
    // Skips a listener that an earlier one removed during this call. The snapshot's shared pointer
    // keeps a function alive while it removes itself, and an empty function is passed over because
    // calling it would throw.
    bool stillThere =
        std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& x) { return x.id == e.id; });
    if (stillThere && *e.fn) (*e.fn)(network, placement);
  }
}

AdMediation* AdMediation::Current() { return Slot().get(); }

void AdMediation::Install(std::unique_ptr<AdMediation> facade) { Slot() = std::move(facade); }

}  // namespace spire
