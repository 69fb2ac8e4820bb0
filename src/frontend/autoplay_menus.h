// The autoplay on the menus before play: from the title it starts a Normal
// Game or a Stage Select game, or pages through a theme's records and comes
// back, with the pointer and the left button alone, like a player.
#pragma once

#include <array>
#include <cstdint>

#include "content/settings.h"
#include "core/random.h"
#include "frontend/autoplay_flow.h"
#include "game/scene.h"

namespace tabi {

// What the menus' autoplay reads of the game.
struct TMenuAutoplayView {
  std::int32_t Scene = SceneTitle;
  std::uint8_t Mode = 0;        // Session.Mode
  std::int32_t ThemeCount = 0;  // catalogue entries
  std::int32_t ThemePage = 0;   // the theme select's page
};

// One press planned: where, and how many frames to wait there first.
struct TMenuPress {
  std::int32_t X = 0, Y = 0;
  std::int32_t Wait = 0;
};

// The driver's memory of the menu it is on.
struct TMenuAutoplayState {
  std::int32_t Scene = -1;  // the menu the presses below were planned for
  std::array<TMenuPress, 16> Presses{};
  std::int32_t Count = 0, Next = 0;
  bool RecordsSeen = false;  // a theme's records were shown: back to the title
};

// True on the menus this autoplay plays: title, theme select, stage select, records.
bool IsAutoplayMenu(std::int32_t scene);

// This frame's input on a menu; nothing on other screens. Deterministic in
// its arguments, drawing from the driver's own generator.
TAutoplayPointer AutoplayMenuInput(const TMenuAutoplayView& view, const TSettings& settings, const TInputFlags& input,
                                   TMenuAutoplayState& state, TRandom& random);

}  // namespace tabi
