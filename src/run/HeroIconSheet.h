#pragma once
// HeroIconSheet: the stage of the "HeroIcons" scene, which the build renders once into the sheet
// of hero icons (UI/HeroIcons/Heroes.png, one square cell per hero, in the order of `heroes`,
// which is the order of the heroes' ids). Each hero stands still, turned a little, in front of a
// camera of its own that frames its head and shoulders over a transparent background; the cells
// share the screen from left to right. The sprites UI/HeroIcons/Hero_NN cut the cells out.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

#include <vector>

class HeroIconSheet : public spire::Component {
 public:
  std::vector<spire::Ref<spire::GameObject>> heroes;  // hero templates, cell i = hero i
  float spacing = 20;                                 // metres between the heroes on the stage
  float turn = 25;                                    // degrees the hero is turned from the camera
  float distance = 1.5f;                              // camera to head, metres
  float fieldOfView = 26;                             // degrees, vertical
  spire::Color background{0.18f, 0.25f, 0.34f, 0};    // transparent; its colour fringes the edges

  // The still heroes and their cameras (once).
  void Build();
  int Cells() const { return static_cast<int>(heroes.size()); }

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Start() override { Build(); }

 private:
  bool built_ = false;
};
