// Mapping of SDL key codes to virtual-key codes and back for the direction keys.
#include "platform/sdl/sdl_keymap.h"

#include "platform/keys.h"

namespace tabi::platform {

namespace {

// Translates SDL keys to virtual-key codes for events, and direction codes back to scancodes for
// the keyboard poll. VirtualKeyOf tries the keypad by position, then the letter, digit and
// function-key ranges, then the table of pairs. Both directions share the keypad array, so its
// index must stay equal to the digit.
struct TKeyPair {
  SDL_Keycode Sdl;
  std::int32_t Virtual;
};

constexpr TKeyPair NamedKeys[] = {
    {SDLK_BACKSPACE, vk::Back}, {SDLK_TAB, vk::Tab},       {SDLK_RETURN, vk::Return}, {SDLK_KP_ENTER, vk::Return},
    {SDLK_ESCAPE, vk::Escape},  {SDLK_SPACE, vk::Space},   {SDLK_PAGEUP, vk::Prior},  {SDLK_PAGEDOWN, vk::Next},
    {SDLK_END, vk::End},        {SDLK_HOME, vk::Home},     {SDLK_LEFT, vk::Left},     {SDLK_UP, vk::Up},
    {SDLK_RIGHT, vk::Right},    {SDLK_DOWN, vk::Down},     {SDLK_DELETE, vk::Delete}, {SDLK_LSHIFT, vk::Shift},
    {SDLK_RSHIFT, vk::Shift},   {SDLK_LCTRL, vk::Control}, {SDLK_RCTRL, vk::Control},
};

// Keypad digits by position: the same key with Num Lock on or off.
constexpr SDL_Scancode PadScancodes[10] = {
    SDL_SCANCODE_KP_0, SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_4,
    SDL_SCANCODE_KP_5, SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_7, SDL_SCANCODE_KP_8, SDL_SCANCODE_KP_9,
};

}  // namespace

std::int32_t VirtualKeyOf(const SDL_Keysym& key) {
  // The keypad comes first: with Num Lock off the key would otherwise pass for an arrow or Home.
  for (std::int32_t n = 0; n < 10; ++n)
    if (key.scancode == PadScancodes[n]) return vk::Numpad0 + n;
  const SDL_Keycode sym = key.sym;
  // SDL's letter codes are lower-case ASCII and the virtual keys upper-case: c is 2 past a, giving
  // C.
  if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
  if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return vk::F1 + (sym - SDLK_F1);
  for (const TKeyPair& k : NamedKeys)
    if (k.Sdl == sym) return k.Virtual;
  return 0;
}

SDL_Scancode ScancodeOfDirectionKey(std::int32_t virtualKey) {
  switch (virtualKey) {
    case vk::Left: return SDL_SCANCODE_LEFT;
    case vk::Right: return SDL_SCANCODE_RIGHT;
    case vk::Up: return SDL_SCANCODE_UP;
    case vk::Down: return SDL_SCANCODE_DOWN;
    default: break;
  }
  // Numpad0 + 4 gives index 4, the keypad's 4 key.
  if (virtualKey >= vk::Numpad0 && virtualKey <= vk::Numpad0 + 9) return PadScancodes[virtualKey - vk::Numpad0];
  return SDL_SCANCODE_UNKNOWN;
}

}  // namespace tabi::platform
