/*
 * Defines the framework's click hook with an empty body: calling it has no effect.
 */
#include "ui/framework/ClickSound.h"

namespace Brenvik::Core {

void PlayClickSound() {}

}  // namespace Brenvik::Core
