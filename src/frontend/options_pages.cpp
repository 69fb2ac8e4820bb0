// The four pages of the options screen: their rows, Restore Defaults, and
// what a change sets going in the running game.
#include "frontend/options_pages.h"

#include <array>

#include "content/settings_file.h"
#include "frontend/display_picture.h"
#include "frontend/menu.h"
#include "frontend/menus.h"
#include "frontend/options_texts.h"
#include "platform/system_language.h"
#include "render/backwall.h"
#include "render/primitives.h"

namespace tabi {

namespace {

namespace t = options_text;
using A = TAfterStep;
using O = TOption;

// Row, label, help, option, after the change, preview, custom only, click after.
constexpr TOptionRow ControlRows[] = {
    {7, "}Slide Rate         : ", t::HelpSlider, O::Slider},
    {9, "}Ball Speed         : ", t::HelpBallSpeed, O::BallSpeed},
    {11, "}Reflection Type    : ", t::HelpRefrectionType, O::RefrectionType},
    {13, "}Friction           : ", t::HelpFriction, O::Friction},
    {15, "}Keyboard Mode      :", t::HelpKeyboard, O::Keyboard},
};

// The rows with both flags set start the preview and are there only while Quality is 3. Stretch
// moves the picture itself, so it places it again instead of starting a preview.
constexpr TOptionRow GraphicRows[] = {
    {7, "}Visual Effect      :", t::HelpQuality, O::Quality, A::Nothing, true},
    {9, "}Draw Backwall      :", t::HelpBackWall, O::BackWall, A::Backwall, true},
    {11, "}Backwall Directory :", t::HelpWall, O::Wall, A::Backwall, true},
    {13, "}Stretch            :", t::HelpStretch, O::Stretch, A::Placement},
    {15, "}Blend Mode         :", t::HelpVisualEffect, O::VisualEffect, A::Nothing, true, true},
    {17, "}Draw Shadow        :", t::HelpShadow, O::Shadow, A::Nothing, true, true},
    {19, "}Additional V.Effect:", t::HelpAfterBroken, O::AfterBroken, A::Nothing, true, true},
    {21, "}Limit of Add.V.Efx : ", t::HelpDrawNum, O::DrawNum, A::EffectRings, true, true},
    {24, "}Place of Surface   :", t::HelpCreateVideoMemory, O::CreateVideoMemory},  // next start
    {26, "}Resolution         :", t::HelpVGA, O::VGA},                              // next start
};

// The first three rows click after the step, when the new value is already in the settings; the
// others click before it.
constexpr TOptionRow SoundRows[] = {
    {7, "}Sound Effect       :", t::HelpEnableSE, O::EnableSE, A::Nothing, false, false, true},
    {9, "}S.E. Volume        : ", t::HelpVolume, O::Volume, A::Nothing, false, false, true},
    {11, "}S.E. Pan           : ", t::HelpPan, O::Pan, A::Nothing, false, false, true},
    {13, "}BGM                :", t::HelpBGM, O::BGM, A::Music},
    {15, "}BGM Directory      :", t::HelpMIDI, O::MIDI, A::Music},
    {18, "}S.E. Format        :", t::HelpSEFormat, O::SEFormat},         // next start
    {20, "}BGM Volume         : ", t::HelpMusicVolume, O::MusicVolume},  // at once, by the tick
};

// Text row 15 is left free for the colour sample that DrawRows puts there. Each colour row changes
// one component, but the pixel is made from the settings as a whole, so all three share one
// after-step.
constexpr TOptionRow OtherRows[] = {
    {7, "}Show FPS           :", t::HelpShowFPS, O::ShowFPS},
    {9, "}B.G. Color [R]     : ", t::HelpRed, O::Red, A::BackColor},
    {11, "}B.G. Color [G]     : ", t::HelpGreen, O::Green, A::BackColor},
    {13, "}B.G. Color [B]     : ", t::HelpBlue, O::Blue, A::BackColor},
    {17, "}Show Chip Help     :", t::HelpChipHelp, O::ChipHelp},
    {19, "}Show Crack         :", t::HelpAssist, O::Assist},
    {21, "}Pointer Color      :", t::HelpCursorColor, O::CursorColor},
    {23, "}Send SAKURA Script :", t::HelpDirectSSTP, O::DirectSSTP},
    {25, "}Language           :", t::HelpLanguage, O::Language, A::Language},
};

// Sizes the array of shown flags in RunOptionsPage. The Graphic page has the longest table; if
// another page outgrows it, the build stops here instead of the loop running past the array.
constexpr std::size_t MaxRows = std::size(GraphicRows);
static_assert(std::size(ControlRows) <= MaxRows && std::size(SoundRows) <= MaxRows && std::size(OtherRows) <= MaxRows);

// Call it after the settings have changed, since PlacePicture reads them. The screen is cleared
// before Present, so that an empty picture is shown, and again after it, so that the next frame
// starts from an empty one too.
void PlacePictureAgain(TScreen& screen) {
  PlacePicture(screen.Startup, screen.Settings);
  auto& display = screen.Platform.Display();
  display.ClearScreen();
  display.Present();
  display.ClearScreen();
}

// Resets the settings of the open page only, then does what the changed values need in the running
// game. The settings must be reset first, because the steps that follow read them. The Control
// page needs no such step.
void RestoreDefaults(TScreen& screen, std::int32_t) {
  PlayMenuSound(screen, SoundChoicev);
  const std::int32_t page = screen.Scene.OptionsPage;
  auto& s = screen.Settings;
  switch (page) {
    case PageControl: RestoreControlDefaults(s); break;
    case PageGraphic:
      RestoreGraphicDefaults(s, screen.Dirs.Game, screen.Startup.Mode320Available);
      PlacePictureAgain(screen);
      ApplyAfterStep(screen, A::Backwall);
      break;
    case PageSound:
      RestoreSoundDefaults(s, screen.Dirs.Game);
      ApplyAfterStep(screen, A::Music);
      break;
    case PageOther:
      RestoreOtherDefaults(s);
      screen.Startup.BackColorPixel = screen.Graphics.BackSurface.ColorOf(0, 0, 0, 0);
      break;
    default: break;
  }
}

// The page indexes Headings unchecked; RunOptionsPage keeps it in range by returning early for a
// page without rows. Values start at text column 24, whatever the label's length.
void DrawRows(TScreen& screen, std::int32_t page, std::span<const TOptionRow> rows) {
  static constexpr std::array<const char*, 4> Headings{"[Control]", "[Graphic]", "[Sound]", "[Other]"};
  auto& g = screen.Graphics;
  PutText(g, Headings[static_cast<std::size_t>(page)], 2, 5);
  for (const TOptionRow& row : rows) {
    if (!OptionRowShown(screen, row)) continue;
    PutText(g, row.Label, 2, row.Row);
    PutText(g, OptionValueText(screen.Settings, row.Option), 24, row.Row);
  }
  if (page == PageOther) {
    PutText(g, "B.G. Color Sample  :", 3, 15);
    // The sample lines up with the values: column 24 * 8 = 192 and row 15 * 8 = 120. It shows the
    // pixel in use, not the settings' numbers.
    g.BackSurface.Fill(TRect{192, 120, 272, 128}, screen.Startup.BackColorPixel);
  }
}

// The order matters: the direction is read first, the setting is stepped, and only then does
// ApplyAfterStep act on the new value. A press without the left button down steps backward.
void Press(TScreen& screen, const TOptionRow& row) {
  const bool forward = screen.Input.LeftDown;
  if (!row.ClickAfter) PlayMenuSound(screen, SoundChoicev);
  // SceneOptionsFrame counts on from 1 and ends the preview at 60 frames; another press while it
  // runs starts it over.
  if (row.Preview) screen.Scene.SceneTimer = 1;
  StepOption(screen.Settings, row.Option, forward, TOptionContext{screen.Dirs, screen.Catalogue});
  ApplyAfterStep(screen, row.After);
  if (row.ClickAfter) PlayMenuSound(screen, SoundChoicev);
}

// Its label stands among the screen's fixed texts, drawn before the preview's rows.
constexpr TMenuItem PageItems[] = {
    {18, 5, 17, "}Restore Defaults", t::HelpRestoreDefaults, RestoreDefaults},
};

}  // namespace

// A table apart from OptionsMenu because its item is tested with the page's rows, before Back and
// the tabs.
TMenu OptionsPageMenu() { return PageItems; }

// Drawing, testing and the Tab stops all ask this, so a hidden row is neither seen, pressed nor
// stopped at.
bool OptionRowShown(const TScreen& screen, const TOptionRow& row) {
  return !row.CustomOnly || screen.Settings.Quality == 3;
}

std::span<const TOptionRow> OptionRowsOf(std::int32_t page) {
  switch (page) {
    case PageControl: return ControlRows;
    case PageGraphic: return GraphicRows;
    case PageSound: return SoundRows;
    case PageOther: return OtherRows;
    default: return {};
  }
}

void RunOptionsPage(TScreen& screen) {
  const std::int32_t page = screen.Scene.OptionsPage;
  const std::span<const TOptionRow> rows = OptionRowsOf(page);
  if (rows.empty()) return;
  // Quality decides once per frame which rows there are.
  std::array<bool, MaxRows> shown{};
  // Taken before Restore Defaults and the rows are tested, as either can change Quality. When a
  // press steps it from 2 to 3, the custom rows further down were not drawn this frame, so they
  // cannot be pressed until the next.
  for (std::size_t i = 0; i < rows.size(); ++i) shown[i] = OptionRowShown(screen, rows[i]);
  DrawRows(screen, page, rows);
  TestMenu(screen, PageItems);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TRect box = OptionRowBox(rows[i]);
    if (shown[i] && ItemPressed(screen, box.Left, box.Top, box.Width(), HelpText(screen, rows[i].Help)))
      Press(screen, rows[i]);
  }
}

// Brings the running game in line with a setting that has just changed, for a pressed row as well
// as for Restore Defaults. The new value must already be in the settings.
void ApplyAfterStep(TScreen& screen, TAfterStep after) {
  auto& s = screen.Settings;
  switch (after) {
    case A::Nothing: break;
    case A::Backwall: PickPresentation(screen, PresentBackwall); break;
    case A::Music: PickPresentation(screen, PresentMusic); break;
    case A::Placement: PlacePictureAgain(screen); break;
    case A::BackColor:
      // A plain backwall keeps the old colour until it is chosen again (intended).
      screen.Startup.BackColorPixel = BackColorPixelOf(screen.Graphics.BackSurface, s);
      break;
    case A::Language: screen.Startup.Language = ChosenLanguage(s.Language, platform::SystemLanguage()); break;
    // DrawNum is the highest index allowed, one less than the number shown on the page. With
    // DrawNum lowered to 9, a next index of 12 goes back to 0, while 9 may stay.
    case A::EffectRings: {
      auto& p = screen.Playfield;
      if (p.NextPopup > s.DrawNum) p.NextPopup = 0;
      if (p.NextSpark > s.DrawNum) p.NextSpark = 0;
      break;
    }
  }
}

}  // namespace tabi
