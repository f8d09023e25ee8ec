// A host file that reaches for a desktop-only header.

#include <unistd.h>
