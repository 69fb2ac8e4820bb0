// What the title screen offers other screens: its notice and the way into
// the options screen.
#pragma once

#include "frontend/screen.h"

namespace tabi {

// The two lines under the menu: the keys a player looks for first. The second
// ends before the frames-per-second counter on its row (two digits, from column 34).
inline constexpr const char* TitleNotice[2] = {
    "K: keyboard  W: window  P: snapshot",
    "F1: help  F12 frees the mouse.",
};

// The options screen on its first page, with no music: the title's "Option".
void OpenOptionsFromTitle(TScreen& screen);

}  // namespace tabi
