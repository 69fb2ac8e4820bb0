// How large the window opens: the player's own size while a display can hold
// it, else the largest whole multiple of 320x240 that fits the desktop.
#pragma once

#include <cstdint>
#include <span>

namespace tabi::platform {

struct TSize {
  std::int32_t Width = 0, Height = 0;
  bool operator==(const TSize&) const = default;
};

// The smallest window: the picture at its own size.
constexpr TSize SmallestWindow{320, 240};

// The largest n times 320x240 (n at least 1) whose window, with its frame
// around it, fits the desktop's usable area.
TSize OpeningWindowSize(TSize usable, TSize frame);

// Whether a size the player gave the window can be given again: no smaller
// than the smallest window, no larger than one of the displays.
bool PlausibleWindowSize(TSize size, std::span<const TSize> displays);

// Which client size window mode gives the window, and which sizes the window
// reports are the player's own. The mode's size until Ask is called.
class TWindowSizing {
 public:
  // SetWindowSize's request: a size a display can hold is the player's;
  // anything else (0 x 0 too) asks for the picked size.
  void Ask(TSize size, std::span<const TSize> displays);
  bool Picking() const { return kind_ == TKind::Picked; }
  // The size window mode wants now: the player's, the picked one, or the mode's.
  TSize Wanted(TSize mode, TSize picked) const;
  // The game gave the window this client size; reported back, it is not the player's.
  void NoteAsked(TSize size) { asked_ = size; }
  TSize Asked() const { return asked_; }
  // A size the window reports in window mode, neither maximised nor
  // minimised: the player's unless it is the one the game gave, and then the
  // window's size from now on.
  bool TakeReported(TSize size);

 private:
  enum class TKind : std::uint8_t { Mode, Picked, Player };
  TKind kind_ = TKind::Mode;
  TSize player_{}, asked_{};
};

}  // namespace tabi::platform
