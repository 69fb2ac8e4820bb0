// Reading the text sources: sections, grids, palettes and the two fonts.
#include "assets.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tabi::assetgen {

namespace {

// Parses the text sources into grids and palettes once, in the TAssets constructor, and answers
// later lookups from maps. ReadSections cuts a file into sections, MakeGrid and Split turn their
// rows into grids or palette entries, and Render joins a sprite's grid with its palette to make an
// image. A missing glyph or palette comes back as an empty object, while a missing sprite or
// colour throws.
std::vector<std::string> Split(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

TGrid MakeGrid(const TSection& s) {
  TGrid g;
  g.Rows = s.Rows;
  g.Height = static_cast<std::int32_t>(s.Rows.size());
  // The width is that of the longest row. Shorter rows are not padded; TGrid::At reads their
  // missing cells as '.'.
  for (const std::string& r : s.Rows) g.Width = std::max<std::int32_t>(g.Width, static_cast<std::int32_t>(r.size()));
  return g;
}

// A glyph's character: the character itself, or its code as a number.
int GlyphCode(const std::string& name) {
  // One character stands for itself, so "7" gives 55, its character code, and not 7. Longer names
  // go through std::stoi, which throws when they do not start with a number.
  if (name.size() == 1) return static_cast<unsigned char>(name[0]);
  return std::stoi(name);
}

// Thickens every vertical stroke of a 5-wide glyph to two pixels.
TGrid Bolden(const TGrid& g) {
  if (g.Width != 5) return g;
  TGrid out;
  out.Width = 6;
  out.Height = g.Height;
  for (std::int32_t y = 0; y < g.Height; ++y) {
    std::string row(6, '.');
    // Column 5 lies one past the source and x - 1 starts at -1; both read as empty through At. The
    // row "#...#" becomes "##..##".
    for (std::int32_t x = 0; x < 6; ++x)
      if (g.Ink(x, y) || g.Ink(x - 1, y)) row[x] = '#';
    out.Rows.push_back(row);
  }
  return out;
}

}  // namespace

std::vector<TSection> ReadSections(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<TSection> out;
  bool open = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A comment line is dropped before the blank test, so it can stand inside a section without
    // ending it.
    if (line.rfind("//", 0) == 0) continue;
    // A line of spaces also ends the section, so an empty row of a grid has to be written with
    // dots.
    if (line.find_first_not_of(' ') == std::string::npos) {
      open = false;
      continue;
    }
    if (!open) {
      const std::vector<std::string> words = Split(line);
      TSection s;
      s.Kind = words[0];
      if (words.size() > 1) s.Name = words[1];
      // The min keeps the start of the range inside the vector when the header has only its kind.
      s.Args.assign(words.begin() + std::min<std::size_t>(2, words.size()), words.end());
      out.push_back(std::move(s));
      open = true;
      continue;
    }
    // Rows are kept unsplit, leading spaces included, because the column of a character is its x
    // position.
    out.back().Rows.push_back(line);
  }
  return out;
}

char TGrid::At(std::int32_t x, std::int32_t y) const {
  // The right edge is checked against the row's own length, as rows may be shorter than Width.
  if (y < 0 || y >= Height || x < 0) return '.';
  const std::string& r = Rows[static_cast<std::size_t>(y)];
  return x < static_cast<std::int32_t>(r.size()) ? r[static_cast<std::size_t>(x)] : '.';
}

bool TGrid::Ink(std::int32_t x, std::int32_t y) const {
  const char c = At(x, y);
  return c != '.' && c != ' ';
}

TAssets::TAssets(const std::string& dir) : dir_(dir) {
  for (const TSection& s : ReadSections(dir + "/font.txt"))
    if (s.Kind == "glyph") glyphs_[GlyphCode(s.Name)] = Bolden(MakeGrid(s));
  for (const TSection& s : ReadSections(dir + "/minifont.txt"))
    if (s.Kind == "glyph" && s.Name.size() == 1) mini_[s.Name[0]] = MakeGrid(s);
  for (const TSection& s : ReadSections(dir + "/sprites.txt")) {
    if (s.Kind == "palette") {
      // Sections that repeat a palette name add to the same palette; a later colour for a
      // character replaces the earlier one.
      TPalette& p = palettes_[s.Name];
      for (const std::string& row : s.Rows) {
        const std::vector<std::string> w = Split(row);
        if (w.size() == 2 && w[0].size() == 1) p[w[0][0]] = static_cast<TColor>(std::stoul(w[1], nullptr, 16));
      }
    } else if (s.Kind == "sprite") {
      sprites_[s.Name] = MakeGrid(s);
      // Only the palette's name is stored. It is looked up in Render, so a palette may stand below
      // the sprites that use it.
      spritePalette_[s.Name] = s.Args.empty() ? "" : s.Args[0];
    }
  }
}

const TGrid& TAssets::Glyph(int code) const {
  static const TGrid none;
  const auto it = glyphs_.find(code);
  return it == glyphs_.end() ? none : it->second;
}

const TGrid& TAssets::MiniGlyph(char c) const {
  static const TGrid none;
  const auto it = mini_.find(c);
  return it == mini_.end() ? none : it->second;
}

const TGrid& TAssets::Sprite(const std::string& name) const {
  const auto it = sprites_.find(name);
  if (it == sprites_.end()) throw std::runtime_error("no sprite " + name + " in " + dir_ + "/sprites.txt");
  return it->second;
}

const TPalette& TAssets::Palette(const std::string& name) const {
  static const TPalette none;
  const auto it = palettes_.find(name);
  return it == palettes_.end() ? none : it->second;
}

TImage TAssets::Render(const std::string& sprite, const TPalette& extra) const {
  const TGrid& g = Sprite(sprite);
  // The at() cannot fail here: Sprite has already thrown for unknown names, and the constructor
  // fills both maps together.
  const TPalette& pal = Palette(spritePalette_.at(sprite));
  TImage img(g.Width, g.Height);
  for (std::int32_t y = 0; y < g.Height; ++y)
    for (std::int32_t x = 0; x < g.Width; ++x) {
      const char c = g.At(x, y);
      if (!g.Ink(x, y)) continue;
      // The extra palette is asked first, so it also overrides colours the sprite's own palette
      // has.
      if (const auto e = extra.find(c); e != extra.end())
        img.Set(x, y, e->second);
      else if (const auto p = pal.find(c); p != pal.end())
        img.Set(x, y, p->second);
      else
        throw std::runtime_error("sprite " + sprite + ": no colour for '" + std::string(1, c) + "'");
    }
  return img;
}

}  // namespace tabi::assetgen
