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

bool SameShape(const TSurface& a, const TSurface& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() && a.Format() == b.Format();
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

void TScreenPicture::Keep(std::int32_t slot, const TSurface& picture) {
  TSurface& kept = pictures_[slot];
  if (SameShape(kept, picture))
    std::memcpy(kept.Pixels().data(), picture.Pixels().data(), picture.Pixels().size() * sizeof(std::uint16_t));
  else
    kept = picture;
  slotUsed_[slot] = true;
  // Every row is new to whoever looks at the versions.
  rowVersions_[slot].assign(static_cast<std::size_t>(picture.Height()), version_ + 1);
}

bool TScreenPicture::UpdateInPlace(const TSurface& picture, TRect target) {
  const TRect area = Clip(target);
  std::size_t at = ops_.size();
  while (at > 0 && ops_[at - 1].Kind != TKind::Picture) --at;
  if (at == 0) return false;
  const TOp& op = ops_[at - 1];
  if (op.Target != target || !SameShape(pictures_[op.Slot], picture)) return false;
  // What came after it lies within it (the scan lines): the new picture hides it,
  // as it would in a list built anew.
  for (std::size_t i = at; i < ops_.size(); ++i)
    if (!Inside(ops_[i].Area, area)) return false;
  const std::int32_t slot = op.Slot;
  const bool after = at < ops_.size();
  ops_.resize(at);
  // One comparison a frame: rows that differ are copied and marked with the new version.
  TSurface& kept = pictures_[slot];
  const std::size_t bytes = static_cast<std::size_t>(picture.Width()) * sizeof(std::uint16_t);
  std::vector<std::uint64_t>& versions = rowVersions_[slot];
  bool changed = false;
  for (std::int32_t y = 0; y < picture.Height(); ++y) {
    const std::uint16_t* in = picture.Row(y);
    std::uint16_t* out = kept.Row(y);
    if (std::memcmp(out, in, bytes) == 0) continue;
    std::memcpy(out, in, bytes);
    versions[static_cast<std::size_t>(y)] = version_ + 1;
    changed = true;
  }
  if (changed || after) {
    pixelsMade_ = false;
    ++version_;
  }
  return true;
}

void TScreenPicture::Stretch(const TSurface& picture, TRect target) {
  const TRect area = Clip(target);
  if (Empty(area) || Empty(target) || picture.Width() <= 0 || picture.Height() <= 0) return;
  if (!flat_ && UpdateInPlace(picture, target)) return;
  if (area == TRect{0, 0, width_, height_}) flat_ = false;
  if (!flat_) {
    const bool room = Cover(area);
    const std::int32_t slot = FreeSlot();
    if (room && slot >= 0) {
      Keep(slot, picture);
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
  layout.RowVersions = nullptr;
  return false;
}

bool TScreenPicture::SimpleLayout(TScreenLayout& layout) const {
  if (flat_) return false;
  layout.Width = width_;
  layout.Height = height_;
  layout.Background = background_;
  layout.Picture = nullptr;
  layout.RowVersions = nullptr;
  layout.Target = TRect{};
  layout.RowFill.assign(static_cast<std::size_t>(height_), -1);
  TRect pictureArea{};
  // The one picture first; then lines across the whole width, which may lie
  // over it, or before it where it does not reach.
  for (const TOp& op : ops_) {
    if (op.Kind == TKind::Picture) {
      if (layout.Picture != nullptr) return false;
      layout.Picture = &pictures_[op.Slot];
      layout.RowVersions = rowVersions_[op.Slot].data();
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
