/*
 * Turns off the log's stderr output for the fuzz targets.
 */
#include "FuzzTarget.h"

#include "engine/core/Log.h"

namespace fuzz {

void QuietLog() { spire::Log::SetStderr(false); }

}  // namespace fuzz
