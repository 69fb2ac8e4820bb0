// The options screen as the player uses it: the preview behind the Graphic
// page, settings that act at once, Restore Defaults, and leaving with
// block.ini written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <filesystem>

#include "platform/file_io.h"
#include "frontend/display_picture.h"
#include "frontend/options_pages.h"
#include "platform/text_encoding.h"
#include "options_fixture.h"
#include "scoped_variable.h"

namespace tabi::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string ReadText(const std::string& path) {
  const TBytes b = ReadWholeFile(path, MaxSettingsFileSize);
  return std::string(b.begin(), b.end());
}

void WriteText(const std::string& path, const std::string& text) { WriteFile(path, TBytes(text.begin(), text.end())); }

// Frames, out of the next n, whose picture shows the backwall at a spot no
// text of the page covers.
std::int32_t FramesShowingTheWall(OptionsScreen& t, std::int32_t n) {
  std::int32_t shown = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    t.Frame();
    shown += t.Game.Graphics.BackSurface.ReadPixel(150, 66) == t.Game.Graphics.WallSurface.ReadPixel(134, 50);
  }
  return shown;
}

TEST_F(OptionsScreen, PreviewShowsThePausedGameWithTheNewBackwallOnlyFromThePause) {
  for (const std::uint8_t mode : {ModeNormalGame, ModeTitle}) {
    Game.Settings.BackWall = 0;  // no backwall drawn
    Game.SceneState.SceneTimer = 0;
    Open(mode);
    ClickTab(PageGraphic);
    ClickRow(9);  // Draw Backwall: None to Tile
    EXPECT_EQ(Game.Settings.BackWall, 1);
    EXPECT_EQ(Game.Graphics.WallSurface.ReadPixel(0, 0), test::Code(0, 56));  // the tile strip of stage 1
    // SceneTimer counts 2..59 in the frames that follow the press.
    EXPECT_EQ(FramesShowingTheWall(*this, 80), mode == ModeTitle ? 0 : 58) << int{mode};
  }
}

TEST_F(OptionsScreen, PreviewEndsOnBackAndIsNotStartedByOtherItems) {
  Game.Settings.BackWall = 2;
  Open(ModeNormalGame);
  ClickTab(PageGraphic);
  ClickRow(13);  // Stretch: no preview
  EXPECT_EQ(Game.SceneState.SceneTimer, 0);
  ClickRow(7);  // Visual Effect
  EXPECT_EQ(Game.SceneState.SceneTimer, 1);
  Game.Input.PointerX = 20, Game.Input.PointerY = 227;  // resting on Back
  Frame();
  EXPECT_EQ(Game.SceneState.SceneTimer, 0);
  EXPECT_EQ(Game.SceneState.Scene, SceneOptions);
}

struct TLeaveCase {
  std::uint8_t Mode;
  bool ByEscape;
  TScene Scene;
};

TEST_F(OptionsScreen, LeavingWritesTheFileKeepingWhatItDoesNotKnow) {
  WriteText(Dir.Path() + "midi/title.mid", "x");
  Game.Settings.BGM = 1;  // menu tracks play only with music on
  for (const TLeaveCase c :
       {TLeaveCase{ModeTitle, false, SceneTitle}, TLeaveCase{ModeTitle, true, SceneTitle},
        TLeaveCase{ModeNormalGame, false, ScenePause}, TLeaveCase{ModeStageSelect, true, ScenePause}}) {
    WriteText(IniPath(), "; mine\r\n[Audio]\r\nChannel=4\r\n[Extra]\r\nMine=1\r\n");
    Game.Settings.Slider = 50;
    Open(c.Mode);
    Platform.Player.Plays.clear();
    Platform.Player.Stops = 0;
    Platform.Sounds.Calls.clear();
    ClickRow(7);  // Slide Rate 55
    if (c.ByEscape) {
      Game.Input.BackRequest = true;
      Frame();
    } else {
      Click(20, 227);
    }
    EXPECT_EQ(Game.SceneState.Scene, c.Scene);
    EXPECT_FALSE(Game.Input.BackRequest);
    const std::string ini = ReadText(IniPath());
    EXPECT_THAT(ini, HasSubstr("Slider=55\r\n"));
    EXPECT_THAT(ini, HasSubstr("; mine\r\n[Audio]\r\nChannel=4\r\n"));
    EXPECT_THAT(ini, HasSubstr("[Extra]\r\nMine=1\r\n"));
    EXPECT_EQ(Waves(), (std::vector<std::int32_t>{SoundChoicev, SoundBackv}));
    // The title's music starts again; the paused game's plays on untouched.
    const std::vector<std::string> title{Dir.Path() + "midi/title.mid"};
    EXPECT_EQ(Platform.Player.Plays, c.Scene == SceneTitle ? title : std::vector<std::string>{});
    EXPECT_EQ(Platform.Player.Stops, 0);
  }
}

