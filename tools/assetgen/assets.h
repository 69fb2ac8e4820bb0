// The text sources of the game data: character grids with palettes, fonts.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "image.h"

namespace tabi::assetgen {

// One section of a source file: a header line "KIND NAME ARGS..." and the
// lines under it up to the next blank line.
struct TSection {
  std::string Kind, Name;
  std::vector<std::string> Args;
  std::vector<std::string> Rows;
};

// Reads a file of sections; lines starting with "//" are comments. Throws
// std::runtime_error naming the file when it cannot be read.
std::vector<TSection> ReadSections(const std::string& path);

using TPalette = std::map<char, TColor>;

// A grid of characters: '#' or any letter is ink, '.' and ' ' empty.
struct TGrid {
  std::int32_t Width = 0, Height = 0;
  std::vector<std::string> Rows;
  char At(std::int32_t x, std::int32_t y) const;
  bool Ink(std::int32_t x, std::int32_t y) const;
};

class TAssets {
 public:
  // Loads font.txt, minifont.txt and sprites.txt from the directory.
  explicit TAssets(const std::string& dir);

  const std::string& Dir() const { return dir_; }
  // The glyph of a code 32..127 (bold, as the sheet draws it); empty grid if none.
  const TGrid& Glyph(int code) const;
  const TGrid& MiniGlyph(char c) const;
  const TGrid& Sprite(const std::string& name) const;
  const TPalette& Palette(const std::string& name) const;
  // The sprite in its palette colours; extra maps characters the palette lacks.
  TImage Render(const std::string& sprite, const TPalette& extra = {}) const;

 private:
  std::string dir_;
  std::map<int, TGrid> glyphs_;
  std::map<char, TGrid> mini_;
  std::map<std::string, TGrid> sprites_;
  std::map<std::string, std::string> spritePalette_;
  std::map<std::string, TPalette> palettes_;
};

}  // namespace tabi::assetgen
