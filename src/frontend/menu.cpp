// The menu conventions every screen outside play follows.
#include "frontend/menu.h"

#include <algorithm>
#include <map>

#include "platform/text_encoding.h"
#include "render/primitives.h"

namespace tabi {

void UpdatePointer(TScreen& screen) {
  auto& in = screen.Input;
  if (screen.Settings.Keyboard) {
    const auto d = screen.Device.ReadDirections();
    in.PointerY += 2 * d.Axes[1];
    in.PointerX += 2 * d.Axes[0];
  } else {
    const auto& a = screen.Device.ReadAxes();
    in.PointerY += a.Axes[1];
    in.PointerX += a.Axes[0];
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
  const TMenuView view{screen.Input.PointerX, screen.Input.PointerY, screen.Scene.AnimCounter};
  return MenuItem(screen.Graphics, screen.Settings, view, x, y, w, help);
}

bool ItemPressed(TScreen& screen, std::int32_t x, std::int32_t y, std::int32_t w, std::string_view help) {
  return MenuItemAt(screen, x, y, w, help) && ConfirmPressed(screen.Input, screen.Scene.Fps);
}

void PlayMenuSound(TScreen& screen, TSound sound) { PlaySe(screen, sound, screen.Input.PointerX); }

bool TakeBackRequest(TScreen& screen) {
  if (!screen.Input.BackRequest) return false;
  screen.Input.BackRequest = false;
  return true;
}

const std::string& GameText(const char* utf8) {
  // Keyed by the literal's address: each text is converted once.
  static std::map<const char*, std::string> converted;
  auto it = converted.find(utf8);
  if (it == converted.end()) it = converted.emplace(utf8, platform::Utf8ToShiftJis(utf8)).first;
  return it->second;
}

void PlayMenuMusic(TScreen& screen, const char* track) {
  PlayMusic(screen.Music, screen.Settings, screen.Platform.Music(), screen.Dirs.Game + track);
}

void StopMusic(TScreen& screen) { PlayMusic(screen.Music, screen.Settings, screen.Platform.Music(), std::string()); }

}  // namespace tabi
