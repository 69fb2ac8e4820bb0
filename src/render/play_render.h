// The picture of the game itself: backwall, blocks, shots, frame, HUD, balls
// and bar, with their shadows and effects. The renderers only read the game
// state; the guide line's dashes draw from the one random generator.
#pragma once

#include <cstdint>

#include "content/settings.h"
#include "game/playfield.h"
#include "core/random.h"
#include "render/graphics.h"

namespace tabi {

// What the play picture reads besides the playfield and the session.
struct TPlayView {
  std::int32_t SceneTimer = 0;
  std::int32_t LastStage = 15;  // ThemeCatalogue[Session.Theme].LastStage
  std::int32_t BestScore = 0;   // RecordBook.NormalScore[0].Score
  std::int32_t StageScore = 0;  // RecordBook.StageScore[Session.Stage].Score
  std::int32_t StageTime = 0;   // RecordBook.StageTime[Session.Stage].Time
};

// Everything one frame of the playfield is drawn from.
struct TPlayRender {
  TGraphics& Graphics;
  const TSettings& Settings;
  const TPlayfield& Playfield;
  const TSession& Session;
  TRandom& Cosmetic;  // the guide line's jitter
  TPlayView View;
};

// Where the wall lies on the back surface: an opaque copy over all of it.
constexpr TRect WallArea{16, 16, 208, 240};

// The layers (in play they are drawn in DrawPlayScreen's order).
void DrawWall(const TPlayRender& r);
void DrawBlocks(const TPlayRender& r);  // begins with DrawBlockShadows
void DrawBeamsAndTokens(const TPlayRender& r);
void DrawPlayfieldFrame(const TPlayRender& r);
void DrawHud(const TPlayRender& r);
void DrawBallsAndBar(const TPlayRender& r);

// Shadows and effects.
void DrawBlockShadows(const TPlayRender& r);
void DrawObjectShadows(const TPlayRender& r);
void DrawEffects(const TPlayRender& r);
// A pop-up's value: its small digits ending at x = 8 * cellX, risen over its
// first 20 frames and sinking into its baseline from 52.
void DrawScorePopup(TGraphics& g, std::int32_t value, std::int32_t cellX, std::int32_t cellY, std::int32_t age);
// The digits of one value side by side, kept for the pop-ups that follow
// with the same value (one frame's drawing: the sheet must not change meanwhile).
class TPopupDigits {
 public:
  static constexpr std::int32_t MaxDigits = 10, Height = 8, Pitch = 4 * MaxDigits;
  // false when the digits' pictures are not whole 4x8 ones of the sheet.
  bool Build(const TGraphics& g, std::int32_t value);

 private:
  friend void DrawScorePopup(TGraphics& g, TPopupDigits& digits, std::int32_t value, std::int32_t cellX,
                             std::int32_t cellY, std::int32_t age);
  bool built_ = false;
  std::int32_t value_ = 0, width_ = 0;
  std::array<std::uint16_t, Pitch * Height> pixels_{};
};
void DrawScorePopup(TGraphics& g, TPopupDigits& digits, std::int32_t value, std::int32_t cellX, std::int32_t cellY,
                    std::int32_t age);
void DrawComboNumber(TGraphics& g, std::int32_t combo, std::int32_t comboTimer);
void DrawTinyNumber(TGraphics& g, std::int32_t value);

// A whole play frame: wall, object shadows, blocks, beams and tokens, frame,
// HUD, effects, then balls and bar on top.
void DrawPlayScreen(const TPlayRender& r);
// The serve frame: wall, object shadows, blocks, balls and bar, frame, HUD, effects.
void DrawServeScreen(const TPlayRender& r);

// True while the wide bar blinks back to its short length (its last 59 frames, 2 in 4).
bool WideBarBlinksShort(const TPlayfield& p);

}  // namespace tabi
