// The stage editor driven headless by scripts (--script with --edit), as a
// player would use it with the mouse and the keys; the theme it saves.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/run.h"
#include "content/qdarc.h"
#include "content/stage_text.h"
#include "game_copy.h"
#include "platform/null/null_platform.h"

namespace tabi {
namespace {

namespace fs = std::filesystem;

// A script that moves the pointer by relative motion from where it starts.
class TScript {
 public:
  TScript() { text_ = "tabiwaru-demo 1\nseed 3\nfps 60\nactivate\nwait 5\n"; }
  // The pointer onto the middle of a cell of the stage.
  TScript& To(std::int32_t x, std::int32_t y) {
    const std::int32_t px = 16 + 8 * x + 4, py = 16 + 8 * y + 4;
    return Line("frame " + std::to_string(px - px_) + " " + std::to_string(py - py_)), px_ = px, py_ = py, *this;
  }
  TScript& Line(const std::string& line) {
    text_ += line + "\n";
    return *this;
  }
  TScript& Click(const char* button = "left") { return Line(std::string("click ") + button).Line("wait 2"); }
  TScript& Press(const std::string& key) { return Line("press " + key).Line("wait 1"); }
  TScript& Ctrl(const std::string& key) { return Line("keydown Control").Press(key).Line("keyup Control"); }
  std::string Text() const { return text_ + "wait 5\n"; }

