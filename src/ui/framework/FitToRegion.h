#pragma once
// FitToRegion: keeps a panel of fixed design size inside one region of its parent, chosen by the
// parent's shape: `portraitMin`/`portraitMax` (anchor fractions of the parent) while the parent
// is taller than wide, `landscapeMin`/`landscapeMax` otherwise. The panel is centred in the
// region and scaled uniformly to fit it less `margin` canvas units on every side (never above
// `maxScale`). Its own size (sizeDelta) stays the design size, so its children lay out as
// authored. Two screens shown together (the win screen and the prize wheel) thus share the
// screen side by side in landscape and one above the other in portrait.
//
//   {"type": "FitToRegion", "portraitMin": [0, 0.55], "portraitMax": [1, 1],
//    "landscapeMin": [0, 0], "landscapeMax": [0.5, 1], "margin": 20}

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

class FitToRegion : public spire::Component {
 public:
  spire::Vector2 portraitMin{0, 0}, portraitMax{1, 1};
  spire::Vector2 landscapeMin{0, 0}, landscapeMax{1, 1};
  float margin = 20;   // canvas units kept free around the panel
  float maxScale = 1;  // the panel never grows past its design size times this

  void Apply();  // lays the panel out now for the parent's current size
  float AppliedScale() const { return scale_; }

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  spire::Vector2 parentSize_{-1, -1};
  float scale_ = 1;
};
