// Start-up and shut-down in the order the game has always done them.
#include "app/startup.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/form.h"
#include "content/data_files.h"
#include "content/language.h"
#include "content/settings_file.h"
#include "platform/file_io.h"
#include "core/file_path.h"
#include "game/setup.h"
#include "platform/system_language.h"
#include "render/game_icon.h"
#include "render/primitives.h"

namespace tabi {

namespace {

// A box's text says it in Japanese, then in English, whatever the chosen
// language: the box may come before the settings are read.
std::string InBothLanguages(const std::string& japanese, const std::string& english) {
  return japanese + "\r\n\r\n" + english;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(FilePath(path), ec);
}

void MakeDirectory(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(FilePath(path), ec);  // a failure shows later as a missing file
}

// The directories of the player's files, and only those: an installed game's
// own directory is never written. What a save cut short by a kill left behind
// (settings, screenshots, records) goes.
void PreparePlayerDirectories(const TGameDirs& dirs) {
  if (!dirs.WritesFiles) return;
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
                                      InBothLanguages("必要なBMP、Waveファイルが見つかりません。\r\n"
                                                      "圧縮ファイルの解凍に失敗している可能性大です。",
                                                      "The game's pictures and sounds (BMP, Wave) are missing.\r\n"
                                                      "Most likely the archive was not unpacked whole."));
  }
}

namespace {

// Start-up ends here when something it needs is missing; the program then ends in order.
bool StopStartup(TGame& game) {
  game.Startup.StartupFailed = true;
  game.Platform.System().Terminate();
  return false;
}

// The player's settings on the game's defaults. A block.ini that is there but
// cannot be read is said, and left as it is.
void ReadPlayerSettings(TGame& game) {
  auto& start = game.Startup;
  start.Mode320Available = game.Platform.Display().HasDisplayMode(320, 240, 16);
  game.Settings = DefaultSettings(game.Dirs.Game);
  const TSettingsRead read = ReadSettings(game.Dirs, game.Settings, start.Mode320Available);
  start.Language = ChosenLanguage(game.Settings.Language, platform::SystemLanguage());
  if (read.Unreadable) {
    game.SettingsFileWritable = false;
    game.Platform.System().MessageBox(
        "たびわる",
        InBothLanguages("block.ini を読めません。初期設定で始め、ファイルはそのままにします。",
                        read.Problem + "\r\nThe game runs on the default settings and leaves block.ini as it is."));
  }
}

// The full-screen mode the settings ask for must exist: without it start-up
// fails, and VGA becomes 1 (640x480).
void CheckFullScreenMode(TGame& game) {
  auto& s = game.Settings;
  for (std::int32_t i = 0; i < 4; ++i) {
    const std::int32_t w = ResolutionWidth[i], h = ResolutionHeight[i];
    if (i == s.VGA && !game.Platform.Display().HasDisplayMode(w, h, 16)) {
      game.Startup.StartupFailed = true;
      std::fprintf(stderr, "tabiwaru: the full-screen mode %dx%d at 16 bits is not available\n", w, h);
      const std::string mode = std::to_string(w) + "x" + std::to_string(h);
      game.Platform.System().MessageBox(
          "たびわる", InBothLanguages("フルスクリーン：" + mode + " ハイカラー(16bit) モードは利用できません。",
                                      "Full screen: the " + mode + " high colour (16-bit) mode is not available."));
      s.VGA = 1;
    }
  }
}

void ClearTwice(platform::TDisplay& display) {
  display.ClearScreen();
  display.Present();
  display.ClearScreen();
}

void EnterDisplayMode(TGame& game, platform::TFormEvents& form) {
  game.Startup.CursorReleased = false;
  game.Startup.ActiveResolution = ClampedVGA(game.Settings);
  SetDisplayMode(game);
  game.Platform.System().ProcessMessages(form);
  ClearTwice(game.Platform.Display());
}

// The sheets, the loading banner as soon as the font is in, the icon and the
// back colour. A picture that cannot be read stops the program, as the
// display component always did.
bool LoadPictures(TGame& game, platform::TFormEvents& form) {
  auto& display = game.Platform.Display();
  auto& g = game.Graphics;
  std::string sheetError;
  const bool fontLoaded = LoadFontSheet(g, game.Dirs.Game, sheetError);
  if (fontLoaded) {
    DrawLoadingBanner(g);
    display.CopyToScreen(g.BackSurface, 0, 0);
    display.Present();
    game.Platform.System().ProcessMessages(form);
  }
  if (!fontLoaded || !LoadOtherSheets(g, game.Dirs.Game, sheetError)) {
    game.Platform.System().MessageBox("たびわる", InBothLanguages("画像ファイルを読めません。", sheetError));
    return false;
  }
  display.SetIcon(DrawGameIcon(g));
  game.Startup.BackColorPixel = BackColorPixelOf(g.BackSurface, game.Settings);
  return true;
}

// The sound component reports a bad wave itself and stops the program.
bool LoadSoundEffects(TGame& game) {
  std::string soundError;
  if (!LoadSounds(game.Platform.Mixer(), game.Dirs.Game, soundError)) {
    game.Platform.System().MessageBox("たびわる", InBothLanguages("効果音ファイルを読めません。", soundError));
    return false;
  }
  game.Platform.Mixer().SetSoundFormat(game.Settings.SEFormat);
  return true;
}

void ResetGameState(TGame& game) {
  auto& system = game.Platform.System();
  InitGameState(game.Playfield, game.Session);
  system.SetCursorReleased(false);
  game.SceneState = TSceneState{};
  game.SceneState.FpsSecondStart = game.SceneState.LastFrameTime = system.Millis();
  game.Input = TInputFlags{};
  game.RecordBook = DefaultRecordBook();
}

// The stage sets of the game directory, and the backwall and music
// directories' numbers in their list.
void FindThemes(TGame& game) {
  ScanThemes(game.Dirs, game.ThemeCatalogue, game.Theme);
  game.Session.Theme = 0;
  RederiveDirectoryIndexes(game.Settings, game.ThemeCatalogue);
}

void StartTitle(TGame& game) {
  PlayMusic(game.Music, game.Settings, game.Platform.Music(), game.Dirs.Game + TrackTitle);
  ClearTwice(game.Platform.Display());
  game.SceneState.Scene = SceneTitle;
  game.SceneState.ReturnScene = SceneTitle;
  game.Startup.DisplayReady = true;
  ConfineCursor(game);
}

}  // namespace

