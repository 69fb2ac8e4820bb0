// SDL keys as the Windows virtual-key codes the form's handlers receive.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace tabi::platform {

// The virtual-key code of a key event; 0 for a key the game has no code for.
std::int32_t VirtualKeyOf(const SDL_Keysym& key);

// The physical key the keyboard poll reads for a direction virtual key (the
// arrows and the keypad digits); SDL_SCANCODE_UNKNOWN for any other.
SDL_Scancode ScancodeOfDirectionKey(std::int32_t virtualKey);

}  // namespace tabi::platform
