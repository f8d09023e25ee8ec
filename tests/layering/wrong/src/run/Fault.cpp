// A planted fault: a game folder including the host.

#include "Local.h"
#include "app/CommandLine.h"
#include "ui/framework/Singleton.h"
