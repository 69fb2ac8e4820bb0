// The display kept as its calls against the display-sized back buffer it
// replaces: the same pixels, screenshots and window pictures for every mode,
// whether the picture is stretched, centred or lined.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/null/null_platform.h"
#include "platform/present_scale.h"
#include "platform/present_widen.h"
#include "platform/screen_picture.h"

namespace tabi::platform {
namespace {

// The back buffer as the display drew on it before: every call straight onto pixels.
struct TOldScreen {
  TSurface Pixels;
  void Resize(std::int32_t w, std::int32_t h) {
    // Setting the same size again keeps the pixels already drawn; only a real change creates the
    // surface anew.
    if (Pixels.Width() != w || Pixels.Height() != h) Pixels.Create(w, h);
  }
  void Fill(TRect r, std::uint16_t p) { Pixels.Fill(r, p); }
  void Copy(const TSurface& s, std::int32_t x, std::int32_t y) {
    Pixels.CopyRect(x, y, s, TRect{0, 0, s.Width(), s.Height()}, false);
  }
  void Stretch(const TSurface& s, TRect t) { Pixels.CopyRectScaledOpaque(t, s, TRect{0, 0, s.Width(), s.Height()}); }
};

// Random pixels make nearly every shift, swap or skipped row visible, and the seed makes the same
// picture again on each run.
TSurface Noise(std::int32_t w, std::int32_t h, std::uint32_t seed) {
  TSurface s(w, h);
  std::mt19937 rng(seed);
  for (std::uint16_t& p : s.Pixels()) p = static_cast<std::uint16_t>(rng());
  return s;
}

// The window picture of the old back buffer: each window pixel the nearest screen pixel.
std::vector<std::uint32_t> WindowOf(const TSurface& screen, std::int32_t w, std::int32_t h) {
  const TRect v = FitViewport(screen.Width(), screen.Height(), w, h);
  // Starts as opaque black, which remains as the bars around the viewport.
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h, 0xFF000000u);
  for (std::int32_t y = v.Top; y < v.Bottom; ++y)
    for (std::int32_t x = v.Left; x < v.Right; ++x) {
      // The division rounds down: on a 640-wide screen shown 960 wide, window column 4 reads
      // screen column 4 * 640 / 960 = 2. An empty viewport never gets here, so the divisor is not
      // zero.
      const std::int32_t sx = (x - v.Left) * screen.Width() / v.Width();
      const std::int32_t sy = (y - v.Top) * screen.Height() / v.Height();
      out[static_cast<std::size_t>(y) * w + x] = Widen565(screen.ReadPixel(sx, sy), TOrder32::Xrgb);
    }
  return out;
}

// The same window picture made the new way, from the layout and without reading the screen's full
// pixels. The layout is drawn whatever Layout returns, so the random test compares both outcomes.
std::vector<std::uint32_t> WindowOf(const TScreenPicture& screen, std::int32_t w, std::int32_t h) {
  TScreenLayout layout;
  screen.Layout(layout);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h, 0xFF000000u);
  ScaleLayout(layout, TPixelTarget<std::uint32_t>{out.data(), w, w, h},
              FitViewport(screen.Width(), screen.Height(), w, h), TOrder32::Xrgb);
  return out;
}

// Binary mode keeps each byte as it is on disk. A file that cannot be opened gives an empty
// vector, which then fails the comparison.
std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The offsets centre a 320 x 240 picture in the mode: (800 - 320) / 2 = 240 and (600 - 240) / 2 =
// 180.
struct TMode {
  std::int32_t Width, Height, OffsetX, OffsetY;
};
constexpr TMode Modes[] = {{320, 240, 0, 0}, {640, 480, 160, 120}, {800, 600, 240, 180}, {1024, 768, 352, 264}};

