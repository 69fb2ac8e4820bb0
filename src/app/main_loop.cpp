// The tick and the frame the application runs over and over.
#include "app/main_loop.h"

#include "app/scenes.h"
#include "frontend/editor.h"
#include "frontend/typed_name.h"
#include "render/primitives.h"

namespace tabi {

// Runs the program's heartbeat. RunTick wraps RunFrame with the demo, the autoplay, the message
// pump and the music; RunFrame polls the device, draws the scene or the help page into the back
// surface, waits for its time slot, counts frames and presents. The hooks supply the scene and
// indicators, so the order of steps stays here. SceneState carries the timing from one frame to
// the next.
void PollDevice(TGame& game) {
  const std::int32_t device = game.Settings.Keyboard ? platform::DeviceKeyboard : platform::DeviceMouse;
  game.Device().Poll(std::span<const std::int32_t>(&device, 1));
}

void WaitForFrameSlot(TGame& game, platform::TFormEvents& form) {
  auto& system = game.Platform.System();
  auto& scene = game.SceneState;
  for (;;) {
    const std::uint32_t now = system.Millis();
    // Tested before the cast below, which would turn -1 into a slot of 4294967295 ms. A value of 0
    // passes the next test at once, so it does not wait either.
    if (game.Settings.FrameRoop < 0) break;
    // Unsigned difference: the clock's wrap-around is harmless.
    const std::uint32_t slot = static_cast<std::uint32_t>(game.Settings.FrameRoop);
    // With a last time of 4294967290 and now at 10, the difference is 16, so a 16 ms slot is full.
    if (now - scene.LastFrameTime >= slot) break;
    // The tick ended with the pump: wait first, then hand on what came.
    system.WaitForMessages(slot - (now - scene.LastFrameTime), form);
  }
  // The clock is read again rather than advanced by the slot, so a late frame is not made up for
  // by shorter ones.
  scene.LastFrameTime = system.Millis();
}

void PresentPicture(TGame& game) {
  auto& display = game.Platform.Display();
  const auto& start = game.Startup;
  if (start.ActiveResolution > 0 && game.Settings.Stretch) {
    display.StretchToScreen(game.Graphics.BackSurface, start.StretchRect);
    if (start.ActiveResolution == 1 && game.Settings.ScanLine) {
      // The parity of AnimCounter picks whether the even or the odd rows are blacked, so the lines
      // shift as the counter steps.
      for (std::int32_t y = game.SceneState.AnimCounter % 2; y < 480; y += 2) {
        display.FillScreen(TRect{0, y, 640, y + 1}, 0);
      }
    }
  } else {
    display.CopyToScreen(game.Graphics.BackSurface, start.ScreenOffsetX, start.ScreenOffsetY);
  }
  display.Present();
}

void ClearBackSurface(TGame& game) {
  TSurface& back = game.Graphics.BackSurface;
  const std::uint16_t pixel = game.Startup.BackColorPixel;
  const TRect c = SceneCoverArea(game);
  if (c.Width() <= 0 || c.Height() <= 0) {
    back.Fill(TRect{0, 0, 320, 240}, pixel);
    return;
  }
  // Around the covered area only: the scene's first copy goes over the rest.
  back.Fill(TRect{0, 0, 320, c.Top}, pixel);
  // For a cover of left 10, top 20, right 310, bottom 200, the four fills take rows 0-19 and
  // 200-239 whole, then columns 0-9 and 310-319 of the rows between.
  back.Fill(TRect{0, c.Bottom, 320, 240}, pixel);
  back.Fill(TRect{0, c.Top, c.Left, c.Bottom}, pixel);
  back.Fill(TRect{c.Right, c.Top, 320, c.Bottom}, pixel);
}

void RunFrame(TGame& game, platform::TFormEvents& form, const TFrameHooks& hooks) {
  auto& system = game.Platform.System();
  auto& scene = game.SceneState;

  PollDevice(game);

  // The help page stands in for the scene: what the device moved meanwhile is
  // dropped, and no scene counter advances.
  const bool help = game.Help.Open;
  if (help) {
    DrawHelpPage(game.Graphics, game.Settings, game.Startup.Language, game.Help);
  } else {
    ClearBackSurface(game);
    if (hooks.RunScene) hooks.RunScene(game);
    InputFrameSeen(game.Input);
  }
  // Asked after the scene has run, so a change of scene in this frame already counts.
  system.SetTextInput(TakesTypedText(scene) || EditorTakesText(scene, *game.Editor));

  WaitForFrameSlot(game, form);

  // The frame that finds the second over is counted into the new one, because the increment
  // follows the reset.
  if (system.Millis() - scene.FpsSecondStart > 1000) {
    scene.Fps = scene.FpsFrames;
    scene.FpsFrames = 0;
    scene.FpsSecondStart = system.Millis();
  }
  ++scene.FpsFrames;
  // Runs after the count and before the indicators, so a rate set by a demo player is the one
  // drawn.
  if (hooks.AfterFps) hooks.AfterFps(scene);

  // Uses the value read before the wait, so a message that changes Help.Open there takes effect
  // from the next frame.
  if (!help) StepUp(scene.AnimCounter, 1, 32, 0);

  if (hooks.DrawIndicators) hooks.DrawIndicators(game);

  PresentPicture(game);
}

TFrameHooks ProgramFrameHooks(const TDemoPlayer* player, TDemoRecorder* recorder) {
  TFrameHooks hooks;
  hooks.RunScene = RunScene;
  hooks.DrawIndicators = [](TGame& g) {
    DrawIndicators(g.Graphics, g.Settings, g.SceneState.Fps,
                   g.Settings.ShowTime ? g.Platform.System().TimeOfDay() : std::string());
    const TScene scene = g.SceneState.Scene;
    DrawFailureNotice(g.Graphics, g.Settings, g.FailureNotices, scene == ScenePlay || scene == SceneServe);
  };
  if (player) hooks.AfterFps = [player](TSceneState& scene) { scene.Fps = player->Fps(); };
  // AfterFps holds one function: given both, the recorder's replaces the player's. Both lambdas
  // keep bare pointers, so the player and recorder must outlive the hooks.
  if (recorder) hooks.AfterFps = [recorder](TSceneState& scene) { recorder->NoteFps(scene.Fps); };
  return hooks;
}

bool RunTick(TTick& tick) {
  if (tick.Player && !tick.Player->BeginFrame(static_cast<std::size_t>(tick.Frames))) return false;
  if (tick.Autoplay) tick.Autoplay->BeforeFrame(tick.Events);
  RunFrame(tick.Game, tick.Events, tick.Hooks);
  // Counted only after the frame, so FramesRun is the index of the running frame while a scene
  // runs; ReplaySoFar adds 1 to include it.
  tick.Game.FramesRun = ++tick.Frames;
  if (tick.Autoplay) tick.Autoplay->AfterFrame(tick.Events);
  // Goes to Form, not Events, because in a watched run Events lets little more than closing
  // through.
  if (tick.Player) tick.Player->DeliverAfter(tick.Form);
  tick.Game.Platform.System().ProcessMessages(tick.Events);
  MusicFrame(tick.Game.Music, tick.Game.Platform.Music());
  KeepMusicVolume(tick.Game.Music, tick.Game.Settings, tick.Game.Platform.Music());
  return true;
}

}  // namespace tabi
