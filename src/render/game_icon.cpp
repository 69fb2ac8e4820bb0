// DrawGameIcon: the icon recipe over the block and effect sheets.
#include "render/game_icon.h"

#include "content/icon_recipe.h"

namespace tabi {

TSurface DrawGameIcon(const TGraphics& g) {
  TSurface icon(IconSize, IconSize);
  for (const TIconPiece& piece : IconPieces) {
    const TSurface& sheet = piece.Sheet == TIconSheet::Block ? g.BlockSheet : g.EffectSheet;
    const TRect from{piece.Left, piece.Top, piece.Left + piece.Width, piece.Top + piece.Height};
    icon.CopyRect(piece.X, piece.Y, sheet, from, piece.Keyed);
  }
  return icon;
}

}  // namespace tabi