// Three frames of the main loop in one mode, as the game presents them.
TEST(ScreenPicture, EveryModeMatchesTheOldBackBuffer) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // directory.
  const auto dir = std::filesystem::temp_directory_path() / ("tabi_screen_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const TMode& m : Modes) {
    for (const bool stretch : {true, false}) {
      for (const bool lines : {false, true}) {
        SCOPED_TRACE(testing::Message() << m.Width << "x" << m.Height << (stretch ? " stretched" : " centred")
                                        << (lines ? " lined" : ""));
        TNullDisplay display;
        TOldScreen old;
        display.SetWindowedMode(m.Width, m.Height);
        old.Resize(m.Width, m.Height);
        display.ClearScreen();
        old.Fill(TRect{0, 0, m.Width, m.Height}, 0);
        for (std::uint32_t frame = 0; frame < 3; ++frame) {
          // Each frame has its own seed, so a stale frame cannot pass for the new one.
          const TSurface picture = Noise(320, 240, frame + 1);
          // The 320 x 240 mode has nothing to stretch and takes the copy branch in all four
          // combinations.
          if (m.Width > 320 && stretch) {
            display.StretchToScreen(picture, TRect{0, 0, m.Width, m.Height});
            old.Stretch(picture, TRect{0, 0, m.Width, m.Height});
            // The black lines cover every other row and change sides with the frame: rows 0, 2, 4
            // in frame 0 and 1, 3, 5 in frame 1. That is 240 fills a frame, and the layout check
            // below must still hold after them.
            for (std::int32_t y = static_cast<std::int32_t>(frame % 2); lines && m.Width == 640 && y < 480; y += 2) {
              display.FillScreen(TRect{0, y, 640, y + 1}, 0);
              old.Fill(TRect{0, y, 640, y + 1}, 0);
            }
          } else {
            display.CopyToScreen(picture, m.OffsetX, m.OffsetY);
            old.Copy(picture, m.OffsetX, m.OffsetY);
          }
          display.Present();
          TScreenLayout layout;
          EXPECT_TRUE(display.Screen().Layout(layout)) << "the main loop's picture needs no display-sized pixels";
          // The window at the mode's size, twice it, a fraction of it, widened and full screen.
          for (const auto& [w, h] :
               {std::pair{m.Width, m.Height}, std::pair{m.Width * 2, m.Height * 2},
                std::pair{m.Width * 3 / 2, m.Height * 3 / 2}, std::pair{1000, 480}, std::pair{1280, 720}}) {
            EXPECT_EQ(WindowOf(display.Screen(), w, h), WindowOf(old.Pixels, w, h)) << "window " << w << "x" << h;
          }
        }
        // The full pixels are asked for only after all three frames, so the window pictures above
        // were made without them.
        EXPECT_EQ(display.ScreenBuffer().Pixels(), old.Pixels.Pixels());
        const std::string shot = (dir / "shot.bmp").string();
        ASSERT_TRUE(display.SaveScreenBitmap(shot).Ok);
        EXPECT_EQ(FileBytes(shot), EncodeBitmap(old.Pixels)) << "the screenshot, byte for byte";
      }
    }
  }
  std::filesystem::remove_all(dir);
}

