// Drawing the screen onto a framebuffer: everything when the window or the
// layout changed, else only the picture rows that did.
#include "platform/framebuffer_present.h"

#include <cstring>

#include "platform/whole_scale.h"

namespace tabi::platform {

void TFramebufferPresenter::Draw(const TFramebuffer::TTarget& target, const TScreenLayout& layout, TRect viewport,
                                 bool borders, TRowUpdate rows) {
  if (target.Format == TFramebuffer::TFormat::Rgb565) {
    const TPixelTarget<std::uint16_t> pixels{static_cast<std::uint16_t*>(target.Pixels), target.Pitch / 2, target.Width,
                                             target.Height};
    if (borders) FillTarget(pixels, 0);
    ScaleLayout(layout, pixels, viewport, rows);
    return;
  }
  const TPixelTarget<std::uint32_t> pixels{static_cast<std::uint32_t*>(target.Pixels), target.Pitch / 4, target.Width,
                                           target.Height};
  if (borders) FillTarget(pixels, 0xFF000000u);
  ScaleLayout(layout, pixels, viewport, target.Format == TFramebuffer::TFormat::Xrgb ? TOrder32::Xrgb : TOrder32::Xbgr,
              rows);
}

bool TFramebufferPresenter::FindChangedRows() {
  const TScreenLayout& a = layout_;
  const TScreenLayout& b = lastLayout_;
  if (a.Picture == nullptr || a.Width != b.Width || a.Height != b.Height || a.Background != b.Background ||
      a.Target != b.Target || a.RowFill != b.RowFill)
    return false;
  const std::int32_t h = a.Picture->Height();
  changed_.assign(static_cast<std::size_t>(h), 0);
  // The screen's own record of what changed since the last present, when the
  // picture is the one shown then.
  if (a.RowVersions != nullptr && a.Picture == b.Picture && b.RowVersions != nullptr && shownHeight_ == h) {
    for (std::int32_t y = 0; y < h; ++y) changed_[y] = a.RowVersions[y] > lastVersion_;
    return true;
  }
  if (b.Picture == nullptr || b.RowVersions != nullptr || a.Picture->Width() != shown_.Width() || h != shown_.Height())
    return false;
  const std::size_t bytes = static_cast<std::size_t>(shown_.Width()) * sizeof(std::uint16_t);
  for (std::int32_t y = 0; y < h; ++y) changed_[y] = std::memcmp(a.Picture->Row(y), shown_.Row(y), bytes) != 0;
  return true;
}

bool TFramebufferPresenter::Present(const TScreenPicture& screen, bool redraw) {
  TFramebuffer::TTarget target;
  if (!framebuffer_->Begin(target)) return false;
  const bool sameWindow = !redraw && target.Generation == lastGeneration_;
  // Nothing new to show: the window keeps its pixels.
  if (sameWindow && screen.Version() == lastVersion_) return true;
  screen.Layout(layout_);
  TRect viewport;
  const TScreenLayout* drawn = &layout_;
  if (wholeNumber_) {
    viewport = WholeNumberViewport(layout_, target.Width, target.Height);
    LayoutInViewport(layout_, viewport, scaled_);
    drawn = &scaled_;
  } else {
    viewport = FitViewport(screen.Width(), screen.Height(), target.Width, target.Height);
  }
  const bool borders = !sameWindow || viewport != lastViewport_;
  // With the same layout only the rows that changed are drawn and sent.
  const bool partial = !borders && FindChangedRows();
  drawn_.clear();
  Draw(target, *drawn, viewport, borders, TRowUpdate{partial ? &changed_ : nullptr, &drawn_});
  framebuffer_->Show(borders, drawn_);
  // The display-sized pixels carry no record of their rows: kept to compare with.
  if (layout_.Picture != nullptr && layout_.RowVersions == nullptr) shown_ = *layout_.Picture;
  shownHeight_ = layout_.Picture != nullptr ? layout_.Picture->Height() : 0;
  std::swap(lastLayout_, layout_);
  lastGeneration_ = target.Generation;
  lastViewport_ = viewport;
  lastVersion_ = screen.Version();
  return true;
}

}  // namespace tabi::platform
