// windows.h for the backend, less the macros that would rename the game's own
// interface functions (MessageBox, DrawText) wherever it is included.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#undef MessageBox
#undef DrawText
