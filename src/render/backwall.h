// The backwall behind the blocks: a numbered picture of a backwall directory,
// one per stage, a random one, a tiled strip of the effect sheet, or plain.
#pragma once

#include <cstdint>
#include <string>

#include "content/settings.h"
#include "game/playfield.h"
#include "core/random.h"
#include "render/graphics.h"

namespace tabi {

// Where the backwall pictures come from and what fills the gaps.
struct TBackwallSource {
  std::string ThemeDir;       // the theme's catalogue Dir: its wall/ is there; ends in "/"
  std::string ThemeFileName;  // the catalogue entry of Session.Theme (its base name names the directory)
  std::uint16_t BackColorPixel = 0;
};

// The directory of the pictures: the theme's own with Settings.Wall -1, else Settings.WallDir.
std::string BackwallDirectory(const TSettings& settings, const TBackwallSource& source);
// Fills WallSurface for Settings.BackWall and the session's stage. Random draws from random.
void ChooseBackwall(TGraphics& g, const TSettings& settings, const TSession& session, const TBackwallSource& source,
                    TRandom& random);
// One picture of directory into WallSurface, placed at the top-left corner and
// the rest plain; a missing or unreadable file gives the plain colour.
void LoadBackwallFile(TGraphics& g, const std::string& directory, const std::string& name,
                      std::uint16_t backColorPixel);

}  // namespace tabi
