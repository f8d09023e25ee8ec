#pragma once
// Small helpers the screens share.

#include "engine/core/GameObject.h"

#include <string>

// Sets the text of a named descendant's Text component; nothing when it is missing.
void SetChildText(spire::GameObject* screen, const std::string& path, const std::string& text);

// Activates `o` and plays its clip player: `clip` by name, or the default clip when empty.
void ShowWithClip(spire::GameObject* o, const std::string& clip);

// Plays the click sound that every button plays; nothing when the sound facade is missing.
void PlayClick();