TEST_F(OptionsScreen, BackAndEscapeInOneFrameLeaveOnce) {
  Open(ModeNormalGame);
  Game.Input.BackRequest = true;
  Click(20, 227);
  EXPECT_EQ(Game.SceneState.Scene, ScenePause);
  EXPECT_FALSE(Game.Input.BackRequest);
  EXPECT_EQ(Waves(), std::vector<std::int32_t>{SoundBackv});
}

// Windows will not remove a read-only file: it gets its write permission back first.
void RemoveWhatever(const std::string& path) {
  std::error_code ec;
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
  fs::remove_all(path);
}

TEST_F(OptionsScreen, AFileThatCannotBeReplacedIsLeftAsItWas) {
  struct Case {
    const char* Name;
    std::function<void(const std::string&)> Make;
    std::function<bool(const std::string&)> Unchanged;
  };
  const std::string text = "[Control]\r\nSlider=50\r\n[Game]\r\nCheck=25\r\n";
  const Case cases[] = {
      {"read-only",
       [&](const std::string& path) {
         WriteText(path, text);
         fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       [&](const std::string& path) { return ReadText(path) == text; }},
      {"a directory in its place", [](const std::string& path) { fs::create_directories(path + "/keep"); },
       [](const std::string& path) { return fs::is_directory(path + "/keep"); }},
  };
  for (const Case& c : cases) {
    RemoveWhatever(IniPath());
    c.Make(IniPath());
    Game.Settings.Slider = 50;
    Open(ModeTitle);
    ClickRow(7);
    ::testing::internal::CaptureStderr();
    Game.Input.BackRequest = true;
    Frame();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr("the settings could not be saved")) << c.Name;
    EXPECT_THAT(err, HasSubstr(IniPath())) << c.Name;
    EXPECT_TRUE(c.Unchanged(IniPath())) << c.Name;
    EXPECT_FALSE(fs::exists(IniPath() + ".tmp")) << c.Name;
    EXPECT_EQ(Game.Settings.Slider, 55) << c.Name;  // the change is kept for this run
    EXPECT_EQ(Game.SceneState.Scene, SceneTitle) << c.Name;
  }
  RemoveWhatever(IniPath());
}

TEST_F(OptionsScreen, DamagedLinesOfTheFileSurviveTheWrite) {
  const std::string junk("\x01\xff garbage \x81", 13);
  WriteText(IniPath(), junk + "\r\n[Control\r\nSlider=abc\r\n");
  Open(ModeTitle);
  Game.Input.BackRequest = true;
  Frame();
  const std::string ini = ReadText(IniPath());
  EXPECT_EQ(ini.rfind(junk + "\r\n[Control\r\n", 0), 0u);
  EXPECT_THAT(ini, HasSubstr("[Control]\r\nSlider=50\r\n"));
}

TEST_F(OptionsScreen, AWatchedDemoWritesNoFile) {
  Game.Dirs.WritesFiles = false;
  Open(ModeTitle);
  Game.Input.BackRequest = true;
  Frame();
  EXPECT_EQ(Game.SceneState.Scene, SceneTitle);
  EXPECT_FALSE(fs::exists(IniPath()));
}

TEST_F(OptionsScreen, SoundItemsClickWithTheirNewSetting) {
  Open(ModeTitle);
  ClickTab(PageSound);
  Platform.Sounds.Calls.clear();
  ClickRow(7);  // Sound Effect off: silent
  EXPECT_FALSE(Game.Settings.EnableSE);
  EXPECT_TRUE(Platform.Sounds.Calls.empty());
  ClickRow(7);  // on again: heard
  EXPECT_EQ(Waves(), std::vector<std::int32_t>{SoundChoicev});
  Platform.Sounds.Calls.clear();
  ClickRow(9);  // S.E. Volume 5 to 1: the click at the lowest level
  EXPECT_EQ(Game.Settings.Volume, 1);
  EXPECT_EQ(Volumes(), std::vector<std::int32_t>{-2000});
  Platform.Sounds.Calls.clear();
  ClickRow(11);  // Pan 2 to 3: the click placed with it
  const auto pan = std::find(Platform.Sounds.Calls.begin(), Platform.Sounds.Calls.end(),
                             TChannelCall{"pan", Platform.Sounds.Calls.front().Channel, (100 - 160) * 3 * 2});
  EXPECT_NE(pan, Platform.Sounds.Calls.end());
  Platform.Sounds.Calls.clear();
  ClickTab(PageOther);  // any other press clicks before its change, at the settings of the moment
  EXPECT_EQ(Volumes(), std::vector<std::int32_t>{-2000});
}

