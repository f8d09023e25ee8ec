/*
 * Drives a counting number through one shared state machine. Begin derives the steps per tick and
 * arms the roll, and Tick then advances it until the final values are in place. UIRollNumber ticks
 * from an endless sequence, UIRollNumber3D from FixedUpdate. Start has to come before SetNumber,
 * because Begin works from the original colour and half time that Start records.
 */
#include "ui/framework/widgets/UIRollNumber.h"

#include "data/CompositeFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace Brenvik::Core {

namespace {
constexpr float kTickSeconds = 0.1f;  // game seconds between two steps of the interface counter

spire::Color Add(spire::Color a, spire::Color b, float sign) {
  return {a.r + sign * b.r, a.g + sign * b.g, a.b + sign * b.b, a.a + sign * b.a};
}
}  // namespace

// Score 200 with timeEffect 10 gives a step of 20; addSizeFont 5 over a half time of 5 gives a
// size step of 1. Zero times are replaced so that nothing divides by zero. A call in mid-roll
// restarts the count from 0 but leaves the text's present colour and size, which the last tick
// sets back.
void RollNumberState::Begin(float score) {
  scoreNew = score;
  stepScore = timeEffect != 0 ? score / static_cast<float>(timeEffect) : score;
  const float half = timeHalfEffect != 0 ? static_cast<float>(timeHalfEffect) : 1.0f;
  stepColor = {(colorEffect.r - oldColor.r) / half, (colorEffect.g - oldColor.g) / half,
               (colorEffect.b - oldColor.b) / half, (colorEffect.a - oldColor.a) / half};
  stepSize = static_cast<float>(addSizeFont) / half;
  scoreRun = 0;
  runTime = 0;
  runUp = true;
  mesEffect = true;
}

// Rounds to a whole number first; in the default rounding mode halves go to the even neighbour, so
// 2.5 shows as 2.
std::string RollNumberState::Format(float value) const {
  return Brenvik::Core::Format(stringFormat, static_cast<std::int64_t>(std::nearbyint(value)));
}

bool RollNumberState::Tick(std::string& text, spire::Color& color, float& size) {
  if (!mesEffect) return false;
  scoreRun += stepScore;
  text = Format(scoreRun);
  // runTime is tested before it is raised, so a half time of 5 passes for 0 to 4. The next tick
  // only turns the direction, and the same count then runs downwards.
  if (runTime < timeHalfEffect) {
    runTime += 1;
    color = Add(color, stepColor, runUp ? 1.0f : -1.0f);
    size = std::nearbyint(size + (runUp ? stepSize : -stepSize));
  } else if (runUp) {
    runUp = false;
    runTime = 0;
  } else {
    mesEffect = false;
    // Replaces the running sum written above: for score 200 it stands at 240 on the 12th tick.
    // Setting colour and size outright also removes what rounding and float steps have left over.
    text = Format(scoreNew);
    color = oldColor;
    size = oldSize;
  }
  return true;
}

// The per-tick steps are not visited; Begin computes them.
void RollNumberState::VisitFields(spire::FieldVisitor& v) {
  v.Field("timeEffect", timeEffect);
  v.Field("runTime", runTime);
  v.Field("timeHalfEffect", timeHalfEffect);
  v.Field("colorEffect", colorEffect);
  v.Field("addSizeFont", addSizeFont);
  v.Field("stringFormat", stringFormat);
  v.Field("mesEffect", mesEffect);
  v.Field("oldColor", oldColor);
  v.Field("oldSize", oldSize);
  v.Field("runUp", runUp);
  v.Field("scoreNew", scoreNew);
  v.Field("scoreRun", scoreRun);
}

// ---- UIRollNumber

void UIRollNumber::Start() {
  if (!myText) myText = GetComponent<spire::Text>();
  // Whole-number division: a timeEffect of 5 gives a half time of 2.
  roll.timeHalfEffect = roll.timeEffect / 2;
  if (spire::Text* t = myText.Get()) {
    roll.oldColor = t->color;
    roll.oldSize = static_cast<float>(t->fontSize);
  }
  StartSequence(Loop());
}

spire::Sequence UIRollNumber::Loop() {
  while (true) {
    co_await spire::Wait(kTickSeconds * spire::Time::TimeScale());
    TickOnce();
  }
}

void UIRollNumber::TickOnce() {
  spire::Text* t = myText.Get();
  if (!t) return;
  float size = static_cast<float>(t->fontSize);
  if (roll.Tick(t->text, t->color, size)) t->fontSize = static_cast<int>(size);
}

void UIRollNumber::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  roll.VisitFields(v);
  v.Field("myText", myText);
}

void UIRollNumber::Register() {
  spire::TypeRegistry::Register<UIRollNumber, spire::Component>("UIRollNumber")
      .Method("SetNumber", &UIRollNumber::SetNumber);
}

// ---- UIRollNumber3D

void UIRollNumber3D::Start() {
  if (!myText) myText = GetComponent<spire::TextMesh>();
  roll.timeHalfEffect = roll.timeEffect / 2;
  if (spire::TextMesh* t = myText.Get()) {
    roll.oldColor = t->color;
    roll.oldSize = static_cast<float>(t->FontSize());
  }
}

// Text and size are read and written through accessors, so Tick works on local copies, and these
// go back to the mesh only while a roll is running.
void UIRollNumber3D::FixedUpdate() {
  spire::TextMesh* t = myText.Get();
  if (!t) return;
  std::string text = t->Text();
  float size = static_cast<float>(t->FontSize());
  if (!roll.Tick(text, t->color, size)) return;
  t->Text(text);
  t->FontSize(static_cast<int>(size));
}

void UIRollNumber3D::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  roll.VisitFields(v);
  v.Field("myText", myText);
}

void UIRollNumber3D::Register() {
  spire::TypeRegistry::Register<UIRollNumber3D, spire::Component>("UIRollNumber3D")
      .Method("SetNumber", &UIRollNumber3D::SetNumber);
}

}  // namespace Brenvik::Core
