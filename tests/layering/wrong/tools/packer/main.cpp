// A planted fault: a tool including a game folder.

#include "data/CCSVFile.h"
#include "platform/crypto/Utf8.h"
