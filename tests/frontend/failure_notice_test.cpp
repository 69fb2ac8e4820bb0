// The failure band over the picture and the box at the end of the run.
#include <gtest/gtest.h>

#include "frontend/failure_notice.h"
#include "platform/text_encoding.h"

namespace tabi {
namespace {

// 6 pixels a byte, and what was drawn where.
class TLinesText final : public platform::TTextService {
 public:
  std::vector<std::pair<std::int32_t, std::string>> Drawn;  // y, Shift_JIS
  void DrawText(TSurface&, std::int32_t, std::int32_t y, const std::string& text, const std::string&, std::int32_t,
                std::uint16_t) override {
    Drawn.emplace_back(y, text);
  }
  std::int32_t TextWidth(const std::string& text, const std::string&, std::int32_t) override {
    // A fixed width per byte lets the cut-off be worked out by hand: 316 pixels hold 52 bytes, 60
    // hold 10.
    return 6 * static_cast<std::int32_t>(text.size());
  }
};

TEST(FailureNotice, LinesNameTheFileAndFitTheWidth) {
  TLinesText text;
  struct Case {
    std::string Detail;
    std::int32_t Width;
    std::string Shown;
  };
  for (const Case& c : {
           // Folders are dropped whether split by slashes or backslashes, and the rest is cut only
           // when too wide: this one is 22 bytes, 132 of 316 pixels.
           Case{"/home/p/.config/tabiwaru/block.ini is read-only", 316, "block.ini is read-only"},
           Case{"C:\\Games\\tabiwaru\\stage\\x.bt2: bad magic", 316, "x.bt2: bad magic"},
           Case{"x.bt2: archive entry runs past the end", 60, "x.bt2: ..."},  // 7 bytes + "..." fit 60 pixels
           Case{"", 316, ""},
           Case{"C:\\Users\\Café\\record\\Straße.brf: read-only", 316,
                "Straße.brf: read-only"},  // as the system spells it
       }) {
    const auto lines = FailureLines(TFailureReport{TFailure::ThemeLeftOut, c.Detail}, &text, "font", c.Width);
    // Only the Japanese line is expected in Shift_JIS. The detail below must keep the bytes it was
    // reported with, or the "Straße" case would fail.
    EXPECT_EQ(lines[0], platform::Utf8ToShiftJis(FailureText(TFailure::ThemeLeftOut).Japanese));
    EXPECT_EQ(lines[1], FailureText(TFailure::ThemeLeftOut).English);
    EXPECT_EQ(lines[2], c.Shown) << c.Detail;
  }
}

TEST(FailureNotice, EachReportIsShownInTurnForItsFrames) {
  // ReportFailure is given no object to report to, so pending reports outlive a test. Taking them
  // first keeps an earlier test's failure from turning up here as the first notice.
  TakeFailures();
  TLinesText text;
  TGraphics g;
  g.Text = &text;
  TSettings settings;
  TFailureNotices notices;
  ::testing::internal::CaptureStderr();
  // Both reports are made before a frame is drawn, so the second has to queue behind the first.
  // The stderr capture around them keeps their messages out of the test output.
  ReportFailure(TFailure::SettingsNotSaved, "block.ini is read-only");
  ReportFailure(TFailure::RecordsNotSaved, "record/a.brf: disk full");
  ::testing::internal::GetCapturedStderr();
  const std::uint16_t clear = 0x1234;
  auto frame = [&] {
    // Refilled before the notice is drawn, so a pixel that differs from clear was painted in this
    // very frame and not left over from the last.
    g.BackSurface.Fill(TRect{0, 0, 320, 240}, clear);
    text.Drawn.clear();
    DrawFailureNotice(g, settings, notices);
  };
  frame();
  ASSERT_EQ(text.Drawn.size(), 3u);
  EXPECT_EQ(text.Drawn[2].second, "block.ini is read-only");
  EXPECT_GE(text.Drawn[0].first, FailureBandTop);
  EXPECT_NE(g.BackSurface.ReadPixel(0, 239), clear);
  EXPECT_EQ(g.BackSurface.ReadPixel(0, FailureBandTop - 1), clear);  // the play above stays as it is
  // With the frame above this makes FailureNoticeFrames in all: the first notice must still be up
  // on its last one.
  for (std::int32_t i = 1; i < FailureNoticeFrames; ++i) frame();
  EXPECT_EQ(text.Drawn[2].second, "block.ini is read-only");
  frame();
  ASSERT_EQ(text.Drawn.size(), 3u);
  EXPECT_EQ(text.Drawn[2].second, "a.brf: disk full");
  // The second notice has had one frame already, so the last pass of this loop finds nothing left
  // to show.
  for (std::int32_t i = 0; i < FailureNoticeFrames; ++i) frame();
  EXPECT_TRUE(text.Drawn.empty());
  EXPECT_EQ(g.BackSurface.ReadPixel(0, 239), clear);
}

// While the bar is in play the band waits: nothing drawn, none of its frames spent.
TEST(FailureNotice, TheBandWaitsWhileTheBarIsInPlay) {
  TakeFailures();
  TLinesText text;
  TGraphics g;
  g.Text = &text;
  TSettings settings;
  TFailureNotices notices;
  ::testing::internal::CaptureStderr();
  ReportFailure(TFailure::RecordsNotSaved, "record/a.brf: read-only");
  ::testing::internal::GetCapturedStderr();
  const std::uint16_t clear = 0x1234;
  auto frame = [&](bool held) {
    g.BackSurface.Fill(TRect{0, 0, 320, 240}, clear);
    text.Drawn.clear();
    DrawFailureNotice(g, settings, notices, held);
  };
  // Twice a notice's whole time: if held frames were counted, it would be gone before the first
  // free one.
  for (std::int32_t i = 0; i < 2 * FailureNoticeFrames; ++i) frame(true);
  EXPECT_TRUE(text.Drawn.empty());
  EXPECT_EQ(g.BackSurface.ReadPixel(0, 239), clear);
  frame(false);
  ASSERT_EQ(text.Drawn.size(), 3u);
  EXPECT_EQ(text.Drawn[2].second, "a.brf: read-only");
  // Shown for a while, then play again: it waits with the frames it has left.
  for (std::int32_t i = 1; i < FailureNoticeFrames / 2; ++i) frame(false);
  for (std::int32_t i = 0; i < FailureNoticeFrames; ++i) frame(true);
  EXPECT_TRUE(text.Drawn.empty());
  // Half the frames were spent before the hold, and these are the other half. Subtracting keeps
  // the sum right for an odd count too: 5 would give 2 before and 3 after.
  for (std::int32_t i = 0; i < FailureNoticeFrames - FailureNoticeFrames / 2; ++i) frame(false);
  EXPECT_EQ(text.Drawn.size(), 3u);
  frame(false);
  EXPECT_TRUE(text.Drawn.empty());
}

TEST(FailureNotice, TheEndTellsOnlyKindsNeverShown) {
  TakeFailures();
  TLinesText text;
  TGraphics g;
  g.Text = &text;
  TSettings settings;
  TFailureNotices notices;
  ::testing::internal::CaptureStderr();
  ReportFailure(TFailure::SettingsNotSaved, "block.ini is read-only");
  // A single frame is enough for the kind to count as shown; the notice need not run its full
  // time.
  DrawFailureNotice(g, settings, notices);
  // At the end: the settings fail again (seen already), and the records for the first time.
  ReportFailure(TFailure::SettingsNotSaved, "block.ini: disk full");
  ReportFailure(TFailure::RecordsNotSaved, "record/a.brf: disk full");
  ::testing::internal::GetCapturedStderr();
  // What was seen goes by kind, not by detail: "disk full" is new for the settings, yet they stay
  // out of the box.
  const std::string box = UnseenFailuresText(notices);
  // Unlike the band, the box keeps the folder in "record/a.brf" and the Japanese text as
  // FailureText gives it, with no conversion to Shift_JIS.
  EXPECT_EQ(box, std::string(FailureText(TFailure::RecordsNotSaved).Japanese) + "\r\n" +
                     FailureText(TFailure::RecordsNotSaved).English + "\r\nrecord/a.brf: disk full");
  // Asking once uses up the answer, so a second call has nothing to tell.
  EXPECT_EQ(UnseenFailuresText(notices), "");
}

}  // namespace
}  // namespace tabi
