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
  // Messages delivered once the frame is over, so what they change is first seen by the next
  // frame.
  std::vector<TDemoEvent> After;
  // Lets whole playbacks be compared with one EXPECT_EQ.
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
  // BeginFrame turns false past the last frame and ends the loop. A wait stored as one run still
  // yields an entry for each of its frames.
  for (std::size_t i = 0; player.BeginFrame(i); ++i) {
    player.Poll({});
    // A fresh log for each frame ties the messages to the frame they follow.
    TEventLog log;
    player.DeliverAfter(log);
    const auto& axes = player.ReadAxes().Axes;
    frames.push_back({{axes[0], axes[1], axes[2]}, player.Fps(), log.Events});
  }
  return frames;
}

// For scripts that ought to parse. A failure is recorded with the parser's message, but the test
// goes on with whatever was read.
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
  // The activate line stands before the first frame, so it goes to Before and not to a frame's
  // After.
  ASSERT_EQ(demo.Before.size(), 1u);
  // One frame line, two waited frames and the last frame line make 4; press and click add none of
  // their own, they only place messages around frames.
  ASSERT_EQ(demo.Frames.size(), 4u);
  EXPECT_EQ(demo.Frames[0].Axes, (std::array<std::int32_t, 3>{5, -3, 1}));
  EXPECT_EQ(demo.Frames[0].After, (std::vector<TDemoEvent>{{TDemoEvent::KeyDown, 0x1B}}));
  // The release comes one frame after the press, which is the first of the two waited frames.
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

// What the game reads besides the input: the record books, the archives and
// free texts (a name with a space, Shift_JIS bytes, '#' and '%') come back whole.
TEST(DemoFormat, BooksArchivesAndNamesReadBack) {
  TDemo demo;
  demo.Settings = {{"NameEntry", "A B#%\x83\x41"}, {"Check", "3"}};
  TRecordBook book = DefaultRecordBook();
  book.NormalScore[0].Score = 123456;
  SetRecordName(book.NormalScore[0].Name, "My Name");
  book.CheckValue = ComputeCheckValue(book);
  demo.Books[{"my theme.bt2", false}] = book;
  demo.Books[{"my theme.bt2", true}] = DefaultRecordBook();
  demo.Archives["my theme.bt2"] = "0123456789abcdef";
  const TDemo back = Parsed(FormatDemo(demo));
  EXPECT_EQ(back.Version, 2);
  EXPECT_EQ(back.Settings, demo.Settings);
  EXPECT_EQ(back.Archives, demo.Archives);
  ASSERT_EQ(back.Books.size(), 2u);
  for (const auto& [key, kept] : demo.Books) EXPECT_EQ(RecordImage(back.Books.at(key)), RecordImage(kept));
  // Version 1 reads as before, and says so: its watcher takes the records on disk.
  EXPECT_EQ(Parsed("tabiwaru-demo 1\nseed 3\n").Version, 1);
}

