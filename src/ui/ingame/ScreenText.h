#pragma once
// Sets the text of a named descendant's Text component; nothing when it is missing.

#include "engine/core/GameObject.h"

#include <string>

void SetChildText(spire::GameObject* screen, const std::string& path, const std::string& text);
