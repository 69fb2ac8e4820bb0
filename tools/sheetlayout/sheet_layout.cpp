// The named pictures of each sheet, for the contact sheets and the tests.
#include "sheetlayout/sheet_layout.h"

namespace tabi::sheets {

// Turns the layout constants of one sheet into a flat list of name and rectangle pairs. One switch
// case per sheet walks that sheet's rectangle functions over their valid indexes and appends the
// fixed rectangles, so the result follows the order of the calls below. Repeated pictures carry
// their index in the name, as in "glyph65", and those with two indexes join them with a dot, as in
// "wide3.7". Coordinates come from the header alone; a picture added there appears here only once
// it gets its own add call.
std::vector<TNamedArea> NamedAreas(TSheetId sheet) {
  std::vector<TNamedArea> out;
  auto add = [&out](std::string name, TArea area) { out.push_back({std::move(name), area}); };
  auto n = [](const char* base, std::int32_t i) { return std::string(base) + std::to_string(i); };
  switch (sheet) {
    case TSheetId::Font:
      // Glyphs sit 16 to a row in 8 by 8 cells starting at code 32: code 65 falls in column 1, row
      // 2, which gives the area from (8, 16) to (16, 24).
      for (std::int32_t c = 32; c < 128; ++c)
        if (c != 32 && c != 123) add(n("glyph", c), GlyphRect(c));  // space and "{" are blanks
      for (std::int32_t d = 0; d < 10; ++d) add(n("tall", d), TallDigitRect(d));
      for (std::int32_t c = 0; c < 3; ++c) add(n("pointer", c), PointerRect(c));
      for (std::int32_t d = 0; d < 10; ++d) add(n("small", d), SmallDigitRect(d));
      add("combo label", ComboLabel);
      for (std::int32_t f = 0; f < 2; ++f) add(n("boost", f), BoostMarkerRect(f));
      add("gauge full", LifeFullNotice);
      add("label score", HudLabelScore);
      add("label time", HudLabelTime);
      add("label balls", HudLabelBalls);
      add("label stage", HudLabelStage);
      for (std::int32_t d = 0; d < 10; ++d) add(n("tiny", d), TinyDigitRect(d));
      add("loading", LoadingNotice);
      add("frame tl", FrameTopLeft);
      add("frame bl", FrameBottomLeft);
      add("frame tr", FrameTopRight);
      add("frame br", FrameBottomRight);
      add("frame t", FrameTop);
      add("frame b", FrameBottom);
      add("frame l", FrameLeft);
      add("frame r", FrameRight);
      for (std::int32_t f = 0; f < 4; ++f) add(n("cursor", f), ItemCursorRect(f));
      for (std::int32_t f = 0; f < 4; ++f) add(n("arrow", f), ItemArrowRect(f));
      // RuleSegment (x 8 to 16) and RuleOptions (x 16 to 84) are parts of this strip, so they get
      // no entries of their own.
      add("rule", Rule);
      break;
    case TSheetId::Block:
      for (std::int32_t k = 0; k < BlockKinds; ++k)
        for (std::int32_t v = 0; v < BlockVariants; ++v) {
          const std::string kv = std::to_string(k) + "." + std::to_string(v);
          add("wide" + kv, WideBlockRect(k, v));
          add("tall" + kv, TallBlockRect(k, v));
          add("single" + kv, SingleBlockRect(k, v));
        }
      add("flash wide", FlashWide);
      add("flash single", FlashSingle);
      add("flash tall", FlashTall);
      // CrackShown lets through 11 of these pairs: one each for kinds 3 and 4, two for 5, three
      // for 6 and four for 9. Kind 9 with 4 hits left, for example, lies at (88, 232). The bound
      // of 5 is wider than any kind needs.
      for (std::int32_t k = 0; k < BlockKinds; ++k)
        for (std::int32_t h = 1; h <= 5; ++h)
          if (CrackShown(k, h)) add("crack" + std::to_string(k) + "." + std::to_string(h), CrackRect(k, h));
      add("menu tile", MenuTile);
      add("title", TitlePicture);
      break;
    case TSheetId::Gauge:
      for (std::int32_t i = 0; i < Items; ++i) {
        add(n("progress", i), ProgressFillRect(i));
        add(n("timer", i), TimerFillRect(i));
        add(n("thin", i), ThinFillRect(i));
        add(n("icon", i), ItemIconRect(i));
      }
      add("gauge frame", GaugeFrame);
      add("life frame", LifeGaugeFrame);
      add("life fill", LifeGaugeFill);
      break;
    case TSheetId::Effect:
      for (std::int32_t i = 0; i < 8; ++i) add(n("flash", i), FlashRect(i));
      // Bars are laid three to a row, 8 by 4 each: bar 7 is column 1 of row 2, at (24, 40).
      for (std::int32_t i = 0; i < 12; ++i) add(n("bar", i), BarRect(i));
      for (std::int32_t i = 0; i < 12; ++i) add(n("ball", i), BallRect(i));
      add("beam", Beam);
      for (std::int32_t f = 0; f < 5; ++f) add(n("muzzle", f), MuzzleRect(f));
      for (std::int32_t f = 0; f < 4; ++f) add(n("token", f), TokenRect(f));
      for (std::int32_t f = 0; f < 4; ++f) add(n("gun", f), BeamGunRect(f));
      // SparkRows holds the top pixel row of each strip, not an index, so the names run from
      // "spark32.0" to "spark43.15".
      for (std::int32_t row : SparkRows)
        for (std::int32_t f = 0; f < 16; ++f)
          add("spark" + std::to_string(row) + "." + std::to_string(f), SparkRect(row, f));
      add("pf top", PlayfieldTop);
      add("pf corner l", PlayfieldCornerLeft);
      add("pf corner r", PlayfieldCornerRight);
      add("pf side l", PlayfieldSideLeft);
      add("pf side r", PlayfieldSideRight);
      // Eight strips of 16 pixels cover y 56 to 184, the same span as the two side pieces.
      for (std::int32_t i = 0; i < 8; ++i) add(n("wall strip", i), WallStripRect(i));
      break;
    case TSheetId::BigFont:
      for (std::int32_t r = 0; r < 3; ++r)
        for (std::int32_t d = 0; d < 10; ++d)
          add("big" + std::to_string(r) + "." + std::to_string(d), BigDigitRect(r, d));
      add("item gained", ItemGainedStrip);
      add("title stage", TitleStage);
      add("title miss", TitleMiss);
      add("title clear", TitleClear);
      add("title game over", TitleGameOver);
      add("combo title", ComboTitle);
      break;
  }
  // There is no default case: a value outside the enumeration leaves the list empty.
  return out;
}

}  // namespace tabi::sheets
