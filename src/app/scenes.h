// The scene dispatch: one frame function per scene value.
#pragma once

#include "app/game.h"

namespace tabi {

using TFrameFunction = void (*)(TScreen&);

// The frame function of a scene; a value without a screen (8, or anything
// outside the table) draws nothing over the background.
TFrameFunction FrameFunctionOf(TScene scene);

// What the current scene's frame copies opaquely before anything else (the
// wall in the playfield's scenes, the menus' tiles), or an empty rectangle:
// the frame's clear leaves that area alone.
TRect SceneCoverArea(const TGame& game);

// Runs the frame function of the current scene.
void RunScene(TGame& game);

}  // namespace tabi
