// The generator is header-only; this unit keeps the library non-empty early on.
#include "core/random.h"
