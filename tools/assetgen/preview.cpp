// Review pictures: a play frame and a menu frame put together from the sheets
// at the places the game draws them, to judge the data as a player sees it.
#include "preview.h"

#include <algorithm>
#include <cmath>

#include "sheets.h"

namespace tabi::assetgen {

namespace {

// Paints two still pictures onto a 320 by 240 canvas, using freshly made sheets. TScreen holds the
// canvas and its sheets, and its methods copy, add or darken pixels there; PlayFrame and MenuFrame
// call them with fixed places and values. Later calls paint over or blend with earlier ones, so
// the order of the calls is the order of the layers. WritePreviews gives each frame its own
// TScreen, enlarges the result three times and saves it.
struct TScreen {
  TImage Back{320, 240, 0x000000};
  std::vector<TImage> Sheet;
  explicit TScreen(const TAssets& assets) {
    for (const TSheetInfo& info : Sheets) Sheet.push_back(MakeSheet(info.Id, assets));
  }
  // The id serves as the index, so Sheets must list its entries in the order of the TSheetId
  // values.
  const TImage& Of(TSheetId id) const { return Sheet[static_cast<std::size_t>(id)]; }

  void Draw(TSheetId id, std::int32_t x, std::int32_t y, TArea r, bool keyed = true) {
    for (std::int32_t j = 0; j < r.Height(); ++j)
      for (std::int32_t i = 0; i < r.Width(); ++i) {
        const TColor c = Of(id).At(r.Left + i, r.Top + j);
        // Key pixels let the canvas show through; with keyed false the whole rectangle is copied,
        // Key included.
        if (!keyed || c != Key) Back.Set(x + i, y + j, c);
      }
  }
  // Half-strength additive light, as the trails and flashes are drawn.
  void Add(TSheetId id, std::int32_t x, std::int32_t y, TArea r) {
    for (std::int32_t j = 0; j < r.Height(); ++j)
      for (std::int32_t i = 0; i < r.Width(); ++i) {
        const TColor s = Of(id).At(r.Left + i, r.Top + j), d = Back.At(x + i, y + j);
        // The sum starts from what Back already holds, so whatever the light falls on must be
        // drawn first. Key pixels are not skipped here.
        Back.Set(x + i, y + j, Rgb(Red(d) + Red(s), Green(d) + Green(s), Blue(d) + Blue(s)));
      }
  }
  void Darken(TArea r) {
    // Halving works on the current canvas, so an area darkened twice ends at about a quarter.
    for (std::int32_t y = r.Top; y < r.Bottom; ++y)
      for (std::int32_t x = r.Left; x < r.Right; ++x) Back.Set(x, y, Shade(Back.At(x, y), 0.5));
  }
  void Text(const std::string& s, std::int32_t col, std::int32_t row) {
    // Columns and rows are cells of 8 pixels. Spaces draw nothing and leave the background
    // visible.
    for (std::size_t i = 0; i < s.size(); ++i)
      if (s[i] > 32) Draw(TSheetId::Font, 8 * (col + static_cast<std::int32_t>(i)), 8 * row, GlyphRect(s[i]));
  }
  // Writes right to left; col is the column just after the last digit. 125000 at column 38 fills
  // columns 32 to 37. The loop runs at least once, so 0 still shows a digit; v must not be
  // negative.
  void Number(std::int32_t v, std::int32_t col, std::int32_t row, bool tall = false) {
    do {
      --col;
      if (tall)
        Draw(TSheetId::Font, 8 * col, 8 * row, TallDigitRect(v % 10));
      else
        Draw(TSheetId::Font, 8 * col, 8 * row, GlyphRect('0' + v % 10));
      v /= 10;
    } while (v > 0);
  }
  void Time(std::int32_t col, std::int32_t row, std::int32_t ms) {
    Text("'", col - 7, row);
    Text("\"", col - 4, row);
    // Adding 1000 or 100 and cutting the first digit keeps leading zeros: 5 ms becomes "005". For
    // 83456 at column 38 the result is 1'23"456, with the minute in column 30.
    const std::string msText = std::to_string(1000 + ms % 1000).substr(1),
                      sText = std::to_string(100 + ms / 1000 % 60).substr(1);
    Text(msText, col - 3, row);
    Text(sText, col - 6, row);
    Number(ms / 60000, col - 7, row);
  }
  // The edges are in cells, with r and b just outside the window. Window(1, 4, 13, 9) covers
  // columns 1 to 12 and rows 4 to 8. The inside is darkened first so that the border pieces stay
  // at full brightness.
  void Window(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    Darken({8 * l + 2, 8 * t + 2, 8 * r - 2, 8 * b - 2});
    Draw(TSheetId::Font, 8 * l, 8 * t, FrameTopLeft);
    Draw(TSheetId::Font, 8 * l, 8 * b - 8, FrameBottomLeft);
    Draw(TSheetId::Font, 8 * r - 8, 8 * t, FrameTopRight);
    Draw(TSheetId::Font, 8 * r - 8, 8 * b - 8, FrameBottomRight);
    for (std::int32_t c = l + 1; c <= r - 2; ++c)
      Draw(TSheetId::Font, 8 * c, 8 * t, FrameTop), Draw(TSheetId::Font, 8 * c, 8 * b - 8, FrameBottom);
    for (std::int32_t w = t + 1; w <= b - 2; ++w)
      Draw(TSheetId::Font, 8 * l, 8 * w, FrameLeft), Draw(TSheetId::Font, 8 * r - 8, 8 * w, FrameRight);
  }
  void Highlight(std::int32_t x, std::int32_t y, std::int32_t w) {
    for (int i = 0; i < 8; ++i) {
      // p runs 0, 4, 8, 12 and back, so the added green is 192, 164, 96, 28 and then the same in
      // reverse: bright edges and a dim middle.
      const int p = i < 4 ? 4 * i : 4 * (7 - i);
      const int g = 96 + static_cast<int>(std::nearbyint(96 * std::cos(p * 3.14159265 / 16)));
      for (std::int32_t x2 = x; x2 < x + w; ++x2) {
        const TColor d = Back.At(x2, y + i);
        // Tints what is already there, so the text must be drawn before it. Sums can pass 255, and
        // Rgb has to deal with them.
        Back.Set(x2, y + i, Rgb(Red(d), Green(d) + g, Blue(d) + 255));
      }
    }
  }
};

void PlayFrame(TScreen& s) {
  // The playfield begins at pixel (16, 16), which is why 16 is added to the block places below.
  s.Back.Blit(MakeWall("2424v03", 1), 16, 16, false);
  struct TCell {
    // Col and Row are 8-pixel cells of the playfield. Shape 3 is 16 by 8 pixels, 1 is 8 by 16, and
    // 0 is a single 8 by 8 cell.
    int Col, Row, Kind, Variant, Shape;
  };
  std::vector<TCell> cells;
  for (int k = 0; k < 7; ++k)
    for (int v = 0; v < 10; ++v)
      if ((k + v) % 3 != 2) cells.push_back({2 * (v % 10) + 2, 2 + k, k, v, 3});
  for (int v = 0; v < 10; ++v) cells.push_back({2 + 2 * v, 10, 9, v, 3});
  for (int v = 0; v < 10; ++v) cells.push_back({2 + v, 12, 7, v, 0}), cells.push_back({12 + v, 12, 8, v, 0});
  for (int v = 0; v < 10; ++v) cells.push_back({2 + 2 * v, 14, v % 10, 9 - v, 1});
  // The shadows of all blocks come before the first block; in a single loop, a later block's
  // shadow would darken a neighbour already drawn.
  for (const TCell& c : cells) {
    const int w = c.Shape == 3 ? 16 : 8, h = c.Shape == 1 ? 16 : 8, x = 16 + 8 * c.Col, y = 16 + 8 * c.Row;
    // The two strips form an L, 4 pixels right and down, and do not overlap, so the corner is not
    // halved twice.
    s.Darken({x + 4, y + h, x + w + 4, y + h + 4});
    s.Darken({x + w, y + 4, x + w + 4, y + h});
  }
  for (const TCell& c : cells) {
    const int x = 16 + 8 * c.Col, y = 16 + 8 * c.Row;
    const TArea r = c.Shape == 3   ? WideBlockRect(c.Kind, c.Variant)
                    : c.Shape == 1 ? TallBlockRect(c.Kind, c.Variant)
                                   : SingleBlockRect(c.Kind, c.Variant);
    s.Draw(TSheetId::Block, x, y, r, false);
  }
  s.Draw(TSheetId::Block, 16 + 8 * 6, 16 + 8 * 5, CrackRect(5, 1));
  s.Draw(TSheetId::Block, 16 + 8 * 10, 16 + 8 * 6, CrackRect(6, 2));
  s.Draw(TSheetId::Block, 16 + 8 * 14, 16 + 8 * 10, CrackRect(9, 3));
  s.Draw(TSheetId::Block, 16 + 8 * 4, 16 + 8 * 17, FlashSingle, false);
  // Frame and HUD.
  s.Draw(TSheetId::Effect, 8, 8, PlayfieldCornerLeft);
  s.Draw(TSheetId::Effect, 208, 8, PlayfieldCornerRight);
  s.Draw(TSheetId::Effect, 16, 8, PlayfieldTop);
  // The sides are drawn in two pieces; the lower one is 96 pixels high and ends at 144 + 96 = 240,
  // the bottom of the screen.
  s.Draw(TSheetId::Effect, 8, 16, PlayfieldSideLeft), s.Draw(TSheetId::Effect, 8, 144, {192, 56, 200, 152});
  s.Draw(TSheetId::Effect, 208, 16, PlayfieldSideRight), s.Draw(TSheetId::Effect, 208, 144, {200, 56, 208, 152});
  for (int y : {12, 44, 68, 92}) s.Draw(TSheetId::Font, 224, y, Rule);
  s.Draw(TSheetId::Font, 228, 8, HudLabelScore);
  s.Draw(TSheetId::Font, 228, 40, HudLabelTime);
  s.Draw(TSheetId::Font, 228, 64, HudLabelBalls);
  s.Draw(TSheetId::Font, 228, 88, HudLabelStage);
  s.Draw(TSheetId::Gauge, 252, 80, LifeGaugeFrame);
  // The filled part, 4 * 7 = 28 pixels wide, goes over the gauge frame and so must follow it.
  s.Draw(TSheetId::Gauge, 252, 80, {88, 96, 88 + 4 * 7, 104});
  s.Number(125000, 38, 4);
  s.Number(8500, 38, 7);
  s.Number(3, 35, 12, true);
  s.Text("/", 35, 13);
  s.Text("16", 36, 13);
  s.Number(34250, 38, 2, true);
  s.Number(3, 38, 9, true);
  s.Time(38, 6, 83456);
  for (int i = 0; i < 7; ++i) {
    s.Draw(TSheetId::Gauge, 224, 112 + 16 * i, ItemIconRect(i), false);
    s.Draw(TSheetId::Gauge, 260, 120 + 16 * i, GaugeFrame);
    // Text row 15 + 2 * i is pixel 120 + 16 * i, level with the gauge of the same item.
    s.Number(i + 1, 32, 15 + 2 * i);
    // Fill widths grow from 6 to 30 pixels, to show the gauges at different levels.
    s.Draw(TSheetId::Gauge, 264, 120 + 16 * i, {0, 8 * i, 2 * (3 + 2 * i), 8 * i + 8});
    if (i % 3 == 0) s.Draw(TSheetId::Gauge, 240, 112 + 16 * i, {40, 8 * i, 40 + 70 - 9 * i, 8 * i + 8});
  }
  s.Text("x3", 36, 14);
  // 32 is two steps of 16, so the arrow and the cursor mark the third item.
  s.Draw(TSheetId::Font, 216, 116 + 32, ItemArrowRect(1));
  s.Draw(TSheetId::Font, 224, 112 + 32, ItemCursorRect(1));
  s.Draw(TSheetId::Font, 264, 120 + 16 * 5, BoostMarkerRect(0));
  // Effects: a flash with sparks, a combo, a score.
  s.Add(TSheetId::Effect, 120, 140, FlashRect(2));
  for (int i = 0; i < 4; ++i)
    s.Add(TSheetId::Effect, 135 + 6 * (i - 1), 150 - 5 * i, SparkRect(SparkRows[static_cast<std::size_t>(i)], 3));
  s.Draw(TSheetId::BigFont, 28, 59, ComboTitle);
  s.Draw(TSheetId::Font, 82, 51, ComboLabel);
  s.Draw(TSheetId::BigFont, 48, 48, BigDigitRect(0, 2));
  s.Draw(TSheetId::BigFont, 64, 48, BigDigitRect(0, 7));
  s.Draw(TSheetId::Gauge, 83, 62, {0, 56 + 4 * 3, 12, 60 + 4 * 3});
  s.Draw(TSheetId::Font, 104, 62, TinyDigitRect(1)), s.Draw(TSheetId::Font, 108, 62, TinyDigitRect(2));
  // Digits go from right to left, 4 pixels apart: 0, 5, 5 reads as 550.
  for (int k = 1; k <= 3; ++k) s.Draw(TSheetId::Font, 8 * 20 - 4 * k, 8 * 16, SmallDigitRect(k == 1 ? 0 : 5));
  s.Draw(TSheetId::BigFont, 60, 178, ItemGainedStrip);
  // Balls, beam, tokens, bar with trail.
  for (int t = 2; t >= 0; --t) s.Add(TSheetId::Effect, 100 - 4 * t, 196 + 5 * t, BallRect(6 + t));
  // Drawn after its three trail copies, so the ball itself stays unblended on top.
  s.Draw(TSheetId::Effect, 100, 196, BallRect(3));
  s.Draw(TSheetId::Effect, 140, 180, BallRect(1));
  s.Draw(TSheetId::Effect, 60, 170, BallRect(0));
  s.Draw(TSheetId::Effect, 170, 150, TokenRect(0)), s.Draw(TSheetId::Effect, 180, 160, TokenRect(1));
  s.Draw(TSheetId::Effect, 86, 190, Beam), s.Draw(TSheetId::Effect, 124, 200, Beam);
  // The bar reaches n steps of 8 to each side of bx: a left end at 88, 2 * n - 1 = 3 middle pieces
  // from 96 to 112, and a right end at 120.
  const int bx = 104, by = 220, n = 2;
  for (int t = 2; t >= 0; --t) {
    // The copies lie 18, 12 and 6 pixels to the left, farthest first. Each takes its own three
    // pieces, 3 to 5 for the nearest and 9 to 11 for the farthest.
    const int tx = bx - 6 * (t + 1);
    s.Add(TSheetId::Effect, tx - 8 * n, by, BarRect(3 + 3 * t));
    for (int m = 1 - n; m <= n - 1; ++m) s.Add(TSheetId::Effect, tx + 8 * m, by, BarRect(4 + 3 * t));
    s.Add(TSheetId::Effect, tx + 8 * n, by, BarRect(5 + 3 * t));
  }
  // The shadow comes before the bar, or it would darken the bar's lower half.
  s.Darken({bx - 8 * n + 4, by + 4, bx + 8 * n + 12, by + 8});
  s.Draw(TSheetId::Effect, bx - 8 * n, by, BarRect(0));
  for (int m = 1 - n; m <= n - 1; ++m) s.Draw(TSheetId::Effect, bx + 8 * m, by, BarRect(1));
  s.Draw(TSheetId::Effect, bx + 8 * n, by, BarRect(2));
  s.Draw(TSheetId::Effect, bx - 8 * n, by, BeamGunRect(1));
  s.Draw(TSheetId::Effect, bx + 8 * n + 4, by, BeamGunRect(2));
  s.Draw(TSheetId::Effect, bx - 8 * n - 2, by - 8, MuzzleRect(0));
}

void MenuFrame(TScreen& s) {
  // The tiles start at -7, so this relies on the canvas coping with places outside it.
  for (int j = 0; j < 7; ++j)
    for (int i = 0; i < 9; ++i) s.Draw(TSheetId::Block, 40 * i - 7, 40 * j - 7, MenuTile, false);
  s.Draw(TSheetId::Block, 96, 16, TitlePicture);
  s.Text("You can play reverse stages!", 6, 11);
  const char* items[] = {"}Normal Game", "}Stage Select", "}Record", "}Option", "}Quit Game"};
  for (int i = 0; i < 5; ++i) s.Text(items[i], 14, 14 + 2 * i);
  // Lies on the second item: row 16 is y 128, column 14 is x 112, and the 13 characters of "}Stage
  // Select" are 104 pixels wide.
  s.Highlight(112, 128, 104);
  s.Text("Mouse: move, click to choose.", 4, 26);
  s.Text("Esc: back  F12: cursor", 10, 28);
  s.Text("Ver. 1.55k", 29, 23);
  s.Text("[Zede]", 33, 24);
  s.Window(1, 4, 13, 9);
  s.Text("Pause!", 3, 5);
  s.Text("}Restart", 2, 7);
  s.Text("abcdefghijklmnopqrstuvwxyz", 1, 1);
  // The space after \x7f also ends the escape; a hex digit there would be read as part of it.
  s.Text("0123456789 @^_&`{}~\x7f |", 1, 2);
  s.Draw(TSheetId::BigFont, 190, 200, TitleGameOver);
  s.Draw(TSheetId::Font, 150, 133, PointerRect(0));
  s.Draw(TSheetId::Font, 96, 120, LoadingNotice);
}

TImage Enlarge(const TImage& img, int scale) {
  TImage big(img.Width() * scale, img.Height() * scale);
  // Whole-number division repeats pixels without blending: at scale 3, columns 0 to 2 take source
  // column 0.
  for (std::int32_t y = 0; y < big.Height(); ++y)
    for (std::int32_t x = 0; x < big.Width(); ++x) big.Set(x, y, img.At(x / scale, y / scale));
  return big;
}

}  // namespace

bool WritePreviews(const TAssets& assets, const std::string& dir) {
  TScreen play(assets);
  PlayFrame(play);
  TScreen menu(assets);
  MenuFrame(menu);
  // If the first picture cannot be written, the second is not tried.
  return WriteFile(dir + "/preview-play.bmp", EncodeBmp(Enlarge(play.Back, 3))) &&
         WriteFile(dir + "/preview-menu.bmp", EncodeBmp(Enlarge(menu.Back, 3)));
}

}  // namespace tabi::assetgen
