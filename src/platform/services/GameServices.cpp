#include "platform/services/GameServices.h"

#include <algorithm>

namespace spire {
namespace {
std::unique_ptr<GameServices>& Slot() {
  static std::unique_ptr<GameServices> current;
  return current;
}
}  // namespace

int LoginEvent::Add(Listener listener) {
  listeners_.push_back({nextId_, std::make_shared<Listener>(std::move(listener))});
  return nextId_++;
}

void LoginEvent::Remove(int id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void LoginEvent::Raise() const {
  // A copy, so that listeners may remove themselves (or others) while it runs.
  std::vector<Entry> now = listeners_;
  for (const Entry& e : now) (*e.fn)();
}

void GameServices::Install(std::unique_ptr<GameServices> services) { Slot() = std::move(services); }
GameServices* GameServices::Current() { return Slot().get(); }

}  // namespace spire
