// The game's 32 x 32 icon as pieces of the sprite sheets: the menu backdrop,
// three rows of blocks with a gap, a ball and the bar. The data generator draws
// the desktop icons by it and the game its window's icon, so both are one picture.
#pragma once

#include <array>
#include <cstdint>

namespace tabi {

enum class TIconSheet : std::uint8_t { Block, Effect };

struct TIconPiece {
  TIconSheet Sheet;
  std::int32_t Left, Top, Width, Height;  // on the sheet
  std::int32_t X, Y;                      // on the icon
  bool Keyed;                             // the sheet's key colour shows what is under it
};

inline constexpr std::int32_t IconSize = 32;

inline constexpr std::array<TIconPiece, 9> IconPieces{{
    {TIconSheet::Block, 160, 120, 32, 32, 0, 0, false},  // the menu backdrop
    {TIconSheet::Block, 0, 0, 16, 8, 0, 3, false},       // wide blocks of kinds 0..4, variant 0
    {TIconSheet::Block, 16, 0, 16, 8, 16, 3, false},
    {TIconSheet::Block, 32, 0, 16, 8, 0, 11, false},
    {TIconSheet::Block, 48, 0, 16, 8, 16, 11, false},
    {TIconSheet::Block, 64, 0, 16, 8, 0, 19, false},
    {TIconSheet::Effect, 48, 42, 6, 6, 21, 20, true},  // a ball where the sixth block was
    {TIconSheet::Effect, 16, 32, 8, 4, 4, 27, true},   // the bar: its left end, middle, right end
    {TIconSheet::Effect, 24, 32, 16, 4, 12, 27, true},
}};

}  // namespace tabi
