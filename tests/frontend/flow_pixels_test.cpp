// A few pixels of the flow's screens from a headless run over coded sheets:
// the texts, pictures and comments land where the screens put them.
#include <string>

#include "flow_fixture.h"

namespace tabi::test {
namespace {

// Keeps the position and bytes of the texts sent to the text service and paints nothing, so the
// pixels the tests read are never covered by a system font.
class TRecordingText final : public platform::TTextService {
 public:
  struct TCall {
    std::int32_t X, Y;
    std::string Text;
  };
  std::vector<TCall> Calls;
  void DrawText(TSurface&, std::int32_t x, std::int32_t y, const std::string& text, const std::string&, std::int32_t,
                std::uint16_t) override {
    Calls.push_back({x, y, text});
  }
  std::int32_t TextWidth(const std::string& text, const std::string&, std::int32_t) override {
    return 6 * static_cast<std::int32_t>(text.size());
  }
};

class FlowPixels : public FlowFixture {
 public:
  FlowPixels() {
    TGraphics& g = Game.Graphics;
    // The sheets are filled with the same pattern, so a pixel read back tells which place of a
    // sheet it was copied from, but not which sheet.
    for (TSurface* s : {&g.FontSheet, &g.BlockSheet, &g.GaugeSheet, &g.EffectSheet, &g.BigFontSheet})
      for (std::int32_t y = 0; y < s->Height(); ++y)
        for (std::int32_t x = 0; x < s->Width(); ++x) s->Row(y)[x] = Code(x, y);
    SetSheetKeys(g);
    g.Text = &Text;
    Game.Settings.BackWall = 0;
    OneBlockEverywhere();
  }
  // A frame drawn on a cleared picture, as the main loop runs it.
  void Drawn() {
    // Without this, what an earlier frame drew would stay in the picture, and a check that
    // something has gone, like the blinking title's, could not pass.
    Game.Graphics.BackSurface.Fill(TRect{0, 0, 320, 240}, Background);
    Text.Calls.clear();
    Frame();
  }
  std::uint16_t At(std::int32_t x, std::int32_t y) const { return Game.Graphics.BackSurface.ReadPixel(x, y); }
  // The first pixel of the character in text cell (col, row).
  bool ShowsChar(char c, std::int32_t col, std::int32_t row) const {
    // The glyphs start at the space, code 32: 'A' is 65 and so has index 33.
    const TRect r = Game.Graphics.Sprites.GlyphRects[static_cast<std::size_t>(c - 32)];
    return At(8 * col, 8 * row) == Code(r.Left, r.Top);
  }
  // Every character of text from cell (col, row) on.
  bool ShowsText(const std::string& text, std::int32_t col, std::int32_t row) const {
    // Spaces are passed over, so nothing is checked behind the gaps in a text.
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] != ' ' && !ShowsChar(text[i], col + static_cast<std::int32_t>(i), row)) return false;
    return true;
  }
  bool ShowsPicture(std::int32_t x, std::int32_t y, TRect rect) const {
    // Two opposite corners stand for the whole picture. Right and Bottom lie just outside the
    // rectangle: {80, 64, 160, 80} drawn at (74, 82) is checked at (74, 82) and (153, 97).
    return At(x, y) == Code(rect.Left, rect.Top) &&
           At(x + rect.Width() - 1, y + rect.Height() - 1) == Code(rect.Right - 1, rect.Bottom - 1);
  }
  TRecordingText Text;
};

TEST_F(FlowPixels, StageStartAnnouncesTheStage) {
  // Stages count from 0 here and from 1 on the screen: 2 is announced as 3.
  StartGame(ModeNormalGame, 2);
  Drawn();
  EXPECT_TRUE(ShowsText("Stage : 3 Start !!", 5, 11));
}

TEST_F(FlowPixels, MissShowsTheBallsLeftThenNoChance) {
  StartGame(ModeNormalGame);
  Session().Rest = 1;
  for (const char* want : {"Rest : 0", "No Chance."}) {
    ToPlay();
    DropMainBall();
    // This play frame only notices the lost ball and changes the scene; the miss screen itself is
    // drawn by the next one.
    Frame();
    ASSERT_EQ(Scene().Scene, SceneMiss);
    Drawn();
    EXPECT_TRUE(ShowsPicture(74, 82, TRect{80, 64, 160, 80}));
    // Both texts are centred on column 14: 8 characters from 10, 10 characters from 9.
    const std::int32_t col = want[0] == 'R' ? 10 : 9;
    EXPECT_TRUE(ShowsText(want, col, 13)) << want;
    // After the first miss the stage starts again, ready for the next ToPlay. After the second
    // RunUntil uses up its 80 frames and fails, and the retry question must be up by then.
    ASSERT_TRUE(RunUntil(SceneStageStart, 80) || Scene().Scene == SceneRetry);
  }
}

