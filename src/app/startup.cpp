// Start-up and shut-down in the order the game has always done them.
#include "app/startup.h"

#include <algorithm>
#include <filesystem>

#include "app/form.h"
#include "game/setup.h"

namespace tabi {

const char* const DataFiles[20] = {
    "150font.bmp", "150block.bmp", "150gauge.bmp", "150eff.bmp", "150hfont2.bmp",
    "choicev.wav", "enterv.wav", "backv.wav", "pausev.wav", "break2v.wav",
    "hansyav.wav", "bubuuv.wav", "useitemv.wav", "getitemv.wav", "stclearv.wav",
    "redball2v.wav", "beamv2.wav", "miss2v.wav", "get1up.wav", "1up.wav",
};

namespace {

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

void MakeDirectory(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);  // a failure shows later as a missing file
}

}  // namespace

void FormCreate(TGame& game) {
  game.Startup.FirstActivation = true;
  game.Startup.DisplayReady = false;
  game.Startup.StartupFailed = false;
  game.Startup.DesktopBits = game.Platform.Display().DesktopBits();
  for (const char* name : DataFiles) {
    if (!Exists(game.AppDir + "data/" + name)) game.Startup.StartupFailed = true;
  }
  if (game.Startup.StartupFailed) {
    game.Platform.System().MessageBox("たびわる",
                                      "必要なBMP、Waveファイルが見つかりません。\r\n"
                                      "圧縮ファイルの解凍に失敗している可能性大です。");
  }
}

bool DDDD1Init(TGame& game, platform::TFormEvents& form) {
  auto& start = game.Startup;
  auto& display = game.Platform.Display();
  auto& system = game.Platform.System();
  auto& s = game.Settings;

  start.Mode320Available = display.HasDisplayMode(320, 240, 16);
  s.WallDir = game.AppDir + "wall/2424v03";
  s.MIDIDir = game.AppDir + "midi/2424v03";
  if (!start.Mode320Available) s.VGA = 1;
  static constexpr std::int32_t Width[] = {320, 640, 800, 1024};
  static constexpr std::int32_t Height[] = {240, 480, 600, 768};
  for (std::int32_t i = 0; i < 4; ++i) {
    if (i == s.VGA && !display.HasDisplayMode(Width[i], Height[i], 16)) {
      start.StartupFailed = true;
      system.MessageBox("たびわる", "フルスクリーン：" + std::to_string(Width[i]) + "x" + std::to_string(Height[i]) +
                                        " ハイカラー(16bit) モードは利用できません。");
      s.VGA = 1;
    }
  }
  system.ProcessMessages(form);
  if (start.StartupFailed) {
    system.Terminate();
    return false;
  }

  start.CursorReleased = false;
  SetDisplayMode(game);
  start.ActiveResolution = (s.VGA >= 0 && s.VGA <= 3) ? s.VGA : 1;
  system.ProcessMessages(form);
  display.ClearScreen();
  display.Present();
  display.ClearScreen();

  start.BackColorPixel = game.BackSurface.ColorOf(0, static_cast<std::uint8_t>(s.Red),
                                                  static_cast<std::uint8_t>(s.Green),
                                                  static_cast<std::uint8_t>(s.Blue));
  std::string soundError;
  if (!LoadSounds(game.Platform.Mixer(), game.AppDir, soundError)) {
    // The sound component reports a bad wave itself and stops the program.
    system.MessageBox("たびわる", soundError);
    start.StartupFailed = true;
    system.Terminate();
    return false;
  }
  game.Platform.Mixer().SetSoundFormat(s.SEFormat);
  PlacePicture(game);

  s.Slider = std::clamp(s.Slider, 5, 300);
  s.BallSpeed = std::clamp(s.BallSpeed, 50, 350);
  s.Friction = std::clamp(s.Friction, 5, 95);
  s.FrameRoop = std::clamp(s.FrameRoop, 8, 16);

  InitGameState(game.Playfield, game.Session);
  system.SetCursorReleased(false);
  game.SceneState = TSceneState{};
  game.SceneState.FpsSecondStart = game.SceneState.LastFrameTime = system.Millis();
  game.Input = TInputFlags{};

  for (const char* dir : {"stage", "record", "midi", "wall"}) MakeDirectory(game.AppDir + dir);

  PlayMusic(game.Music, s, game.Platform.Music(), game.AppDir + TrackTitle);
  display.ClearScreen();
  display.Present();
  display.ClearScreen();
  game.SceneState.Scene = SceneTitle;
  game.SceneState.ReturnScene = SceneTitle;
  start.DisplayReady = true;
  ConfineCursor(game);
  return true;
}

void FormDestroy(TGame& game, platform::TFormEvents& form) {
  game.Startup.CursorReleased = true;
  game.Platform.System().SetCursorReleased(true);
  game.Platform.System().ProcessMessages(form);
}

}  // namespace tabi
