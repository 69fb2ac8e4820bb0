// What the title screen offers other screens: its notice and the way into
// the options screen.
#pragma once

#include "frontend/screen.h"

namespace tabi {

// The two lines under the menu: how to play without a mouse.
inline constexpr const char* TitleNotice[2] = {
    "K: keyboard or mouse. Space clicks.",
    "P: screenshot  W: window",
};

// The options screen on its first page, with no music: the title's "Option".
void OpenOptionsFromTitle(TScreen& screen);

}  // namespace tabi
