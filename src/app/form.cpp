// Key, mouse and focus events: most set flags and values the next frame reads;
// the global keys act at once (P saves a screenshot, W switches the window
// mode and presents, F11 minimises, F12 and losing focus free the cursor).
#include "app/form.h"

#include <algorithm>
#include <filesystem>

#include "content/settings_file.h"
#include "core/file_path.h"
#include "frontend/menus.h"
#include "frontend/typed_name.h"
#include "game/items.h"
#include "platform/keys.h"
#include "platform/text_encoding.h"

namespace tabi {

namespace {

// Window messages become flags in Input and toggles in Settings for later frames to read, while a
// few keys act at once: the screenshot, the item slots, minimising, the cursor release and the
// switch of window mode. Keys are dropped until FormActivate has cleared FirstActivation.
// CursorReleased in Startup is the one record of who holds the cursor: handlers change it first
// and then call ConfineCursor to pass it to the system. DisplayReady guards the window mode switch
// while it is under way.
bool IsItemScene(std::uint8_t scene) { return scene == ScenePlay || scene == SceneServe; }

// While a screen takes typed text the letter keys type (their text comes as text), and
// Backspace and Enter edit; true for a key taken so. F-keys and Esc act as anywhere.
bool TypedKeyOf(TInputFlags& input, std::int32_t key) {
  switch (key) {
    case vk::Back: AddTyped(input, TypedBack); return true;
    case vk::Return: AddTyped(input, TypedEnd); return true;
    default: return key >= 'A' && key <= 'Z';
  }
}

// Tab and the gamepad's pad step through a menu's items in keyboard mode.
void StepItem(const TGame& game, TInputFlags& in, std::int32_t step) {
  if (game.Settings.Keyboard && !MenuOf(game.SceneState.Scene).empty()) in.ItemStep = step;
}

}  // namespace

void SetDisplayMode(TGame& game) {
  auto& display = game.Platform.Display();
  if (game.Startup.DesktopBits != 16) game.Settings.WindowMode = false;
  // The resolution in use, which the picture is placed for: one chosen on the options screen
  // since the start waits for the next start, or W would leave the picture in a corner.
  const std::int32_t index = std::clamp(game.Startup.ActiveResolution, 0, 3);
  display.SetWindowSize(game.Settings.WindowWidth, game.Settings.WindowHeight);
  display.SetWholeNumberScaling(game.Settings.IntegerScale);
  if (game.Settings.WindowMode) {
    display.SetWindowedMode(ResolutionWidth[index], ResolutionHeight[index]);
  } else {
    display.SetFullScreenMode(ResolutionWidth[index], ResolutionHeight[index]);
    if (game.Startup.CursorReleased) game.Platform.System().SetCursorReleased(false);
    game.Startup.CursorReleased = false;
  }
}

void ConfineCursor(TGame& game) { game.Platform.System().SetCursorReleased(game.Startup.CursorReleased); }

std::string NextScreenshotPath(const std::string& dir) {
  std::string path;
  for (std::int32_t n = 0; n <= 9999; ++n) {
    path = dir + "snap" + std::to_string(n) + ".bmp";
    std::error_code ec;
    if (!std::filesystem::exists(FilePath(path), ec)) break;
  }
  return path;
}

void TForm::FormKeyDown(std::int32_t key) {
  if (game_.Startup.FirstActivation) return;
  const std::uint8_t scene = game_.SceneState.Scene;
  if (key == vk::Shift) shiftHeld_ = true;
  // A held key repeats its key-down: the one that opened or closed the help
  // acts again only once let go (a held Esc would pause the game it gave back).
  if (key == helpKeyHeld_) return;
  // The help page takes the keys while open; the editor has an F1 list of its own.
  if (game_.Help.Open) {
    if (!HelpPageKey(key)) return;
  } else if (key == vk::F1 && scene != SceneEditor) {
    OpenHelp(game_.Help, game_.Graphics.BackSurface);
    helpKeyHeld_ = key;
    return;
  }
  // The editor takes every key but the window's own (minimise, cursor release) and the
  // screenshot; while one of its fields takes typed text, P too.
  if (scene == SceneEditor &&
      ((key != vk::F11 && key != vk::F12 && key != 'P') || (key == 'P' && game_.Editor->Field != TEditorField::None)))
    return QueueEditorKey(*game_.Editor, key, true);
  if (scene == SceneStageSelect && key == 'E') game_.Editor->EditRequest = true;
  if (game_.Editor->TestPlaying && key == vk::Escape) {
    game_.Editor->EndTestPlay = true;  // straight back to the editor
    return;
  }
  auto& s = game_.Settings;
  auto& in = game_.Input;
  if (TakesTypedText(game_.SceneState) && TypedKeyOf(game_.Input, key)) return;
  switch (key) {
    case vk::Escape: in.BackRequest = true; break;
    case vk::Space:
      if (s.Keyboard) PressLeft(in);
      break;
    case vk::Shift: break;
    case vk::Tab: StepItem(game_, in, shiftHeld_ ? -1 : +1); break;
    case vk::PadDown:
    case vk::PadRight: StepItem(game_, in, +1); break;
    case vk::PadUp:
    case vk::PadLeft: StepItem(game_, in, -1); break;
    case 'I': s.ScanLine = !s.ScanLine; break;
    case 'K': s.Keyboard = !s.Keyboard; break;
    case 'P': TakeScreenshot(); break;
    case 'T': s.ShowTime = !s.ShowTime; break;
    case 'W':
      if (game_.Startup.DisplayReady && game_.Startup.DesktopBits == 16) SwitchWindowMode();
      break;
    case vk::F11: {
      auto& display = game_.Platform.Display();
      if (!s.WindowMode || display.IsMinimized()) break;
      if (scene == ScenePlay) in.BackRequest = true;
      if (!game_.Startup.CursorReleased) {
        game_.Startup.CursorReleased = true;
        ConfineCursor(game_);
      }
      display.Minimize();
      break;
    }
    case vk::F12:
      if (!s.WindowMode) break;
      game_.Startup.CursorReleased = !game_.Startup.CursorReleased;
      ConfineCursor(game_);
      break;
    default: break;
  }
  static constexpr char ItemKeys[] = "ZXCVBNM";
  for (std::int32_t slot = 0; slot < ItemSlots; ++slot) {
    if (key == ItemKeys[slot] && IsItemScene(scene)) {
      TScreen screen = MakeScreen(game_);
      TScreenSound sound(screen);
      SelectItemByKey(game_.Playfield, slot, sound);
    }
  }
}

bool TForm::HelpPageKey(std::int32_t key) {
  switch (HelpKeyOf(key)) {
    case THelpKey::Close:
      CloseHelp(game_.Help, game_.Graphics.BackSurface);
      helpKeyHeld_ = key;
      break;
    case THelpKey::Next: TurnHelpPage(game_.Help, key == vk::Tab && shiftHeld_ ? -1 : +1); break;
    case THelpKey::Previous: TurnHelpPage(game_.Help, -1); break;
    case THelpKey::Ignored: break;
    case THelpKey::Global: return true;
  }
  return false;
}

void TForm::FormKeyUp(std::int32_t key) {
  if (key == helpKeyHeld_) helpKeyHeld_ = 0;
  if (game_.SceneState.Scene == SceneEditor) return QueueEditorKey(*game_.Editor, key, false);
  if (key == vk::Shift) shiftHeld_ = false;
  if (key == vk::Space && game_.Settings.Keyboard) ReleaseLeft(game_.Input);
}

void TForm::FormMouseDown(platform::TMouseButton button) {
  // A click into the window takes the pointer back after F11, F12 or a switch away; it
  // presses nothing, since the game's pointer was not where the player looked.
  if (game_.Startup.CursorReleased) {
    game_.Startup.CursorReleased = false;
    ConfineCursor(game_);
    return;
  }
  // On the help page the buttons turn its pages and press nothing of the game.
  if (game_.Help.Open) {
    if (button != platform::TMouseButton::Middle)
      TurnHelpPage(game_.Help, button == platform::TMouseButton::Left ? +1 : -1);
    return;
  }
  if (button == platform::TMouseButton::Left) PressLeft(game_.Input);
  if (button == platform::TMouseButton::Right) PressRight(game_.Input);
}

void TForm::FormMouseUp(platform::TMouseButton button) {
  // A release before any frame saw the press waits for that frame (and ends the repeat then).
  if (button == platform::TMouseButton::Left) ReleaseLeft(game_.Input);
  if (button == platform::TMouseButton::Right) ReleaseRight(game_.Input);
  if (button == platform::TMouseButton::Middle) game_.Input.HoldFrames = 0;
}

void TForm::AppDeactivate() {
  helpKeyHeld_ = 0;  // its key-up may never come
  // A game left unseen pauses, as Esc would: the player comes back to the pause menu.
  const TScene scene = game_.SceneState.Scene;
  if (scene == ScenePlay || scene == SceneServe) game_.Input.BackRequest = true;
  if (game_.Startup.CursorReleased) return;
  game_.Startup.CursorReleased = true;
  ConfineCursor(game_);
}

void TForm::FormActivate() {
  // Only the first activation does anything; a cursor that AppDeactivate freed is not taken back
  // here when the focus returns.
  if (!game_.Startup.FirstActivation) return;
  ConfineCursor(game_);
  game_.Startup.FirstActivation = false;
}

void TForm::FormText(const std::string& gameText) {
  if (game_.Startup.FirstActivation || game_.Help.Open) return;
  if (game_.SceneState.Scene == SceneEditor) return QueueEditorText(*game_.Editor, platform::ShiftJisToUtf8(gameText));
  if (!TakesTypedText(game_.SceneState)) return;
  AddTypedName(game_.Input, gameText, game_.Settings.Keyboard);
}

void TForm::FormTextLacking(const std::string& utf8) {
  // The editor names the character; the name entry's grid has none of them.
  if (!game_.Startup.FirstActivation && game_.SceneState.Scene == SceneEditor) QueueEditorText(*game_.Editor, utf8);
}

void TForm::FormClose() {
  if (EditorAsksBeforeClosing(*game_.Editor)) return;  // a changed theme is not lost unasked
  game_.Platform.System().Terminate();
}

void TForm::FormResize(std::int32_t width, std::int32_t height) {
  game_.Settings.WindowWidth = width;
  game_.Settings.WindowHeight = height;
}

void TForm::TakeScreenshot() {
  if (!game_.Dirs.WritesFiles) return;  // a watched demo writes nothing
  const std::string path = NextScreenshotPath(game_.Dirs.UserData);
  const auto result = game_.Platform.Display().SaveScreenBitmap(path);
  // The game goes on either way; the terminal says where the picture went.
  if (result.Ok)
    std::fprintf(stderr, "tabiwaru: screenshot %s\n", path.c_str());
  else
    std::fprintf(stderr, "tabiwaru: no screenshot: %s\n", result.Error.c_str());
}

void TForm::SwitchWindowMode() {
  auto& display = game_.Platform.Display();
  game_.Startup.DisplayReady = false;
  game_.Settings.WindowMode = !game_.Settings.WindowMode;
  SetDisplayMode(game_);
  ConfineCursor(game_);
  game_.Platform.System().ProcessMessages(*this);
  display.ClearScreen();
  display.Present();
  display.ClearScreen();
  TScreen screen = MakeScreen(game_);
  PickPresentation(screen, PresentBackwall);
  game_.Startup.DisplayReady = true;
}

}  // namespace tabi
