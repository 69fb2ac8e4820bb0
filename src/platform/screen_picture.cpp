// The display-sized picture as a short list of calls, turned into pixels on demand.
#include "platform/screen_picture.h"

#include <algorithm>
#include <cstring>

namespace tabi::platform {

namespace {

bool Inside(TRect inner, TRect outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

bool Empty(TRect r) { return r.Width() <= 0 || r.Height() <= 0; }

bool SamePicture(const TSurface& a, const TSurface& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() && a.Format() == b.Format() &&
         std::memcmp(a.Pixels().data(), b.Pixels().data(), a.Pixels().size() * sizeof(std::uint16_t)) == 0;
}

}  // namespace

void TScreenPicture::Resize(std::int32_t width, std::int32_t height) {
  width = std::max(0, width);
  height = std::max(0, height);
  // The same mode again keeps what the screen shows, as a surface of that size would.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  background_ = 0;
  flat_ = false;
  ops_.clear();
  slotUsed_.fill(false);
  pixelsMade_ = false;
  ++version_;
}

TRect TScreenPicture::Clip(TRect r) const {
  return TRect{std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, width_), std::min(r.Bottom, height_)};
}

bool TScreenPicture::Cover(TRect area) {
  std::erase_if(ops_, [&](const TOp& op) {
    if (!Inside(op.Area, area)) return false;
    if (op.Slot >= 0) slotUsed_[op.Slot] = false;
    return true;
  });
  return ops_.size() < MaxOps;
}

std::int32_t TScreenPicture::FreeSlot() const {
  for (std::int32_t i = 0; i < Slots; ++i)
    if (!slotUsed_[i]) return i;
  return -1;
}

void TScreenPicture::Add(const TOp& op) {
  ops_.push_back(op);
  pixelsMade_ = false;
  ++version_;
}

void TScreenPicture::Flatten() {
  Pixels();
  flat_ = true;
  ops_.clear();
  slotUsed_.fill(false);
}

void TScreenPicture::Fill(TRect rect, std::uint16_t pixel) {
  const TRect area = Clip(rect);
  if (Empty(area)) return;
  if (area == TRect{0, 0, width_, height_}) {
    // The whole screen one colour: the list starts anew.
    background_ = pixel;
    flat_ = false;
    ops_.clear();
    slotUsed_.fill(false);
    pixelsMade_ = false;
    ++version_;
    return;
  }
  // A line one row high hides no other call worth looking for (the scan
  // lines come 240 a frame): it only joins the list.
  const bool full = area.Height() > 1 ? !Cover(area) : ops_.size() >= MaxOps;
  if (!flat_ && full) Flatten();
  if (flat_) {
    pixels_.Fill(area, pixel);
    ++version_;
    return;
  }
  Add(TOp{TKind::Fill, area, area, pixel, -1});
}

void TScreenPicture::Copy(const TSurface& picture, std::int32_t x, std::int32_t y) {
  // A copy is a stretch that keeps the size: the same pixels land in the same places.
  Stretch(picture, MakeRect(x, y, picture.Width(), picture.Height()));
}

void TScreenPicture::Stretch(const TSurface& picture, TRect target) {
  const TRect area = Clip(target);
  if (Empty(area) || Empty(target) || picture.Width() <= 0 || picture.Height() <= 0) return;
  // The same picture in the same place as the last call: nothing changes.
  if (!flat_ && !ops_.empty() && ops_.back().Kind == TKind::Picture && ops_.back().Target == target &&
      SamePicture(pictures_[ops_.back().Slot], picture))
    return;
  if (area == TRect{0, 0, width_, height_}) flat_ = false;
  if (!flat_) {
    const bool room = Cover(area);
    const std::int32_t slot = FreeSlot();
    if (room && slot >= 0) {
      pictures_[slot] = picture;
      slotUsed_[slot] = true;
      Add(TOp{TKind::Picture, area, target, 0, slot});
      return;
    }
    Flatten();
  }
  pixels_.CopyRectScaledOpaque(target, picture, TRect{0, 0, picture.Width(), picture.Height()});
  ++version_;
}

void TScreenPicture::Draw(TSurface& screen, const TOp& op) const {
  if (op.Kind == TKind::Fill) {
    screen.Fill(op.Area, op.Pixel);
    return;
  }
  const TSurface& picture = pictures_[op.Slot];
  screen.CopyRectScaledOpaque(op.Target, picture, TRect{0, 0, picture.Width(), picture.Height()});
}

const TSurface& TScreenPicture::Pixels() const {
  if (pixelsMade_) return pixels_;
  if (pixels_.Width() != width_ || pixels_.Height() != height_) pixels_.Create(width_, height_);
  pixels_.Fill(TRect{0, 0, width_, height_}, background_);
  for (const TOp& op : ops_) Draw(pixels_, op);
  pixelsMade_ = true;
  return pixels_;
}

bool TScreenPicture::Layout(TScreenLayout& layout) const {
  if (SimpleLayout(layout)) return true;
  layout.Width = width_;
  layout.Height = height_;
  layout.Background = 0;
  layout.Picture = &Pixels();
  layout.Target = TRect{0, 0, width_, height_};
  layout.RowFill.assign(static_cast<std::size_t>(height_), -1);
  return false;
}

bool TScreenPicture::SimpleLayout(TScreenLayout& layout) const {
  if (flat_) return false;
  layout.Width = width_;
  layout.Height = height_;
  layout.Background = background_;
  layout.Picture = nullptr;
  layout.Target = TRect{};
  layout.RowFill.assign(static_cast<std::size_t>(height_), -1);
  TRect pictureArea{};
  // The one picture first; then lines across the whole width, which may lie
  // over it, or before it where it does not reach.
  for (const TOp& op : ops_) {
    if (op.Kind == TKind::Picture) {
      if (layout.Picture != nullptr) return false;
      layout.Picture = &pictures_[op.Slot];
      layout.Target = op.Target;
      pictureArea = op.Area;
      for (std::int32_t y = pictureArea.Top; y < pictureArea.Bottom; ++y) {
        if (layout.RowFill[y] >= 0) return false;
      }
      continue;
    }
    if (op.Area.Left != 0 || op.Area.Right != width_) return false;
    for (std::int32_t y = op.Area.Top; y < op.Area.Bottom; ++y) layout.RowFill[y] = op.Pixel;
  }
  return true;
}

}  // namespace tabi::platform
