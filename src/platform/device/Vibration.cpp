#include "platform/device/Vibration.h"

#include <SDL.h>

#include <vector>

namespace spire {
namespace {

Vibration::Rumble& Slot() {
  static Vibration::Rumble rumble;
  return rumble;
}

// Every connected game controller rumbles; controllers this code opens stay open (SDL counts
// the opens, so a host that opened them too is not disturbed).
bool SdlRumble(int milliseconds) {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return false;
  bool any = false;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* c = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
    if (!c) c = SDL_GameControllerOpen(i);
    if (c && SDL_GameControllerRumble(c, 0x7000, 0xC000, static_cast<Uint32>(milliseconds)) == 0) any = true;
  }
  return any;
}

}  // namespace

void Vibration::SetRumble(Rumble rumble) { Slot() = std::move(rumble); }

bool Vibration::Vibrate(int milliseconds) {
  if (milliseconds <= 0) return false;
  if (Slot()) return Slot()(milliseconds);
  return SdlRumble(milliseconds);
}

}  // namespace spire
