#pragma once
// Small helpers the screens share.

#include "engine/core/GameObject.h"

#include <string>

// Sets the text of a named descendant's Text component; nothing when it is missing.
void SetChildText(spire::GameObject* screen, const std::string& path, const std::string& text);
