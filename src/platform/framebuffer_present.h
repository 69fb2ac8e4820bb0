// Our own scaling onto a window's pixels (no GPU): the framebuffer the
// backend gives, and the presenter that draws and shows only what changed.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/present_scale.h"
#include "platform/screen_picture.h"

namespace tabi::platform {

// The window's pixels as a presenter draws on them, and the way to show
// what it drew.
class TFramebuffer {
 public:
  enum class TFormat : std::uint8_t { Rgb565, Xrgb, Xbgr };
  struct TTarget {
    void* Pixels = nullptr;
    std::int32_t Pitch = 0;  // bytes
    std::int32_t Width = 0, Height = 0;
    TFormat Format = TFormat::Xrgb;
    // Changes whenever the pixels were lost: a new buffer or another size.
    std::uint64_t Generation = 0;
  };
  virtual ~TFramebuffer() = default;
  // The pixels for the next frame, still as the last frame left them; false
  // when the window has none now.
  virtual bool Begin(TTarget& target) = 0;
  // Shows the frame: all of it, or only these bands.
  virtual void Show(bool whole, const std::vector<TRect>& bands) = 0;
};

// Our own scaler onto a framebuffer: only the rows that changed are drawn and sent.
class TFramebufferPresenter {
 public:
  explicit TFramebufferPresenter(std::unique_ptr<TFramebuffer> framebuffer) : framebuffer_(std::move(framebuffer)) {}
  // Shows the screen; redraw also when it has not changed. False when the
  // framebuffer has no pixels now.
  bool Present(const TScreenPicture& screen, bool redraw);
  // Whole-number scaling on or off (whole_scale.h); off, the screen is as
  // large as fits.
  void SetWholeNumber(bool on) { wholeNumber_ = on; }

 private:
  void Draw(const TFramebuffer::TTarget& target, const TScreenLayout& layout, TRect viewport, bool borders,
            TRowUpdate rows);
  // Which picture rows differ from the last one shown with the same layout;
  // false when the layout changed (everything is drawn).
  bool FindChangedRows();

  std::unique_ptr<TFramebuffer> framebuffer_;
  bool wholeNumber_ = false;
  std::uint64_t lastGeneration_ = ~0ull;
  TRect lastViewport_{};
  std::uint64_t lastVersion_ = ~0ull;
  TScreenLayout layout_, lastLayout_;
  // With whole-number scaling: the layout at the window's own pixels.
  TScreenLayout scaled_;
  // The picture last shown, to find the rows that changed where the layout
  // has no row versions.
  TSurface shown_;
  std::int32_t shownHeight_ = 0;
  std::vector<std::uint8_t> changed_;
  std::vector<TRect> drawn_;
};

}  // namespace tabi::platform