TEST_F(OptionsScreen, MusicIsChosenAgainAtOnce) {
  WriteText(Dir.Path() + "midi/2424v03/game1.mid", "x");
  Open(ModeTitle);
  ClickTab(PageSound);
  ClickRow(13);  // BGM Disable to No.1
  EXPECT_EQ(Platform.Player.Plays, std::vector<std::string>{Dir.Path() + "midi/2424v03/game1.mid"});
  EXPECT_TRUE(Game.Music.MusicOn);
  ClickRow(13, false);  // back to Disable: the music stops
  EXPECT_EQ(Game.Settings.BGM, 0);
  EXPECT_FALSE(Game.Music.MusicOn);
  EXPECT_EQ(Platform.Player.Stops, 1);
}

TEST_F(OptionsScreen, PictureSettingsActOnTheRunningGame) {
  auto& start = Game.Startup;
  start.ActiveResolution = 1;
  PlacePicture(start, Game.Settings);
  Open(ModeNormalGame);
  ClickTab(PageGraphic);
  const auto presents = Platform.Screen.Presents();
  ClickRow(13);  // Stretch off: the picture is centred at once
  EXPECT_FALSE(Game.Settings.Stretch);
  EXPECT_EQ(start.ScreenOffsetX, 160);
  EXPECT_EQ(start.ScreenOffsetY, 120);
  EXPECT_EQ(Platform.Screen.Presents(), presents + 1);

  // Lowering the limit of effects brings the rings' write positions within it.
  Game.Settings.Quality = 3;
  Game.Playfield.NextPopup = 100;
  Game.Playfield.NextSpark = 10;
  ClickRow(21, false);  // 15 to 14
  EXPECT_EQ(Game.Settings.DrawNum, 14);
  EXPECT_EQ(Game.Playfield.NextPopup, 0);
  EXPECT_EQ(Game.Playfield.NextSpark, 10);

  // The custom rows are there only while Quality is Custom.
  Game.Settings.Quality = 2;
  Platform.Sounds.Calls.clear();
  ClickRow(17);
  EXPECT_TRUE(Game.Settings.Shadow);
  EXPECT_TRUE(Platform.Sounds.Calls.empty());

  ClickTab(PageOther);
  ClickRow(9);  // Red 0 to 8: the background of the next frame, and the sample
  const std::uint16_t red = Game.Graphics.BackSurface.ColorOf(0, 8, 0, 0);
  EXPECT_EQ(start.BackColorPixel, red);
  Frame();
  EXPECT_EQ(Game.Graphics.BackSurface.ReadPixel(192, 120), red);
  EXPECT_EQ(Game.Graphics.BackSurface.ReadPixel(271, 127), red);
}

TEST_F(OptionsScreen, RestoreDefaultsActsOnItsPageOnly) {
  auto& s = Game.Settings;
  s.Slider = 100, s.Keyboard = true, s.Stretch = false, s.BackWall = 0, s.CreateVideoMemory = false;
  s.ScanLine = true, s.Red = 64, s.CursorColor = 2, s.DirectSSTP = false, s.Volume = 1, s.Channel = 3;
  Game.Startup.BackColorPixel = Game.Graphics.BackSurface.ColorOf(0, 64, 0, 0);
  Game.Startup.ActiveResolution = 2;
  Open(ModeNormalGame);
  Click(200, 43);  // Control
  EXPECT_EQ(s.Slider, 50);
  EXPECT_TRUE(s.Keyboard);
  EXPECT_EQ(s.Volume, 1);

  ClickTab(PageGraphic);
  Click(200, 43);
  EXPECT_TRUE(s.Stretch);
  EXPECT_TRUE(s.CreateVideoMemory);  // this page's default
  EXPECT_TRUE(s.ScanLine);
  EXPECT_EQ(s.BackWall, 2);
  EXPECT_EQ(Game.Startup.StretchRect, (TRect{0, 0, 800, 600}));
  EXPECT_EQ(Game.SceneState.SceneTimer, 0);  // no preview

  ClickTab(PageSound);
  Click(200, 43);
  EXPECT_EQ(s.Volume, 5);
  EXPECT_EQ(s.Channel, 8);

  ClickTab(PageOther);
  Click(200, 43);
  EXPECT_EQ(s.Red, 0);
  EXPECT_EQ(s.CursorColor, 0);
  EXPECT_FALSE(s.DirectSSTP);
  EXPECT_EQ(Game.Startup.BackColorPixel, 0);
}

TEST_F(OptionsScreen, OpensOnControlAndTabsTurnThePages) {
  Game.SceneState.OptionsPage = PageOther;
  Open(ModeTitle);
  EXPECT_EQ(Game.SceneState.Scene, SceneOptions);
  EXPECT_EQ(Game.SceneState.OptionsPage, PageControl);
  for (const std::int32_t page : {PageGraphic, PageSound, PageOther, PageControl}) {
    ClickTab(page);
    EXPECT_EQ(Game.SceneState.OptionsPage, page);
  }
  // A right click steps backward: Slide Rate 50 to 45.
  ClickRow(7, false);
  EXPECT_EQ(Game.Settings.Slider, 45);
}

