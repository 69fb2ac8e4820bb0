// A whole game from the title: the autoplay starts a Normal Game, plays it to
// its end, enters a name and comes back to the title. Its recording replays
// to the same state; as a script it saves the new row, watched it saves nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/run.h"
#include "content/record_files.h"
#include "game_copy.h"
#include "platform/null/null_platform.h"
#include "text_file.h"

namespace tabi {
namespace {

namespace fs = std::filesystem;

using test::Slurp;

// The seed and the frames of one such game, found by running the autoplay.
constexpr std::uint64_t Seed = 11;
constexpr std::int64_t Frames = 8200;

struct WholeGame : ::testing::Test {
  fs::path root = fs::path(TABI_BINARY_DIR) / "test-games";
  // A fresh game directory with the data and the bundled themes.
  std::string GameDir(const std::string& name) {
    const fs::path dir = test::CopyGameDirectory("whole-game-" + name);
    if (dir.empty()) return {};
    // The seed's game was found with these two themes in the theme select.
    for (const char* file : {"atelier.bt2", "atelier.exp"}) fs::remove(dir / "stage" / file);
    return dir.string() + "/";
  }
  int Run(TOptions o, const std::string& dir) {
    o.Headless = true;
    platform::TNullPlatform platform;
    return RunGame(platform, o, PortableGameDirs(dir));
  }
};

// The scenes of a trace file, in order.
std::vector<std::string> Scenes(const fs::path& trace) {
  std::istringstream in(Slurp(trace));
  std::vector<std::string> out;
  std::string frame, scene;
  while (in >> frame >> scene) out.push_back(scene);
  return out;
}

bool HasNewRow(const TRecordBook& book) {
  for (const TNormalRecord& row : book.NormalScore) {
    if (RecordName(row.Name) != RecordName(DefaultRecordBook().NormalScore[0].Name)) return true;
  }
  return false;
}

TEST_F(WholeGame, FromTheTitleThroughANameEntryBackToTheTitle) {
  const std::string played = GameDir("played");
  if (played.empty()) GTEST_SKIP() << "the game directory is not built";
  TOptions rec;
  rec.Autoplay = true;
  rec.Seed = Seed;
  rec.Frames = Frames;
  rec.RecordFile = (root / "whole-game.demo").string();
  rec.DumpStateFile = (root / "whole-game-played.json").string();
  rec.TraceScenesFile = (root / "whole-game-trace.txt").string();
  ASSERT_EQ(Run(rec, played), 0);

  // The road the autoplay took: the menus, a game, the name entry, the title.
  const auto scenes = Scenes(root / "whole-game-trace.txt");
  const auto at = [&](const char* name, std::size_t from) {
    return std::find(scenes.begin() + static_cast<std::ptrdiff_t>(from), scenes.end(), name) - scenes.begin();
  };
  const auto records = at("SceneRecords", 0), start = at("SceneStageStart", 0);
  const auto entry = at("SceneNameEntry", 0);
  const auto back = at("SceneTitle", static_cast<std::size_t>(entry));
  ASSERT_LT(back, static_cast<std::ptrdiff_t>(scenes.size()))
      << "the autoplay did not come back to the title after a name entry within " << Frames
      << " frames; the seed needs another look";
  EXPECT_LT(records, start) << "the records were not paged through first";
  EXPECT_LT(start, entry);

  const std::string themeFile = "2424v03.bt2";
  TRecordBook book;
  ASSERT_EQ(TRecordFiles().Load(played, themeFile, false, book), TRecordLoad::Loaded);
  EXPECT_TRUE(HasNewRow(book));

  // Driven as the player's input in a fresh directory: the same state, the same row saved.
  const std::string scripted = GameDir("scripted");
  TOptions script;
  script.ScriptFile = rec.RecordFile;
  script.DumpStateFile = (root / "whole-game-scripted.json").string();
  ASSERT_EQ(Run(script, scripted), 0);
  EXPECT_EQ(Slurp(root / "whole-game-scripted.json"), Slurp(root / "whole-game-played.json"));
  EXPECT_EQ(Slurp(fs::path(scripted) / "record" / "2424v03.brf"), Slurp(fs::path(played) / "record" / "2424v03.brf"));
  EXPECT_NE(Slurp(fs::path(scripted) / "block.ini").find("Check=1"), std::string::npos);

  // Watched: the same state again, and nothing written into the directory.
  const std::string watched = GameDir("watched");
  TOptions play;
  play.PlayFile = rec.RecordFile;
  play.DumpStateFile = (root / "whole-game-watched.json").string();
  ASSERT_EQ(Run(play, watched), 0);
  EXPECT_EQ(Slurp(root / "whole-game-watched.json"), Slurp(root / "whole-game-played.json"));
  EXPECT_FALSE(fs::exists(fs::path(watched) / "record"));
  EXPECT_FALSE(fs::exists(fs::path(watched) / "block.ini"));
}

}  // namespace
}  // namespace tabi