bool DDDD1Init(TGame& game, platform::TFormEvents& form) {
  ReadPlayerSettings(game);
  CheckFullScreenMode(game);
  game.Platform.System().ProcessMessages(form);
  if (game.Startup.StartupFailed) return StopStartup(game);
  EnterDisplayMode(game, form);
  if (!LoadPictures(game, form) || !LoadSoundEffects(game)) return StopStartup(game);
  PlacePicture(game.Startup, game.Settings);
  ClampSettings(game.Settings);
  ResetGameState(game);
  if (game.Dirs.WritesFiles) PreparePlayerDirectories(game.Dirs);
  FindThemes(game);
  StartTitle(game);
  return true;
}

void FormDestroy(TGame& game, platform::TFormEvents& form) {
  game.Startup.CursorReleased = true;
  game.Platform.System().SetCursorReleased(true);
  // A failure to save is reported (standard error, and the box below).
  if (game.Dirs.WritesFiles && game.SettingsFileWritable) WriteSettings(game.Dirs, game.Settings);
  // What the player never saw on the screen, once; without a window standard error has said it.
  const std::string unseen = UnseenFailuresText(game.FailureNotices);
  if (!unseen.empty() && game.Platform.Display().NativeWindowHandle() != 0)
    game.Platform.System().MessageBox("たびわる", unseen);
  game.Platform.System().ProcessMessages(form);
}

}  // namespace tabi
