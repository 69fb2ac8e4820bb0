// UpdatePointer: two pixels a frame by keyboard, one per mouse unit.
#include "app/pointer.h"

#include <algorithm>

namespace tabi {

void UpdatePointer(TGame& game) {
  auto& in = game.Input;
  if (game.Settings.Keyboard) {
    const auto d = game.Device().ReadDirections();
    in.PointerY += 2 * d.Axes[1];
    in.PointerX += 2 * d.Axes[0];
  } else {
    const auto& a = game.Device().ReadAxes();
    in.PointerY += a.Axes[1];
    in.PointerX += a.Axes[0];
  }
  in.PointerX = std::clamp(in.PointerX, 0, 319);
  in.PointerY = std::clamp(in.PointerY, 0, 239);
}

}  // namespace tabi