// Any mix of calls, sizes and reads: fills and pictures in and out of the
// screen, more calls than the list keeps, the same mode set again.
TEST(ScreenPicture, AnyCallsGiveTheOldPixels) {
  std::mt19937 rng(7);
  // Both ends are included, so pick(0, 2) can choose any of the three pictures.
  const auto pick = [&](std::int32_t lo, std::int32_t hi) {
    return std::uniform_int_distribution<std::int32_t>(lo, hi)(rng);
  };
  const TSurface pictures[] = {Noise(320, 240, 11), Noise(17, 9, 12), Noise(1, 1, 13)};
  TScreenPicture screen;
  TOldScreen old;
  // Only the old screen is sized here: a new TScreenPicture has to start at 320 x 240 by itself,
  // and the comparison at step 0 depends on it.
  old.Resize(320, 240);
  for (std::int32_t step = 0; step < 6000; ++step) {
    // Read again at each step, because a step may change the mode.
    const std::int32_t w = screen.Width(), h = screen.Height();
    // The corners are drawn independently, from 50 before the screen to 50 past it. Right may come
    // out left of Left, so empty and inverted rectangles are tried as well.
    const TRect r{pick(-50, w), pick(-50, h), pick(-50, w + 50), pick(-50, h + 50)};
    const auto pixel = static_cast<std::uint16_t>(pick(0, 0xFFFF));
    const TSurface& picture = pictures[pick(0, 2)];
    switch (pick(0, 9)) {
      case 0:
      case 1:
      case 2:
        screen.Fill(r, pixel);
        old.Fill(r, pixel);
        break;
      case 3:
        // One full-width row, the shape of the black lines in the lined modes.
        screen.Fill(TRect{0, r.Top, w, r.Top + 1}, pixel);
        old.Fill(TRect{0, r.Top, w, r.Top + 1}, pixel);
        break;
      case 4:
      case 5:
        screen.Copy(picture, r.Left, r.Top);
        old.Copy(picture, r.Left, r.Top);
        break;
      case 6:
        screen.Stretch(picture, r);
        old.Stretch(picture, r);
        break;
      case 7:
        // A picture over the whole screen hides all that was drawn before it.
        screen.Stretch(picture, TRect{0, 0, w, h});
        old.Stretch(picture, TRect{0, 0, w, h});
        break;
      case 8:
        // Roughly one step in 210 sets a mode, so long runs of calls build up between changes. The
        // choice may fall on the current mode.
        if (pick(0, 20) == 0) {
          const TMode& m = Modes[pick(0, 3)];
          screen.Resize(m.Width, m.Height);
          old.Resize(m.Width, m.Height);
        }
        break;
      default: break;
    }
    // Reading rarely lets many calls pile up between two reads; the last 99 steps are compared one
    // by one, so reads straight after each call are tried too.
    if (step % 97 == 0 || step > 5900) {
      ASSERT_EQ(screen.Pixels().Pixels(), old.Pixels.Pixels()) << "step " << step;
      ASSERT_EQ(WindowOf(screen, 700, 500), WindowOf(old.Pixels, 700, 500)) << "step " << step;
    }
  }
}

TEST(ScreenPicture, AnUnchangedPictureKeepsTheVersion) {
  TScreenPicture screen;
  const TSurface a = Noise(320, 240, 1);
  // A separate surface with equal pixels: the version has to depend on the contents and not on
  // which surface is passed.
  TSurface b = a;
  screen.Copy(a, 0, 0);
  const std::uint64_t shown = screen.Version();
  screen.Copy(b, 0, 0);
  EXPECT_EQ(screen.Version(), shown);
  // Flips the lowest bit of the very last pixel, so a comparison that stops early would miss the
  // change.
  b.WritePixel(319, 239, static_cast<std::uint16_t>(b.ReadPixel(319, 239) ^ 1));
  screen.Copy(b, 0, 0);
  EXPECT_NE(screen.Version(), shown);
  EXPECT_EQ(screen.Pixels().ReadPixel(319, 239), b.ReadPixel(319, 239));
}

// The 16-bit window format gets the very pixels of the old back buffer.
TEST(ScreenPicture, SixteenBitWindowsGetTheOldPixels) {
  TScreenPicture screen;
  TOldScreen old;
  screen.Resize(800, 600);
  old.Resize(800, 600);
  const TSurface picture = Noise(320, 240, 5);
  screen.Copy(picture, 240, 180);
  old.Copy(picture, 240, 180);
  TScreenLayout layout;
  ASSERT_TRUE(screen.Layout(layout));
  // Filled with 1, so a pixel that ScaleLayout leaves out does not look like black.
  std::vector<std::uint16_t> out(800 * 600, 1);
  ScaleLayout(layout, TPixelTarget<std::uint16_t>{out.data(), 800, 800, 600}, TRect{0, 0, 800, 600});
  EXPECT_EQ(out, old.Pixels.Pixels());
}