TEST_F(FlowPixels, ResultPanelsOfBothModes) {
  // The last stage counts from 0 too, so clearing 3 still leads on to a next stage and clearing 4
  // ends the game.
  SetLastStage(4);
  for (const std::int32_t stage : {3, 4}) {
    StartGame(ModeNormalGame, stage);
    ToPlay();
    ClearStage();
    Frame();
    Drawn();
    EXPECT_TRUE(ShowsText(stage == 4 ? "All Stage Clear!" : "Try Next Stage !", 6, 12));
    EXPECT_TRUE(ShowsText("Time Bonus :", 4, 14));
  }
  StartGame(ModeStageSelect, 1);
  Game.RecordBook.StageTime[1].Time = 1;  // only the score is beaten
  ToPlay();
  ClearStage();
  Frame();
  Drawn();
  EXPECT_TRUE(ShowsText("- Result -", 9, 12));
  EXPECT_TRUE(ShowsText("It's a new record !!", 4, 15));
  // One character is enough to rule out a second "It's a new record !!" two rows down.
  EXPECT_FALSE(ShowsChar('I', 4, 17));
  EXPECT_TRUE(ShowsText("Max Hit :", 4, 18));
}

TEST_F(FlowPixels, PauseBlinksAndShowsTheCommentOrItsAbsence) {
  StartGame(ModeNormalGame);
  ASSERT_TRUE(RunUntil(SceneServe));
  Input().BackRequest = true;
  Frame();
  PointerAt(300, 230);  // off the items: no highlight, no help chip over the texts
  Drawn();
  EXPECT_TRUE(ShowsText("Pause!", 11, 10));
  EXPECT_TRUE(ShowsText("}Restart", 10, 12));
  EXPECT_TRUE(ShowsText("}Option", 10, 16));
  // The comment is " " alone: the absence is said, shadow first.
  ASSERT_GE(Text.Calls.size(), 2u);
  const std::string none = "\x81\x83\x90\xe0\x96\xbe\x82\xc8\x82\xb5\x81\x84";
  EXPECT_EQ(Text.Calls.back().Text, none);
  EXPECT_EQ(TPoint(Text.Calls.back().X, Text.Calls.back().Y), TPoint(40, 158));
  // The next drawn frame is the 17th of the pause, in which the blinking title is off.
  Frames(15);
  Drawn();
  EXPECT_FALSE(ShowsChar('P', 11, 10));
  // From play there is no comment window.
  Input().BackRequest = true;
  // Leaves the pause again. ToPlay then needs the serve scene to come up before it can launch the
  // ball.
  Frame();
  ToPlay();
  Input().BackRequest = true;
  Frame();
  PointerAt(300, 230);
  Drawn();
  EXPECT_TRUE(ShowsText("Pause!", 11, 10));
  for (const auto& call : Text.Calls) EXPECT_NE(call.Text, none);
}

TEST_F(FlowPixels, RetryQuestionAndScatterPicture) {
  StartGame(ModeNormalGame);
  Session().Rest = 0;
  ToPlay();
  DropMainBall();
  Frame();
  ASSERT_TRUE(RunUntil(SceneRetry, 80));
  PointerAt(300, 230);
  Drawn();
  EXPECT_TRUE(ShowsText("Retry?", 11, 10));
  EXPECT_TRUE(ShowsText("}Yes", 9, 12));
  EXPECT_TRUE(ShowsText("}No", 15, 12));
  // "}No" starts at column 15, row 12, so it covers x 120 to 143 and y 96 to 103, and this point
  // lies on it.
  PointerAt(125, 100);
  Click();
  Frame();
  ASSERT_EQ(Scene().Scene, SceneScatter);
  // The button is let go before the next scene runs, so the answer's press is not carried into it.
  Release();
  Drawn();
  EXPECT_TRUE(ShowsPicture(40, 74, TRect{0, 96, 144, 112}));
  Drawn();
  EXPECT_TRUE(ShowsPicture(40, 71, TRect{0, 96, 144, 112}));  // round(0.1 - 3.5) + 74
}

}  // namespace
}  // namespace tabi::test
