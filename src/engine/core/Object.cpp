/*
 * Gives each Object a slot in one process-wide table while it lives, and turns an id back into a
 * pointer by comparing generations.
 */
#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace spire {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

// All objects live on the main thread; background loading only parses files.
struct SlotTable {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty
  std::vector<std::uint32_t> free;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

Object::Object() {
  auto& t = Table();
  std::uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[index].object = this;
  id_ = {index, t.slots[index].generation};
}

Object::~Object() {
  auto& t = Table();
  Slot& slot = t.slots[id_.index];
  assert(slot.object == this);
  slot.object = nullptr;
  // An object with id {7, 1} leaves slot 7 at generation 2, so Find({7, 1}) stays null when the
  // index is reused.
  ++slot.generation;
  t.free.push_back(id_.index);
}

Object* Object::Find(ObjectId id) {
  auto& t = Table();
  if (id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  // A default id {0, 0} fails here, as slot 0 keeps generation 1.
  return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace spire
