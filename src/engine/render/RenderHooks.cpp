/*
 * Keeps a process-wide list of overlay drawers sorted by order and calls each in turn when the
 * renderer asks.
 */
#include "engine/render/RenderHooks.h"

#include <algorithm>
#include <vector>

namespace spire::RenderHooks {
namespace {
struct Entry {
  int id, order;
  OverlayDrawer drawer;
};
std::vector<Entry>& Entries() {
  // Constructed on first use, so overlays can be added during static initialisation.
  static std::vector<Entry> entries;
  return entries;
}
int gNextId = 1;
}  // namespace

int AddOverlay(int order, OverlayDrawer drawer) {
  auto& e = Entries();
  int id = gNextId++;
  e.push_back({id, order, std::move(drawer)});
  // A stable sort keeps drawers of equal order in the sequence they were added.
  std::stable_sort(e.begin(), e.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
  return id;
}

void RemoveOverlay(int id) {
  std::erase_if(Entries(), [id](const Entry& e) { return e.id == id; });
}

void DrawOverlays(const OverlayTarget& target) {
  for (auto& e : Entries()) e.drawer(target);
}

}  // namespace spire::RenderHooks
