// The scene dispatch: one frame function per scene value.
#pragma once

#include "app/game.h"

namespace tabi {

using TFrameFunction = void (*)(TScreen&);

// The frame function of a scene; a value without a screen (8, or anything
// outside the table) draws nothing over the background.
TFrameFunction FrameFunctionOf(TScene scene);

// Whether the current scene's frame draws the wall (render/play_render.h's
// WallArea, opaque) before anything else: then the frame's clear leaves that
// area alone. Play and serve, with a wall.
bool SceneDrawsWallFirst(const TGame& game);

// Runs the frame function of the current scene.
void RunScene(TGame& game);

}  // namespace tabi
