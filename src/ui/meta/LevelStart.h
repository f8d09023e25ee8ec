#pragma once
// Starting a level of the levels mode from a meta screen: rebuilt in place when the scene has a
// run controller, else the game scene is loaded on that level.

namespace LevelStart {

void Play(int level);              // 1-based
void LoadScene(const char* name);  // the scene switch the meta screens share

}  // namespace LevelStart
