// The menu conventions every screen outside play follows.
#include "frontend/menu.h"

#include <algorithm>
#include <map>

#include "frontend/menus.h"
#include "platform/text_encoding.h"
#include "render/primitives.h"

namespace tabi {

namespace {

// Mouse motion scaled by PointerSpeed percent; what falls below a pixel is kept for the next
// motion the same way, so that slow motion still moves the pointer.
std::int32_t ScaledMotion(std::int32_t motion, std::int32_t speed, std::int32_t& rest) {
  if (speed == 100) return motion;
  const std::int64_t hundredths = std::int64_t{motion} * speed + rest;
  rest = static_cast<std::int32_t>(hundredths % 100);
  return static_cast<std::int32_t>(hundredths / 100);
}

}  // namespace

void UpdatePointer(TScreen& screen) {
  auto& in = screen.Input;
  if (screen.Settings.Keyboard) {
    const auto d = screen.Device.ReadDirections();
    const bool still = d.Axes[0] == 0 && d.Axes[1] == 0;
    if (in.ItemStep != 0) {
      JumpToItem(screen, in.ItemStep);
      in.ItemStep = 0;
      // The pad that jumped is held a while: it does not carry the pointer off the item.
      in.PointerParked = !still;
    } else if (in.PointerParked && still) {
      in.PointerParked = false;
    }
    if (!in.PointerParked) {
      in.PointerY += 2 * d.Axes[1];
      in.PointerX += 2 * d.Axes[0];
    }
  } else {
    const auto& a = screen.Device.ReadAxes();
    const std::int32_t speed = std::clamp(screen.Settings.PointerSpeed, 25, 400);
    in.PointerY += ScaledMotion(a.Axes[1], speed, in.PointerRestY);
    in.PointerX += ScaledMotion(a.Axes[0], speed, in.PointerRestX);
  }
  in.PointerX = std::clamp(in.PointerX, 0, 319);
  in.PointerY = std::clamp(in.PointerY, 0, 239);
}

void BeginMenuFrame(TScreen& screen) {
  UpdatePointer(screen);
  DrawMenuBackground(screen.Graphics);
}

void EndMenuFrame(TScreen& screen) {
  DrawPointer(screen.Graphics, screen.Settings, screen.Input.PointerX, screen.Input.PointerY);
}

bool MenuItemAt(TScreen& screen, std::int32_t x, std::int32_t y, std::int32_t w, std::string_view help) {
  // The view is built anew for each item, so a pointer moved earlier in the same frame is what the
  // next item is tested against.
  const TMenuView view{screen.Input.PointerX, screen.Input.PointerY, screen.Scene.AnimCounter};
  return MenuItem(screen.Graphics, screen.Settings, view, x, y, w, help);
}

bool ItemPressed(TScreen& screen, std::int32_t x, std::int32_t y, std::int32_t w, std::string_view help) {
  // The item test comes first because it also draws the highlight and help; with the operands
  // swapped they would show only while a confirm is on.
  return MenuItemAt(screen, x, y, w, help) && ConfirmPressed(screen.Input, screen.Scene.Fps);
}

void PlayMenuSound(TScreen& screen, TSound sound) { PlaySe(screen, sound, screen.Input.PointerX); }

bool TakeBackRequest(TScreen& screen) {
  if (!screen.Input.BackRequest) return false;
  screen.Input.BackRequest = false;
  return true;
}

// Callers must pass text whose address and content stay fixed, such as a literal: a reused buffer
// would get back the conversion of its first text. The returned reference stays valid because
// later insertions into a std::map do not move its elements.
const std::string& GameText(const char* utf8) {
  // Keyed by the literal's address: each text is converted once.
  static std::map<const char*, std::string> converted;
  auto it = converted.find(utf8);
  if (it == converted.end()) it = converted.emplace(utf8, platform::Utf8ToShiftJis(utf8)).first;
  return it->second;
}

void PlayMenuMusic(TScreen& screen, const char* track) {
  // No separator is added between directory and track.
  PlayMusic(screen.Music, screen.Settings, screen.Platform.Music(), screen.Dirs.Game + track);
}

void StopMusic(TScreen& screen) { PlayMusic(screen.Music, screen.Settings, screen.Platform.Music(), std::string()); }

}  // namespace tabi
