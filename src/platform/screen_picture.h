// The display-sized picture kept as the calls that drew it: its pixels are
// made only when something asks for them (a screenshot, a dump, a renderer
// that cannot draw the layout itself).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/surface.h"

namespace tabi::platform {

// What the screen shows when it is one picture over one colour: enough for a
// presenter to scale the small picture straight to the window.
struct TScreenLayout {
  std::int32_t Width = 0, Height = 0;
  std::uint16_t Background = 0;
  // Null when the screen is only the background and the lines.
  const TSurface* Picture = nullptr;
  // Where the whole picture lands, unclipped (the scale follows from it).
  TRect Target{};
  // Per screen row: the colour of a line drawn across the whole width, or -1.
  std::vector<std::int32_t> RowFill;
  // Per picture row: the Version() at which its pixels last changed; null
  // when the picture is the display-sized pixels made for the layout.
  const std::uint64_t* RowVersions = nullptr;
};

class TScreenPicture {
 public:
  TScreenPicture() { Resize(320, 240); }

  // A black screen of this size.
  void Resize(std::int32_t width, std::int32_t height);
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }

  // The same effect as the drawing calls of the display back buffer.
  void Fill(TRect rect, std::uint16_t pixel);
  void Copy(const TSurface& picture, std::int32_t x, std::int32_t y);
  void Stretch(const TSurface& picture, TRect target);

  // The pixels, made on the first call after a change.
  const TSurface& Pixels() const;
  // The screen as one picture over one colour. False when it is not that
  // simple: then the layout is the display-sized pixels themselves.
  // layout.RowFill is reused between calls.
  bool Layout(TScreenLayout& layout) const;
  // Changes whenever what the screen shows may have changed.
  std::uint64_t Version() const { return version_; }

 private:
  enum class TKind : std::uint8_t { Fill, Picture };
  struct TOp {
    TKind Kind = TKind::Fill;
    TRect Area{};    // the screen rectangle it covers, clipped
    TRect Target{};  // pictures: the unclipped target
    std::uint16_t Pixel = 0;
    std::int32_t Slot = -1;
  };
  static constexpr std::size_t MaxOps = 2048;
  static constexpr std::int32_t Slots = 2;

  TRect Clip(TRect r) const;
  // The picture again where the last one of that size landed on that target:
  // only its rows that differ are copied and marked. False when there is no
  // such picture to update.
  bool UpdateInPlace(const TSurface& picture, TRect target);
  void Keep(std::int32_t slot, const TSurface& picture);
  // Drops the calls that the area hides; false when the list is full.
  bool Cover(TRect area);
  std::int32_t FreeSlot() const;
  void Add(const TOp& op);
  // Turns the list into pixels: later calls draw straight on them.
  void Flatten();
  void Draw(TSurface& screen, const TOp& op) const;
  bool SimpleLayout(TScreenLayout& layout) const;

  std::int32_t width_ = 0, height_ = 0;
  std::uint16_t background_ = 0;
  // True while the pixels, not the list, are what the screen shows.
  bool flat_ = false;
  std::vector<TOp> ops_;
  std::array<TSurface, Slots> pictures_;
  std::array<bool, Slots> slotUsed_{};
  std::array<std::vector<std::uint64_t>, Slots> rowVersions_;
  std::uint64_t version_ = 0;
  mutable TSurface pixels_;
  mutable bool pixelsMade_ = false;
};

}  // namespace tabi::platform
