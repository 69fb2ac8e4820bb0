// Demos: the text format, and a recorded game played back to the same state.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/demo.h"
#include "app/dump_state.h"

namespace tabi {
namespace {

// One frame as the game sees it played back.
struct TPlayedFrame {
  std::array<std::int32_t, 3> Axes{};
  std::int32_t Fps = 0;
  std::vector<TDemoEvent> After;
  bool operator==(const TPlayedFrame&) const = default;
};

class TEventLog final : public platform::TFormEvents {
 public:
  std::vector<TDemoEvent> Events;
  void FormKeyDown(std::int32_t k) override { Events.push_back({TDemoEvent::KeyDown, k}); }
  void FormKeyUp(std::int32_t k) override { Events.push_back({TDemoEvent::KeyUp, k}); }
  void FormMouseDown(platform::TMouseButton b) override {
    Events.push_back({TDemoEvent::MouseDown, static_cast<std::int32_t>(b)});
  }
  void FormMouseUp(platform::TMouseButton b) override {
    Events.push_back({TDemoEvent::MouseUp, static_cast<std::int32_t>(b)});
  }
  void AppDeactivate() override { Events.push_back({TDemoEvent::Deactivate, 0}); }
  void FormActivate() override { Events.push_back({TDemoEvent::Activate, 0}); }
  void FormClose() override { Events.push_back({TDemoEvent::Close, 0}); }
  void FormText(const std::string& text) override { Events.push_back({TDemoEvent::Text, 0, text}); }
};

// Every frame of the demo through the player, as the main loop drives it.
std::vector<TPlayedFrame> Played(const TDemo& demo) {
  TDemoPlayer player(demo);
  std::vector<TPlayedFrame> frames;
  for (std::size_t i = 0; player.BeginFrame(i); ++i) {
    player.Poll({});
    TEventLog log;
    player.DeliverAfter(log);
    const auto& axes = player.ReadAxes().Axes;
    frames.push_back({{axes[0], axes[1], axes[2]}, player.Fps(), log.Events});
  }
  return frames;
}

TDemo Parsed(const std::string& text) {
  TDemo demo;
  std::string error;
  EXPECT_TRUE(ParseDemo(text, demo, error)) << error;
  return demo;
}

TEST(DemoFormat, HandWrittenScriptExpandsPressAndClick) {
  TDemo demo;
  std::string error;
  ASSERT_TRUE(
      ParseDemo("tabiwaru-demo 1\nseed 7\nset BallSpeed 250\nfps 60\nactivate\n"
                "frame 5 -3 1\npress Escape\nwait 2\nclick right\nframe\n",
                demo, error))
      << error;
  EXPECT_EQ(demo.Seed, 7u);
  EXPECT_EQ(demo.InitialFps, 60);
  ASSERT_EQ(demo.Before.size(), 1u);
  ASSERT_EQ(demo.Frames.size(), 4u);
  EXPECT_EQ(demo.Frames[0].Axes, (std::array<std::int32_t, 3>{5, -3, 1}));
  EXPECT_EQ(demo.Frames[0].After, (std::vector<TDemoEvent>{{TDemoEvent::KeyDown, 0x1B}}));
  EXPECT_EQ(demo.Frames[1].After, (std::vector<TDemoEvent>{{TDemoEvent::KeyUp, 0x1B}}));
  EXPECT_EQ(demo.Frames[2].After.size(), 1u);  // the right button goes down
  EXPECT_EQ(demo.Frames[3].After.size(), 1u);  // and comes up a frame later
}

TEST(DemoFormat, FormatThenParseGivesTheSameDemo) {
  TDemo demo;
  demo.Seed = 18446744073709551615ULL;  // the largest seed still reads back
  demo.Settings = {{"Slider", "60"}, {"Keyboard", "1"}};
  demo.Before = {{TDemoEvent::Activate, 0}};
  demo.Frames.resize(6);
  demo.Frames[0].Fps = 0;
  demo.Frames[2].Axes = {-32767, 0, 0};
  demo.Frames[2].After = {{TDemoEvent::MouseDown, 0}, {TDemoEvent::KeyDown, 'Z'}};
  demo.Frames[5].Fps = 62;
  // A key without a name must not read back as the digit key of its number.
  demo.Frames[4].After = {{TDemoEvent::KeyUp, 4}, {TDemoEvent::KeyDown, '4'}, {TDemoEvent::KeyDown, 0x70}};
  // Typed text with what a word cannot hold as it is: blanks, "#", "%", Shift_JIS.
  demo.Frames[3].After = {{TDemoEvent::Text, 0, "Ab 9#%"}, {TDemoEvent::Text, 0, "\x82\x60#"}};
  TDemo back;
  std::string error;
  ASSERT_TRUE(ParseDemo(FormatDemo(demo), back, error)) << error;
  EXPECT_EQ(back.Seed, demo.Seed);
  EXPECT_EQ(back.Settings, demo.Settings);
  EXPECT_EQ(back.Before, demo.Before);
  EXPECT_EQ(Played(back), Played(demo));
  EXPECT_EQ(Played(back).size(), 6u);
  EXPECT_EQ(FormatDemo(back), FormatDemo(Parsed(FormatDemo(back))));
}

TEST(DemoFormat, WaitsAreRunsThatPlayFrameByFrame) {
  // Five hours of waiting in a few entries, not a record for every frame.
  const TDemo idle = Parsed("tabiwaru-demo 1\npress A\nwait 10000000\nwait 10000000\nframe\nwait 1\n");
  EXPECT_EQ(DemoLength(idle), 20000002);
  EXPECT_LE(idle.Frames.size(), 3u);
  // Messages after a wait follow its last frame; an Fps belongs to that frame.
  const auto frames =
      Played(Parsed("tabiwaru-demo 1\nfps 30\nwait 3\nkeydown A\nfps 50\nframe 1 2 3\nclick\nwait 2\n"));
  const std::vector<TDemoEvent> none, keyA{{TDemoEvent::KeyDown, 'A'}};
  const std::vector<TDemoEvent> down{{TDemoEvent::MouseDown, 0}}, up{{TDemoEvent::MouseUp, 0}};
  const std::vector<TPlayedFrame> expected = {{{}, 30, none},        {{}, 30, none}, {{}, 50, keyA},
                                              {{1, 2, 3}, 50, down}, {{}, 50, up},   {{}, 50, none}};
  EXPECT_EQ(frames, expected);
}

TEST(DemoFormat, AScriptLongerThanTheLimitIsAClearError) {
  std::string script = "tabiwaru-demo 1\n";
  for (int i = 0; i < 100; ++i) script += "wait 10000000\n";
  TDemo demo;
  std::string error;
  EXPECT_FALSE(ParseDemo(script, demo, error));
  EXPECT_EQ(error, "line 7: the demo runs longer than 50000000 frames");
}

TEST(DemoFormat, ErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"", "line 1: expected the header"},
      {"tabiwaru-demo 2\n", "line 1: expected the header"},
      {"tabiwaru-demo 1\nframe x\n", "line 2: an axis"},
      {"tabiwaru-demo 1\n\nset Nope 1\n", "line 3: unknown setting Nope"},
      {"tabiwaru-demo 1\npress Hyper\n", "line 2: press needs a key"},
      {"tabiwaru-demo 1\nwait 99999999999\n", "line 2: wait needs"},
      {"tabiwaru-demo 1\njump\n", "line 2: unknown command"},
      {"tabiwaru-demo 1\nseed -20\n", "line 2: seed needs"},
      {"tabiwaru-demo 1\ntext\n", "line 2: text needs one word"},
      {"tabiwaru-demo 1\ntext a b\n", "line 2: text needs one word"},
      {"tabiwaru-demo 1\ntext a%4\n", "line 2: text needs one word"},
      {"tabiwaru-demo 1\ntext %G1\n", "line 2: text needs one word"},
  };
  for (const auto& c : cases) {
    TDemo demo;
    std::string error;
    EXPECT_FALSE(ParseDemo(c.text, demo, error)) << c.text;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

TEST(StateDump, CellHashSeesEveryField) {
  TCellGrid a, b;
  EXPECT_EQ(HashCells(a), HashCells(b));
  b(24, 25).Blast = 1;
  EXPECT_NE(HashCells(a), HashCells(b));
}

}  // namespace
}  // namespace tabi
