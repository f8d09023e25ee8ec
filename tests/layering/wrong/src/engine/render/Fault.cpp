// A planted fault: the renderer reaching into a game folder.

#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