TEST(DemoFormat, WaitsAreRunsThatPlayFrameByFrame) {
  // Five hours of waiting in a few entries, not a record for every frame.
  const TDemo idle = Parsed("tabiwaru-demo 1\npress A\nwait 10000000\nwait 10000000\nframe\nwait 1\n");
  // Two waits of 10000000, one frame and one more waited frame: 20000002. The press adds no frame.
  EXPECT_EQ(DemoLength(idle), 20000002);
  EXPECT_LE(idle.Frames.size(), 3u);
  // Messages after a wait follow its last frame; an Fps belongs to that frame.
  const auto frames =
      Played(Parsed("tabiwaru-demo 1\nfps 30\nwait 3\nkeydown A\nfps 50\nframe 1 2 3\nclick\nwait 2\n"));
  const std::vector<TDemoEvent> none, keyA{{TDemoEvent::KeyDown, 'A'}};
  const std::vector<TDemoEvent> down{{TDemoEvent::MouseDown, 0}}, up{{TDemoEvent::MouseUp, 0}};
  // The wait gives three frames at 30, but the last of them takes the later fps 50 and the A. The
  // frame line gets the button down, the first frame of wait 2 gets it up, and the second has no
  // messages.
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

// Every command refuses a wrong count of words and a bad value, with the
// line and what it needs.
TEST(DemoFormat, ErrorsNameTheLine) {
  const std::string seed = "seed needs one whole number from 0 to 18446744073709551615";
  const std::string warp = "warp needs a theme and a stage from 1 to 16, or a theme alone";
  const std::string axis = "an axis must be a number in -100000..100000";
  const std::string wait = "wait needs a number of frames up to 10000000";
  const std::string typed = "text needs one word, with %XX for a byte that is no visible ASCII, \"%\" or \"#\"";
  const std::string header = "line 1: expected the header \"tabiwaru-demo 1\" or \"tabiwaru-demo 2\"";
  const std::string book = "book needs a theme, upright or reverse, and the 1636 bytes of the record file in hex";
  const std::string archive = "archive needs a file name and its hash of 16 hex digits";
  const std::string image(2 * RecordFileSize, '0');
  const struct {
    std::string Lines;  // after the header
    std::string Error;  // of line 2, or (with "line") in full
  } cases[] = {
      {"seed", seed},
      {"seed 1 2", seed},
      {"seed -20", seed},
      {"seed 18446744073709551616", seed},
      {"seed 12x", seed},
      {"set Slider", "set needs a key and a value"},
      {"set Slider 1 2", "set needs a key and a value"},
      {"set Nope 1", "unknown setting Nope"},
      {"set WindowMode 1", "unknown setting WindowMode"},  // not a setting a demo carries
      {"set Slider x", "the value of Slider is not a number"},
      {"set Slider 2147483648", "the value of Slider is not a number"},
      {"warp", warp},
      {"warp hanabi 0", warp},
      {"warp hanabi 17", warp},
      {"warp hanabi x", warp},
      {"warp hanabi 1 2", warp},
      {"frame 1 2 3 4", "frame takes at most three axes"},
      {"frame x", axis},
      {"frame 0 100001", axis},
      {"wait", wait},
      {"wait -1", wait},
      {"wait 10000001", wait},
      {"wait 1 2", wait},
      {"fps", "fps needs a number"},
      {"fps -1", "fps needs a number"},
      {"fps 100001", "fps needs a number"},
      {"fps 1 2", "fps needs a number"},
      {"keydown", "keydown needs a key name or code"},
      {"keyup Hyper", "keyup needs a key name or code"},
      {"press A B", "press needs a key name or code"},
      {"press 256", "press needs a key name or code"},
      {"mousedown up", "mousedown takes left, right or middle"},
      {"mouseup left right", "mouseup takes left, right or middle"},
      {"click Left", "click takes left, right or middle"},
      {"activate now", "activate takes nothing"},
      {"deactivate 1", "deactivate takes nothing"},
      {"close x", "close takes nothing"},
      {"set NameEntry A%4", "the value of NameEntry has a % without two hex digits"},
      {"book a.bt2 upright", book},
      {"book a.bt2 sideways " + image, book},
      {"book a.bt2 upright " + image + "0", book},  // one digit too many
      {"book a.bt2 upright " + image.substr(2) + "zz", book},
      {"book %zz upright " + image, book},
      {"archive a.bt2", archive},
      {"archive a.bt2 0123456789abcde", archive},
      {"archive a.bt2 0123456789ABCDEF", archive},  // the game writes lower case only
      {"text", typed},
      {"text a b", typed},
      {"text a%4", typed},
      {"text %G1", typed},
      {"jump", "unknown command \"jump\""},
      {"Wait 1", "unknown command \"Wait\""},
      {"\nframe\n  wait x # comment", "line 4: " + wait},
      {"frame\nclaimrow stage-time 4\nframe", "line 3: claimrow needs a claim line for its game"},
  };
  for (const auto& c : cases) {
    TDemo demo;
    std::string error;
    EXPECT_FALSE(ParseDemo("tabiwaru-demo 2\n" + c.Lines + "\n", demo, error)) << c.Lines;
    EXPECT_EQ(error, c.Error.rfind("line", 0) == 0 ? c.Error : "line 2: " + c.Error) << c.Lines;
  }
  for (const char* text : {"", "# nothing\n\n", "tabiwaru-demo 3\n", "tabiwaru-demo 1 1\n", "seed 1\n"}) {
    TDemo demo;
    std::string error;
    EXPECT_FALSE(ParseDemo(text, demo, error)) << text;
    EXPECT_EQ(error, header) << text;
  }
}

TEST(StateDump, CellHashSeesEveryField) {
  TCellGrid a, b;
  EXPECT_EQ(HashCells(a), HashCells(b));
  // One field of one cell differs, and that alone must change the hash; two untouched grids hash
  // alike.
  b(24, 25).Blast = 1;
  EXPECT_NE(HashCells(a), HashCells(b));
}

}  // namespace
}  // namespace tabi
