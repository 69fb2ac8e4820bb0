// Choosing and loading the backwall picture.
#include "render/backwall.h"

#include <filesystem>
#include <vector>

#include "content/catalogue.h"
#include "core/file_path.h"

namespace tabi {
namespace {

// The area is the 192 by 224 pixels that LoadBackwallFile takes for a full picture and that the
// tiled strips cover.
void FillPlain(TGraphics& g, std::uint16_t pixel) { g.WallSurface.Fill(TRect{0, 0, 192, 224}, pixel); }

std::string WallFileName(std::int32_t n) { return "wall" + std::to_string(n) + ".bmp"; }

std::string JoinPath(const std::string& directory, const std::string& name) {
  if (!directory.empty() && directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

// The error_code overload reports a failed lookup as false instead of throwing, so a missing
// directory just means no file.
bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(FilePath(path), ec);
}

}  // namespace

std::string BackwallDirectory(const TSettings& settings, const TBackwallSource& source) {
  if (settings.Wall != -1) return settings.WallDir;
  return source.ThemeDir + "wall/" + ThemeBaseName(source.ThemeFileName);
}

void LoadBackwallFile(TGraphics& g, const std::string& directory, const std::string& name,
                      std::uint16_t backColorPixel) {
  const std::string path = JoinPath(directory, name);
  TSurface picture(0, 0, g.WallSurface.Format());
  if (!IsFile(path) || !LoadBitmap(picture, path).Ok) {
    FillPlain(g, backColorPixel);
    return;
  }
  // The copy covers only the picture's own area, so the plain colour must go down first: a 160 by
  // 200 picture leaves 32 columns and 24 rows of it showing. An exact fit needs no fill.
  if (picture.Width() != 192 || picture.Height() != 224) FillPlain(g, backColorPixel);
  g.WallSurface.CopyRect(0, 0, picture, TRect{0, 0, picture.Width(), picture.Height()}, false);
}

void ChooseBackwall(TGraphics& g, const TSettings& settings, const TSession& session, const TBackwallSource& source,
                    TRandom& random) {
  const std::string directory = BackwallDirectory(settings, source);
  // A mode outside 0 to 19 matches no branch and leaves WallSurface as it was.
  const std::int32_t mode = settings.BackWall;
  if (mode == 0) {
    FillPlain(g, source.BackColorPixel);
  } else if (mode == 1) {
    // Two stages share a strip: stages 0 and 1 take row 56, stages 2 and 3 row 72. Fourteen copies
    // of 16 rows fill the 224.
    const std::int32_t y0 = 56 + 16 * (session.Stage / 2);
    for (std::int32_t j = 0; j < 14; ++j)
      g.WallSurface.CopyRect(0, 16 * j, g.EffectSheet, TRect{0, y0, 192, y0 + 16}, false);
  } else if (mode >= 2 && mode <= 17) {
    LoadBackwallFile(g, directory, WallFileName(mode - 1), source.BackColorPixel);
  } else if (mode == 18) {
    // Stages count from 0 and files from 1, so stage 0 shows wall1.bmp.
    LoadBackwallFile(g, directory, WallFileName(session.Stage + 1), source.BackColorPixel);
  } else if (mode == 19) {
    std::vector<std::int32_t> found;
    // Only numbers whose file exists become candidates, so gaps in the numbering are never picked.
    // With no candidate the function returns before it draws from random.
    for (std::int32_t n = 1; n <= 16; ++n) {
      if (IsFile(JoinPath(directory, WallFileName(n)))) found.push_back(n);
    }
    if (found.empty()) {
      FillPlain(g, source.BackColorPixel);
      return;
    }
    const std::int32_t pick = found[static_cast<std::size_t>(random.Below(static_cast<std::int32_t>(found.size())))];
    LoadBackwallFile(g, directory, WallFileName(pick), source.BackColorPixel);
  }
}

}  // namespace tabi