 private:
  std::string text_;
  std::int32_t px_ = 160, py_ = 120;
};

struct EditorScript : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = test::CopyGameDirectory(std::string("editor-") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    if (dir.empty()) GTEST_SKIP() << "the game directory is not built";
  }
  int Run(const TScript& script, const std::string& theme) {
    const std::string file = (dir / "script.demo").string();
    std::ofstream(file) << script.Text();
    TOptions o;
    o.Headless = true;
    o.ScriptFile = file;
    o.EditTheme = theme;
    platform::TNullPlatform platform;
    return RunGame(platform, o, PortableGameDirs(dir.string() + "/"));
  }
  TBytes Archive(const std::string& name) const {
    return ReadWholeFile((dir / "stage" / name).string(), MaxArchiveFileSize);
  }
  // One stage of a saved theme as `stage dump` writes it: 24 rows of kind, variant and shape.
  std::vector<std::string> StageRows(const std::string& name, std::int32_t stage) const {
    TTheme theme;
    EXPECT_TRUE(ThemeFromBytes(QDAExtractFromStream(Archive(name), StageSetID), theme));
    std::istringstream text(StageSetToText(theme, false));
    std::vector<std::string> rows;
    bool inside = false;
    for (std::string line; std::getline(text, line);) {
      if (line.rfind("stage ", 0) == 0) {
        inside = line == "stage " + std::to_string(stage + 1);
        continue;
      }
      if (inside && rows.size() < 24) rows.push_back(line);
    }
    return rows;
  }
  std::vector<std::string> KindRows(const std::string& name, std::int32_t stage) const {
    std::vector<std::string> rows = StageRows(name, stage);
    for (std::string& row : rows) row.resize(24);
    return rows;
  }
};

struct TRow {
  std::int32_t Y;
  const char* Kinds;
  const char* Variants = "........................";
  const char* Shapes = "........................";
};

// A stage's text with the rows given, the others empty.
std::vector<std::string> Picture(const std::vector<TRow>& rows) {
  const std::string empty(24, '.');
  std::vector<std::string> out(24, empty + " " + empty + " " + empty);
  for (const TRow& r : rows)
    out[static_cast<std::size_t>(r.Y)] = std::string(r.Kinds) + " " + r.Variants + " " + r.Shapes;
  return out;
}

TEST_F(EditorScript, PaintEraseLineRectangleMirrorUndoCopyAndSave) {
  TScript s;
  s.Press("1").To(0, 0).Click();                                                        // paint
  s.To(0, 2).Line("mousedown").Line("wait 1").To(3, 2).Line("mouseup").Line("wait 2");  // a line by dragging
  s.To(1, 2).Click("right");                                                            // erase
  s.To(5, 5).Line("keydown Shift").To(7, 6).Click().Line("keyup Shift");                // a rectangle
  s.Press("M").Press("7").To(2, 10).Click().Press("M");                                 // mirror
  s.Press("9").To(10, 12).Click();                                                      // undone below
  s.Ctrl("Z").Ctrl("Z").Ctrl("Y");                                                      // the bombs come back
  s.Press("4").Ctrl("3").Press("W").To(8, 14).Click();                                  // a wide block, variant 3
  s.Press("9").Ctrl("6").Press("T").To(15, 16).Click();                                 // a tall hard block
  s.Press("S").Ctrl("0");
  s.Press("C").Press("Next").Press("V");                   // stage 1 copied onto stage 2
  s.Press("5").To(12, 0).Click().Press("L");               // stage 2 is the last
  s.Press("117").Line("text Boom%20here").Ctrl("Return");  // F6: stage 2's comment
  s.Press("113");                                          // F2 saves
  s.Press("Escape");
  ASSERT_EQ(Run(s, "drawn"), 0);
  const auto stage1 = Picture({
      {0, "1......................."},
      {2, "1.11...................."},
      {5, ".....111................"},
      {6, ".....111................"},
      {10, "..7..................7.."},
      {14, "........44..............", "........33..............", "........34.............."},
      {16, "...............9........", "...............6........", "...............1........"},
      {17, "...............9........", "...............6........", "...............2........"},
  });
  EXPECT_EQ(StageRows("drawn.bt2", 0), stage1);
  auto stage2 = stage1;
  stage2[0][12] = '5';
  EXPECT_EQ(StageRows("drawn.bt2", 1), stage2);
  TTheme theme;
  ASSERT_TRUE(LoadTheme(dir.string() + "/", "drawn.bt2", theme));
  EXPECT_EQ(theme.LastStage, 1);
  EXPECT_EQ(FieldText(theme.Title), "drawn");
  const TBytes comments = ReadWholeFile((dir / "stage" / "drawn.exp").string(), MaxCommentFileSize);
  EXPECT_EQ(std::string(comments.begin(), comments.end()), "[Comment1]\n[Comment2]\nBoom here\n");

  // The stage tool's dump of the saved theme builds the same bytes again.
  const std::string tool = std::string(TABI_GAME_DIR) + "/tabiwaru-tool", text = (dir / "drawn.stage").string();
  const std::string rebuilt = (dir / "rebuilt.bt2").string();
  ASSERT_EQ(std::system((tool + " stage dump " + (dir / "stage" / "drawn.bt2").string() + " > " + text).c_str()), 0);
  ASSERT_EQ(std::system((tool + " stage build " + text + " " + rebuilt + " 2>/dev/null").c_str()), 0);
  EXPECT_EQ(ReadWholeFile(rebuilt, MaxArchiveFileSize), Archive("drawn.bt2"));
}

TEST_F(EditorScript, OpeningAndSavingUnchangedGivesTheSameBytes) {
  const TBytes before = Archive("2424v03.bt2");
  // Dated far back, so that writing it again shows.
  const fs::path file = dir / "stage" / "2424v03.bt2";
  const auto longAgo = fs::last_write_time(file) - std::chrono::hours(24 * 365);
  fs::last_write_time(file, longAgo);
  TScript s;
  s.Press("113").Press("Y").Press("Y").Press("Escape");  // F2; save anyway and replace
  ASSERT_EQ(Run(s, "2424v03"), 0);
  EXPECT_EQ(Archive("2424v03.bt2"), before);
  EXPECT_NE(fs::last_write_time(file), longAgo) << "not written again";
}

TEST_F(EditorScript, ADamagedThemeIsKeptAndTheWorkSavedBeside) {
  const TBytes whole = Archive("hanabi.bt2");
  const TBytes damaged(whole.begin(), whole.begin() + 400);
  {
    std::ofstream out(dir / "stage" / "broken.bt2", std::ios::binary);
    out.write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
  }
  TScript s;
  s.Press("3").To(4, 4).Click().Press("L").Press("113").Press("Escape");
  ASSERT_EQ(Run(s, "broken"), 0);
  EXPECT_EQ(Archive("broken.bt2"), damaged);
  EXPECT_EQ(KindRows("broken-2.bt2", 0)[4].substr(0, 24), "....3...................");
}

// Leaving a changed theme asks first: Esc keeps editing, N leaves unsaved.
TEST_F(EditorScript, LeavingAChangedThemeAsksFirst) {
  TScript s;
  s.Press("2").To(1, 1).Click().Press("Escape").Press("Escape").Press("L").Press("Escape").Press("N");
  ASSERT_EQ(Run(s, "unsaved"), 0);
  EXPECT_FALSE(fs::exists(dir / "stage" / "unsaved.bt2"));
  TScript y;
  y.Press("2").To(1, 1).Click().Press("L").Press("Escape").Press("Y");
  ASSERT_EQ(Run(y, "kept"), 0);
  EXPECT_EQ(KindRows("kept.bt2", 0)[1].substr(0, 24), ".2......................");
}

}  // namespace
}  // namespace tabi
