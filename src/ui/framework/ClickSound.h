#pragma once
// The click every button of the framework's dialogs plays.

namespace Brenvik::Core {

void PlayClickSound();

}  // namespace Brenvik::Core
