#pragma once
// The summary of a run printed as the last line of a headless run.

#include <string>

namespace spire {

class World;

// "result: STATUS level=N mode=MODE height=H total=T life=L stars=S coins=C reason=R frames=F"
std::string ResultLine(const World& world);
// True once the run has been won or lost (the headless host stops then).
bool RunFinished(const World& world);

}  // namespace spire
