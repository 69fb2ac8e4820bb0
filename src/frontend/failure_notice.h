// Failures shown in the game: a band at the foot of the picture, over every
// screen, says what failed in Japanese and English and which file, for a few
// seconds each; what the player never saw is told in a box at the end.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "content/settings.h"
#include "core/failure.h"
#include "render/graphics.h"

namespace tabi {

constexpr std::int32_t FailureNoticeFrames = 300;
constexpr std::int32_t FailureBandTop = 199;

struct TFailureNotices {
  std::vector<TFailureReport> Waiting;  // reported, not on the screen yet
  std::array<std::string, 3> Lines;     // the one on the screen: Shift_JIS, Shift_JIS, UTF-8 (the file's name)
  std::int32_t FramesLeft = 0;
  std::array<bool, FailureKinds> Shown{};  // kinds the player has seen this run
};

// The band's three lines: the Japanese and the English in Shift_JIS, and the
// detail in UTF-8 (a file's name keeps letters Shift_JIS lacks), whose paths
// are cut to their file names and whose end is cut to fit `width` pixels.
std::array<std::string, 3> FailureLines(const TFailureReport& report, platform::TTextService* text,
                                        const std::string& fontName, std::int32_t width);

// Once a frame, after the scene (the program's frame hooks): takes what was
// reported since and draws the current notice over the picture. While the
// bar is in play (`held`) the band would cover it: the notice waits, its
// frames uncounted, for the next screen without play (a pause, a miss, a clear).
void DrawFailureNotice(TGraphics& g, const TSettings& settings, TFailureNotices& notices, bool held = false);

// At the end of the run: the reports of kinds the player was never shown,
// as one box's UTF-8 text; empty when there are none.
std::string UnseenFailuresText(TFailureNotices& notices);

}  // namespace tabi
