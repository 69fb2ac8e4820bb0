// Start-up and shut-down in the order the game has always done them.
#include "app/startup.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/form.h"
#include "content/data_files.h"
#include "content/settings_file.h"
#include "core/file_io.h"
#include "game/setup.h"
#include "render/game_icon.h"
#include "render/primitives.h"

namespace tabi {

namespace {

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

void MakeDirectory(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);  // a failure shows later as a missing file
}

// The directories of the player's files, and only those: an installed game's
// own directory is never written. What a save cut short by a kill left behind
// (settings, screenshots, records) goes.
void PreparePlayerDirectories(const TGameDirs& dirs) {
  for (const char* dir : {"stage", "record", "midi", "wall"}) MakeDirectory(dirs.UserData + dir);
  if (dirs.Config != dirs.UserData) {
    MakeDirectory(dirs.Config);
    RemoveLeftoverTemporaries(dirs.Config);
  }
  RemoveLeftoverTemporaries(dirs.UserData);
  RemoveLeftoverTemporaries(dirs.UserData + "record");
}

}  // namespace

void FormCreate(TGame& game) {
  game.Startup.FirstActivation = true;
  game.Startup.DisplayReady = false;
  game.Startup.StartupFailed = false;
  game.Startup.DesktopBits = game.Platform.Display().DesktopBits();
  std::string missing;
  for (const char* name : DataFiles) {
    if (Exists(game.Dirs.Game + "data/" + name)) continue;
    game.Startup.StartupFailed = true;
    missing += std::string(missing.empty() ? "" : ", ") + name;
  }
  if (game.Startup.StartupFailed) {
    // For the terminal, in words a player can act on; the box says it the game's way.
    std::fprintf(stderr, "tabiwaru: the game's data is incomplete: %sdata/ lacks %s (unpack the game again)\n",
                 game.Dirs.Game.c_str(), missing.c_str());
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
  s = DefaultSettings(game.Dirs.Game);
  const TSettingsRead read = ReadSettings(game.Dirs, s, start.Mode320Available);
  if (read.Unreadable) {
    game.SettingsFileWritable = false;
    system.MessageBox("たびわる",
                      read.Problem + "\r\nThe game runs on the default settings and leaves block.ini as it is.");
  }
  for (std::int32_t i = 0; i < 4; ++i) {
    const std::int32_t w = ResolutionWidth[i], h = ResolutionHeight[i];
    if (i == s.VGA && !display.HasDisplayMode(w, h, 16)) {
      start.StartupFailed = true;
      std::fprintf(stderr, "tabiwaru: the full-screen mode %dx%d at 16 bits is not available\n", w, h);
      system.MessageBox("たびわる", "フルスクリーン：" + std::to_string(w) + "x" + std::to_string(h) +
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
  start.ActiveResolution = ClampedVGA(s);
  SetDisplayMode(game);
  system.ProcessMessages(form);
  display.ClearScreen();
  display.Present();
  display.ClearScreen();

  // The sheets; a picture that cannot be read stops the program, as the
  // display component always did.
  auto& g = game.Graphics;
  std::string sheetError;
  const bool fontLoaded = LoadFontSheet(g, game.Dirs.Game, sheetError);
  if (fontLoaded) {
    DrawLoadingBanner(g);
    display.CopyToScreen(g.BackSurface, 0, 0);
    display.Present();
    system.ProcessMessages(form);
  }
  if (!fontLoaded || !LoadOtherSheets(g, game.Dirs.Game, sheetError)) {
    system.MessageBox("たびわる", sheetError);
    start.StartupFailed = true;
    system.Terminate();
    return false;
  }
  display.SetIcon(DrawGameIcon(g));
  start.BackColorPixel = BackColorPixelOf(game.Graphics.BackSurface, s);
  std::string soundError;
  if (!LoadSounds(game.Platform.Mixer(), game.Dirs.Game, soundError)) {
    // The sound component reports a bad wave itself and stops the program.
    system.MessageBox("たびわる", soundError);
    start.StartupFailed = true;
    system.Terminate();
    return false;
  }
  game.Platform.Mixer().SetSoundFormat(s.SEFormat);
  PlacePicture(start, s);

  ClampSettings(s);

  InitGameState(game.Playfield, game.Session);
  system.SetCursorReleased(false);
  game.SceneState = TSceneState{};
  game.SceneState.FpsSecondStart = game.SceneState.LastFrameTime = system.Millis();
  game.Input = TInputFlags{};
  game.RecordBook = DefaultRecordBook();

  if (game.WritesFiles) PreparePlayerDirectories(game.Dirs);

  ScanThemes(game.Dirs, game.ThemeCatalogue, game.Theme);
  game.Session.Theme = 0;
  RederiveDirectoryIndexes(s, game.ThemeCatalogue);

  PlayMusic(game.Music, s, game.Platform.Music(), game.Dirs.Game + TrackTitle);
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
  // Failures go to standard error.
  if (game.WritesFiles && game.SettingsFileWritable) WriteSettings(game.Dirs, game.Settings);
  game.Platform.System().ProcessMessages(form);
}

}  // namespace tabi