TEST(ScreenPicture, FitViewportKeepsTheAspect) {
  struct Case {
    std::int32_t sw, sh, ww, wh;
    TRect expected;
  };
  // In the 1000 x 480 window the height sets the scale: the picture is 640 wide, and (1000 - 640)
  // / 2 = 180 is left on each side. In 640 x 800 the width does, with bars of 160 above and below.
  // A window without width gives an empty rectangle.
  for (const Case c : {Case{640, 480, 640, 480, {0, 0, 640, 480}}, Case{640, 480, 1000, 480, {180, 0, 820, 480}},
                       Case{640, 480, 1280, 720, {160, 0, 1120, 720}}, Case{320, 240, 640, 800, {0, 160, 640, 640}},
                       Case{640, 480, 0, 480, {}}}) {
    EXPECT_EQ(FitViewport(c.sw, c.sh, c.ww, c.wh), c.expected) << c.ww << "x" << c.wh;
  }
}

// Every vector width the processor has widens like the one-pixel rule, once
// and twice over, for row lengths around each step.
TEST(ScreenPicture, EveryVectorWidthWidensLikeThePixelRule) {
  std::mt19937 rng(9);
  std::vector<std::uint16_t> in(200);
  for (std::uint16_t& p : in) p = static_cast<std::uint16_t>(rng());
  for (const std::int32_t lanes : {4, 8, 16}) {
    if (!UseWidenLanes(lanes)) continue;
    for (const bool xbgr : {false, true}) {
      const TOrder32 order = xbgr ? TOrder32::Xbgr : TOrder32::Xrgb;
      for (std::int32_t count = 0; count < 70; ++count) {
        SCOPED_TRACE(testing::Message() << lanes << " lanes, " << count << " pixels" << (xbgr ? ", bgr" : ""));
        std::vector<std::uint32_t> once(static_cast<std::size_t>(count) + 1, 7), twice = once, pair = once, copy = once;
        WidenRow(in.data() + 3, once.data(), count, xbgr);
        WidenRowTwice(in.data() + 3, twice.data(), count, xbgr);
        WidenRowTwice(in.data() + 3, pair.data(), count, xbgr, copy.data());
        for (std::int32_t i = 0; i < count; ++i) {
          ASSERT_EQ(once[i], Widen565(in[3 + i], order));
          ASSERT_EQ(twice[i], Widen565(in[3 + i / 2], order));
        }
        EXPECT_EQ(pair, twice);
        EXPECT_EQ(copy, twice);
        EXPECT_EQ(once[count], 7u);
        EXPECT_EQ(twice[count], 7u);
      }
    }
  }
  UseWidenLanes(0);
}

