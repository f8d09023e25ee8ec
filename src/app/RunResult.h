#pragma once
// The summary of a run printed as the last line of a headless run.

#include <optional>
#include <string>

namespace spire {

class World;

// "result: STATUS level=N mode=MODE height=H total=T life=L stars=S coins=C reason=R frames=F"
std::string ResultLine(const World& world);
// " completed=N": the stored number of completed levels (a whole-game autoplay adds it).
std::string CompletedField();
// True once the run has been won or lost (the headless host stops then).
bool RunFinished(const World& world);
// Whether the run could not start at all (its tower could not be built); `why` says why.
bool RunFailed(const World& world, std::string* why = nullptr);

// The time budget of the scene's run once its tower stands; none while building or without a run.
struct RunBudget {
  float totalLife = 0;    // seconds the run started with
  float life = 0;         // seconds left
  bool counting = false;  // the clock is draining
};
std::optional<RunBudget> CurrentRunBudget(const World& world);

}  // namespace spire
