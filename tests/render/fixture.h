// Sheets whose every pixel names its own place, so a test can tell from the
// back surface which sheet rectangle landed where.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "render/graphics.h"

namespace tabi::test {

// The pixel of sheet place (x, y); (0, 0) gives 0, the key of every sheet.
inline std::uint16_t Code(std::int32_t x, std::int32_t y) {
  return static_cast<std::uint16_t>(((y & 0xFF) << 8) | (x & 0xFF));
}
// Never a code: sheets are at most 240 high.
constexpr std::uint16_t Background = 0xFFFF;

inline void Encode(TSurface& sheet) {
  for (std::int32_t y = 0; y < sheet.Height(); ++y)
    for (std::int32_t x = 0; x < sheet.Width(); ++x) sheet.Row(y)[x] = Code(x, y);
}

// A recording text service: what would have been written where.
struct TTextCall {
  std::int32_t X, Y;
  std::string Text, Font;
  std::uint16_t Color;
};
class TFakeText final : public platform::TTextService {
 public:
  std::vector<TTextCall> Calls;
  void DrawText(TSurface&, std::int32_t x, std::int32_t y, const std::string& text, const std::string& font,
                std::int32_t, std::uint16_t color) override {
    Calls.push_back({x, y, text, font, color});
  }
  std::int32_t TextWidth(const std::string& text, const std::string&, std::int32_t) override {
    return 6 * static_cast<std::int32_t>(text.size());
  }
};

struct TGraphicsFixture : ::testing::Test {
  TGraphics G;
  TFakeText Text;
  TGraphicsFixture() {
    for (TSurface* s : {&G.FontSheet, &G.BlockSheet, &G.GaugeSheet, &G.EffectSheet, &G.BigFontSheet}) Encode(*s);
    SetSheetKeys(G);
    G.Text = &Text;
    ClearBack();
  }
  void ClearBack() { G.BackSurface.Fill(TRect{0, 0, 320, 240}, Background); }
  std::uint16_t At(std::int32_t x, std::int32_t y) const { return G.BackSurface.ReadPixel(x, y); }
  // Whether rect of a sheet shows at (x, y) of the back surface, every pixel.
  ::testing::AssertionResult Shows(std::int32_t x, std::int32_t y, TRect rect) const {
    for (std::int32_t j = 0; j < rect.Height(); ++j)
      for (std::int32_t i = 0; i < rect.Width(); ++i) {
        const std::uint16_t want = Code(rect.Left + i, rect.Top + j), got = At(x + i, y + j);
        if (want != got)
          return ::testing::AssertionFailure()
                 << "at (" << x + i << "," << y + j << ") got " << std::hex << got << " want " << want;
      }
    return ::testing::AssertionSuccess();
  }
  // The smallest rectangle holding every changed pixel, and how many changed.
  TRect ChangedBox(std::int32_t* count = nullptr) const {
    TRect box{320, 240, 0, 0};
    std::int32_t n = 0;
    for (std::int32_t y = 0; y < 240; ++y)
      for (std::int32_t x = 0; x < 320; ++x)
        if (At(x, y) != Background) {
          ++n;
          box = TRect{std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                      std::max(box.Bottom, y + 1)};
        }
    if (count) *count = n;
    return box;
  }
};

}  // namespace tabi::test