// Redrawing only the changed picture rows over the last window picture gives
// the whole picture drawn afresh, in every mode; the bands name those rows.
TEST(ScreenPicture, ChangedRowsAloneGiveTheWholePicture) {
  for (const TMode& m : Modes) {
    for (const bool stretch : {true, false}) {
      SCOPED_TRACE(testing::Message() << m.Width << (stretch ? " stretched" : " centred"));
      // At one and a half times the size a picture row covers sometimes one window row and
      // sometimes two, which tests the rounding at the edges of the bands.
      const std::int32_t w = m.Width * 3 / 2, h = m.Height * 3 / 2;
      const TRect viewport = FitViewport(m.Width, m.Height, w, h);
      TScreenPicture screen;
      screen.Resize(m.Width, m.Height);
      TSurface picture = Noise(320, 240, 3);
      const auto show = [&] {
        if (stretch)
          screen.Stretch(picture, TRect{0, 0, m.Width, m.Height});
        else
          screen.Copy(picture, m.OffsetX, m.OffsetY);
      };
      show();
      TScreenLayout layout;
      screen.Layout(layout);
      std::vector<std::uint32_t> window(static_cast<std::size_t>(w) * h, 0xFF000000u);
      ScaleLayout(layout, TPixelTarget<std::uint32_t>{window.data(), w, w, h}, viewport, TOrder32::Xrgb);
      // One flag for each row of the 240-row picture, not for rows of the screen or window.
      std::vector<std::uint8_t> changed(240, 0);
      // The first and last rows, two neighbours whose bands touch, and a lone row in the middle.
      for (const std::int32_t row : {0, 1, 117, 239}) {
        // The XOR flips one low bit in each of red, green and blue, so the pixel is sure to differ
        // from before.
        picture.WritePixel(row % 320, row, static_cast<std::uint16_t>(picture.ReadPixel(row % 320, row) ^ 0x0841));
        changed[static_cast<std::size_t>(row)] = 1;
      }
      show();
      screen.Layout(layout);
      std::vector<TRect> drawn;
      // Draws over the window left by the first pass. A changed row missing from the bands would
      // keep its old pixels and fail the comparison.
      ScaleLayout(layout, TPixelTarget<std::uint32_t>{window.data(), w, w, h}, viewport, TOrder32::Xrgb,
                  TRowUpdate{&changed, &drawn});
      EXPECT_EQ(window, WindowOf(screen, w, h));
      std::int32_t rows = 0;
      for (const TRect& r : drawn) rows += r.Height();
      EXPECT_GT(rows, 0);
      // A full redraw would also give the right window, so the drawn height is limited. In the
      // 1024 x 768 mode, stretched, a picture row takes 1152 / 240 = 4.8 window rows, about 20 for
      // the four changed rows against a limit of 115.
      EXPECT_LT(rows, viewport.Height() / 10) << "only the changed rows are drawn";
    }
  }
}

// The scaler keeps the last geometry it worked out: a layout scaled right
// after another that differs in one thing only (where the picture lands, the
// picture's size, the viewport, the window, no picture) gives the same pixels
// as after a geometry unlike both.
TEST(ScreenPicture, ALayoutAfterAnotherScalesAsAfresh) {
  const TSurface big = Noise(320, 240, 5), small = Noise(160, 120, 6);
  struct TCase {
    const TSurface* Picture;
    TRect Target, Viewport;
    std::int32_t WindowWidth;
  };
  // Each after the first, which comes between them.
  const TCase first{&big, {0, 0, 640, 480}, {0, 0, 700, 500}, 700};
  const TCase cases[] = {
      first, {&big, {10, 20, 650, 500}, {0, 0, 700, 500}, 700},    // landing elsewhere
      first, {&big, {-30, -10, 600, 470}, {0, 0, 700, 500}, 700},  // cut at the top left
      first, {&small, {0, 0, 640, 480}, {0, 0, 700, 500}, 700},    // a smaller picture
      first, {&big, {0, 0, 640, 480}, {20, 10, 680, 490}, 700},    // another viewport
      first, {&big, {0, 0, 640, 480}, {0, 0, 700, 500}, 720},      // a wider window
      first, {nullptr, {0, 0, 640, 480}, {0, 0, 700, 500}, 700},   // no picture
      first,
  };
  const std::int32_t h = 500;
  const auto layoutOf = [](const TCase& c) {
    TScreenLayout l;
    l.Width = 640;
    l.Height = 480;
    l.Background = 0x1234;
    l.Picture = c.Picture;
    l.Target = c.Target;
    l.RowFill.assign(480, -1);
    l.RowFill[7] = 0xF800;
    return l;
  };
  const auto scale = [&](const TCase& c) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(c.WindowWidth) * h, 0);
    ScaleLayout(layoutOf(c), TPixelTarget<std::uint32_t>{out.data(), c.WindowWidth, c.WindowWidth, h}, c.Viewport,
                TOrder32::Xrgb);
    return out;
  };
  const TCase unlike{&small, {1, 1, 99, 77}, {3, 3, 333, 222}, 400};
  std::vector<std::vector<std::uint32_t>> afresh;
  for (const TCase& c : cases) {
    scale(unlike);
    afresh.push_back(scale(c));
  }
  scale(unlike);
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(scale(cases[i]), afresh[i]) << "case " << i;
}

}  // namespace
}  // namespace tabi::platform

