// A planted fault: platform code using more than engine core.

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "platform/Application.h"
