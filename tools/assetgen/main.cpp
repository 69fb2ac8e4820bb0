// assetgen: builds the game data (sheets, waves, backwalls, music) from assets/.
//   assetgen --assets DIR --out GAMEDIR --themes "a;b"   writes the game data
//   assetgen --assets DIR --contact DIR                  writes review sheets and
//                                                        two mock-up frames
//   assetgen --assets DIR --icons DIR                    writes the desktop icons
//                                                        (tabiwaru-N.png) and the Windows icon (tabiwaru.ico)
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "assets.h"
#include "audio_gen.h"
#include "contact.h"
#include "icon.h"
#include "preview.h"
#include "sheets.h"

namespace tabi::assetgen {
namespace {

namespace fs = std::filesystem;

// The added ';' flushes the last item. Spaces separate too, so "a; b" gives a and b, a theme name
// cannot contain a space, and empty items vanish.
std::vector<std::string> SplitList(const std::string& list) {
  std::vector<std::string> out;
  std::string item;
  for (char c : list + ";") {
    if (c == ';' || c == ' ') {
      if (!item.empty()) out.push_back(item);
      item.clear();
    } else {
      item += c;
    }
  }
  return out;
}

// WriteFile creates no directories, so the parent is made first. Its false result becomes an
// exception here, which ends the run.
void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  if (!WriteFile(path.string(), bytes)) throw std::runtime_error("cannot write " + path.string());
}

// Files are written as they are made, so an error partway leaves the earlier ones on disk. With no
// themes there are no walls and only the menu tracks.
void WriteGameData(const TAssets& assets, const fs::path& out, const std::vector<std::string>& themes) {
  for (const TSheetInfo& info : Sheets) Write(out / "data" / info.FileName, EncodeBmp(MakeSheet(info.Id, assets)));
  for (const TWaveFile& wave : MakeWaves(assets.Dir())) Write(out / "data" / wave.Name, wave.Bytes);
  for (const std::string& theme : themes)
    for (std::int32_t n = 1; n <= WallPictures; ++n)
      Write(out / "wall" / theme / ("wall" + std::to_string(n) + ".bmp"), EncodeBmp(MakeWall(theme, n)));
  for (const TMidiFile& track : MakeTracks(assets.Dir(), themes)) Write(out / track.Path, track.Bytes);
}

int Run(int argc, char** argv) {
  std::string assetsDir = "assets", outDir, contactDir, iconDir, themes;
  // Options come in pairs, and a repeated one keeps its last value. An option left without a value
  // is not read here but caught by the parity test below.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string opt = argv[i], value = argv[i + 1];
    if (opt == "--assets")
      assetsDir = value;
    else if (opt == "--out")
      outDir = value;
    else if (opt == "--contact")
      contactDir = value;
    else if (opt == "--themes")
      themes = value;
    else if (opt == "--icons")
      iconDir = value;
    else
      throw std::runtime_error("unknown option " + opt);
  }
  // The program name plus whole pairs makes argc odd, so an even count means a value is missing.
  // At least one output must be asked for; several can be combined in one run.
  if (argc % 2 == 0 || (outDir.empty() && contactDir.empty() && iconDir.empty()))
    throw std::runtime_error(
        "usage: assetgen --assets DIR [--out GAMEDIR --themes \"a;b\"] [--contact DIR] [--icons DIR]");
  const TAssets assets(assetsDir);
  if (!outDir.empty()) WriteGameData(assets, outDir, SplitList(themes));
  if (!iconDir.empty()) {
    // The sheets are drawn afresh in memory, so the icons do not depend on an earlier run with
    // --out.
    const TImage icon = MakeIcon(MakeSheet(TSheetId::Block, assets), MakeSheet(TSheetId::Effect, assets));
    // Each size must be a multiple of 32, because size / 32 is the whole-number enlargement: 1, 2,
    // 4 and 8.
    for (std::int32_t size : {32, 64, 128, 256})
      Write(fs::path(iconDir) / ("tabiwaru-" + std::to_string(size) + ".png"), EncodePng(ScaleUp(icon, size / 32)));
    std::vector<TImage> sizes;
    // 16, 24 and 48 are not multiples of 32, hence ScaleTo instead of ScaleUp.
    for (std::int32_t size : {16, 24, 32, 48, 64, 128, 256}) sizes.push_back(ScaleTo(icon, size));
    Write(fs::path(iconDir) / "tabiwaru.ico", EncodeIco(sizes));
  }
  if (!contactDir.empty()) {
    fs::create_directories(contactDir);
    // The previews are not attempted once the contact sheets have failed.
    if (!WriteContactSheets(assets, contactDir) || !WritePreviews(assets, contactDir))
      throw std::runtime_error("cannot write contact sheets to " + contactDir);
  }
  return 0;
}

}  // namespace
}  // namespace tabi::assetgen

// Errors from the readers and writers arrive here as exceptions; the exit code 1 lets a calling
// build step stop.
int main(int argc, char** argv) {
  try {
    return tabi::assetgen::Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetgen: %s\n", e.what());
    return 1;
  }
}