namespace tabi::platform {
namespace {

// The rows a presenter redraws come from the screen's row versions: exactly
// the rows that differ from what was shown, whatever was drawn over the
// picture in between (the scan lines), and every row of a picture new there.
TEST(ScreenPicture, RowVersionsMarkExactlyTheChangedRows) {
  struct Case {
    const char* name;
    std::int32_t width, height;
    bool stretch, lines;
  };
  const Case cases[] = {{"640 stretched, lined", 640, 480, true, true},
                        {"800 stretched", 800, 600, true, false},
                        {"1024 centred", 1024, 768, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TScreenPicture screen;
    TOldScreen old;
    screen.Resize(c.width, c.height);
    old.Resize(c.width, c.height);
    std::int32_t frame = 0;
    const auto show = [&](const TSurface& picture) {
      const TRect target =
          c.stretch ? TRect{0, 0, c.width, c.height} : MakeRect((c.width - 320) / 2, (c.height - 240) / 2, 320, 240);
      screen.Stretch(picture, target);
      old.Stretch(picture, target);
      for (std::int32_t y = frame % 2; c.lines && y < c.height; y += 2) {
        screen.Fill(TRect{0, y, c.width, y + 1}, 0);
        old.Fill(TRect{0, y, c.width, y + 1}, 0);
      }
      ++frame;
    };
    const auto changedSince = [&](std::uint64_t version) {
      TScreenLayout layout;
      screen.Layout(layout);
      std::vector<std::int32_t> rows;
      if (layout.RowVersions == nullptr) return std::vector<std::int32_t>{-1};
      for (std::int32_t y = 0; y < layout.Picture->Height(); ++y)
        if (layout.RowVersions[y] > version) rows.push_back(y);
      return rows;
    };
    TSurface picture = Noise(320, 240, 21);
    show(picture);
    std::uint64_t shown = screen.Version();
    for (const std::int32_t row : {0, 118, 239}) picture.WritePixel(row, row, picture.ReadPixel(row, row) ^ 0x8000u);
    show(picture);
    EXPECT_EQ(changedSince(shown), (std::vector<std::int32_t>{0, 118, 239}));
    EXPECT_EQ(screen.Pixels().Pixels(), old.Pixels.Pixels());
    // Two frames between presents: the rows of both.
    shown = screen.Version();
    picture.WritePixel(5, 7, picture.ReadPixel(5, 7) ^ 1u);
    show(picture);
    picture.WritePixel(9, 200, picture.ReadPixel(9, 200) ^ 1u);
    show(picture);
    EXPECT_EQ(changedSince(shown), (std::vector<std::int32_t>{7, 200}));
    // The same picture again: no row is new.
    shown = screen.Version();
    show(picture);
    EXPECT_TRUE(changedSince(shown).empty());
    EXPECT_EQ(screen.Version() == shown, !c.lines) << "only the lines moved";
    // Another picture in its place: every row.
    shown = screen.Version();
    show(Noise(320, 240, 22));
    EXPECT_EQ(changedSince(shown).size(), 240u);
    EXPECT_EQ(screen.Pixels().Pixels(), old.Pixels.Pixels());
    ASSERT_EQ(WindowOf(screen, 700, 500), WindowOf(old.Pixels, 700, 500));
  }
}

}  // namespace
}  // namespace tabi::platform
