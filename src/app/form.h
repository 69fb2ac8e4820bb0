// TForm: the window's key, mouse and focus handlers, and the global keys
// (screenshot, window mode, minimise, cursor release, display toggles).
#pragma once

#include "app/game.h"
#include "frontend/display_picture.h"

namespace tabi {

class TForm : public platform::TFormEvents {
 public:
  explicit TForm(TGame& game) : game_(game) {}

  void FormKeyDown(std::int32_t virtualKey) override;
  void FormKeyUp(std::int32_t virtualKey) override;
  void FormMouseDown(platform::TMouseButton button) override;
  void FormMouseUp(platform::TMouseButton button) override;
  void AppDeactivate() override;
  void FormActivate() override;
  void FormClose() override;
  // In the name entry: the characters the grid has (frontend/typed_name.h); in the editor, its field's text.
  void FormText(const std::string& gameText) override;
  // The editor's fields: typed text with a character Shift_JIS lacks.
  void FormTextLacking(const std::string& utf8) override;
  // Kept in Settings: written to block.ini with the others, given to the window again after W.
  void FormResize(std::int32_t width, std::int32_t height) override;

 private:
  void TakeScreenshot();
  // A key while the help page is open: true when it acts as everywhere else.
  bool HelpPageKey(std::int32_t key);
  void SwitchWindowMode();
  TGame& game_;
  bool shiftHeld_ = false;        // Shift+Tab steps back
  std::int32_t helpKeyHeld_ = 0;  // the key that opened or closed the help page, until it is let go
};

// Sets the display mode from Startup.ActiveResolution and Settings.WindowMode, the
// window's size and the scaling from the window keys.
void SetDisplayMode(TGame& game);
// Hides and confines the system cursor, or frees it when released.
void ConfineCursor(TGame& game);
// The first free "snap<n>.bmp" in dir (TGameDirs::UserData; snap9999.bmp when all are taken).
std::string NextScreenshotPath(const std::string& dir);

}  // namespace tabi
