#pragma once
// Rolling counters: SetNumber makes the shown number count up from 0 to the new score in
// timeEffect steps while the text swells in colour and size and settles again. With the
// defaults a roll lasts 12 ticks: +score/10 per tick (1.1 × the score on the 11th), the colour
// and size grow over ticks 1-5, hold on tick 6, shrink over ticks 7-11, and the 12th shows the
// score exactly with the original colour and size.
//
//   UIRollNumber    on an interface text; one tick every 0.1 × time scale seconds;
//   UIRollNumber3D  on a 3D text mesh; one tick per physics step.
// stringFormat is a composite format ("{0}", "+{0}", "{0:N0}") filled with the rounded number.

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

#include <string>

namespace spire {
class Text;
class TextMesh;
}  // namespace spire

namespace Brenvik::Core {

// The roll itself, shared by both counters. Tick returns false when nothing is rolling.
struct RollNumberState {
  int timeEffect = 10;  // ticks to reach the score
  int runTime = 0;
  int timeHalfEffect = 5;
  spire::Color colorEffect{1, 0.92f, 0.016f, 1};  // yellow
  int addSizeFont = 5;
  std::string stringFormat = "{0}";
  bool mesEffect = false;
  spire::Color oldColor = spire::Color::White();
  float oldSize = 20;
  float stepScore = 0;
  spire::Color stepColor{0, 0, 0, 0};
  float stepSize = 0;
  bool runUp = true;
  float scoreNew = 0;
  float scoreRun = 0;

  void Begin(float score);
  // One step: updates text, colour and size in place.
  bool Tick(std::string& text, spire::Color& color, float& size);
  std::string Format(float value) const;
  void VisitFields(spire::FieldVisitor& v);
};

class UIRollNumber : public spire::Component {
 public:
  RollNumberState roll;
  spire::Ref<spire::Text> myText;

  void SetNumber(float score) { roll.Begin(score); }
  void TickOnce();  // one step of the loop (the loop calls it; tests may too)

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Start() override;

 private:
  spire::Sequence Loop();
};

class UIRollNumber3D : public spire::Component {
 public:
  RollNumberState roll;
  spire::Ref<spire::TextMesh> myText;

  void SetNumber(float score) { roll.Begin(score); }

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace Brenvik::Core