TEST_F(OptionsScreen, HelpChipsReadAsWritten) {
  struct Case {
    std::int32_t page, x, y;
    const char* text;
  };
  const Case cases[] = {
      {PageControl, 150, 43, "初期設定に戻します。"},
      {PageControl, 20, 227, "戻る"},
      {PageControl, 20, 27, "操作に関する項目"},
      {PageControl, 92, 27, "グラフィックに関する項目"},
      {PageControl, 164, 27, "サウンドに関する項目"},
      {PageControl, 220, 27, "その他の項目"},
      {PageControl, 100, 59, "バーの移動量。大きいほど速く動く。"},
      {PageControl, 100, 75, "ボールの速さ。タイム短縮等にどうぞ。"},
      {PageControl, 100, 91, "ボールへの影響はバーのスピードか当たり位置か。"},
      {PageControl, 100, 107, "バーに当たった時のボールのはね返り具合が変わる。"},
      {PageGraphic, 100, 59, "グラフィックの質を変更。"},
      {PageGraphic, 100, 75, "背景を変更します。"},
      {PageGraphic, 100, 91, "背景収録のディレクトリを設定する。"},
      {PageGraphic, 100, 107, "引き延ばして表示します。"},
      {PageGraphic, 100, 123, "半透明描画を使用します。"},
      {PageGraphic, 100, 139, "影を表示します。"},
      {PageGraphic, 100, 155, "追加得点、火花の表示をします。"},
      {PageGraphic, 100, 171, "追加得点、火花の表示数の制限をします。"},
      {PageGraphic, 100, 195, "メモリの取り方を設定します（要再起動）。"},
      {PageGraphic, 100, 211, "解像度を変更します（要再起動）。"},
      {PageSound, 100, 59, "効果音を鳴らします。"},
      {PageSound, 100, 75, "効果音の音量を変更します。"},
      {PageSound, 100, 91, "効果音の左右の定位を変更します。"},
      {PageSound, 100, 107, "BGM演奏のファイル設定。"},
      {PageSound, 100, 123, "BGM収録のディレクトリを設定する。"},
      {PageSound, 100, 147, "プライマリバッファのフォーマット（要再起動）。"},
      {PageOther, 100, 59, "フレームレートを表示します。"},
      {PageOther, 100, 75, "背景色（赤成分）を変更します。"},
      {PageOther, 100, 91, "背景色（緑成分）を変更します。"},
      {PageOther, 100, 107, "背景色（青成分）を変更します。"},
      {PageOther, 100, 139, "チップヘルプを表示します。"},
      {PageOther, 100, 155, "ブロックのヒビを表示します。"},
      {PageOther, 100, 171, "ポインタの色を変更します。"},
      {PageOther, 100, 187, "ウィンドウ時、SSTPサーバにSAKURAスクリプト送信。"},
  };
  test::TFakeText text;
  Game.Graphics.Text = &text;
  Game.Settings.ChipHelp = true;
  Game.Settings.Quality = 3;  // the custom rows are shown
  Open(ModeTitle);
  for (const Case& c : cases) {
    Game.SceneState.OptionsPage = c.page;
    Game.Input.PointerX = c.x, Game.Input.PointerY = c.y;
    text.Calls.clear();
    Frame();
    // The chip writes its text twice (outline and face); the same text both times.
    ASSERT_FALSE(text.Calls.empty()) << c.text;
    EXPECT_EQ(platform::ShiftJisToUtf8(text.Calls.back().Text), c.text);
  }
}

// The Other page's Language row steps System, Japanese, English and the chips follow at once.
TEST_F(OptionsScreen, LanguageRowStepsAndTheChipsFollowAtOnce) {
  const tabi::test::TScopedVariable all("LC_ALL", "ja_JP.UTF-8");
  Open(ModeTitle);
  ClickTab(PageOther);
  const struct {
    bool Left;
    const char* Key;
    TLanguage Shown;
  } steps[] = {{true, "ja", TLanguage::Japanese},
               {true, "en", TLanguage::English},
               {true, "", TLanguage::Japanese},
               {false, "en", TLanguage::English}};
  for (const auto& s : steps) {
    ClickRow(25, s.Left);
    EXPECT_EQ(Game.Settings.Language, s.Key);
    if (*s.Key != '\0' || tabi::test::LocaleChoosesLanguage) {
      EXPECT_EQ(Game.Startup.Language, s.Shown) << s.Key;
    }
  }
  Click(20, 227);  // Back writes the key
  EXPECT_NE(ReadText(IniPath()).find("Language=en\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tabi::testing
