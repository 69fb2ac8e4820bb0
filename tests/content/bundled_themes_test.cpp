// The bundled themes in the game directory: the tool's round trip and what
// makes them good to play.
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <array>
#include <set>

#include "content/catalogue.h"
#include "content/qdarc.h"
#include "content/records.h"
#include "fixtures.h"

namespace tabi {
namespace {

// Checks the three bundled themes both as files and as levels. The first tests run the command
// line tool from the game directory on archives and record files and look at its exit status and
// output. The last test loads each theme through the catalogue, walks the grid of every stage and
// gathers what it finds, then holds the totals against minimums for variety, density and comments.
// Two helpers flood-fill a stage, one to see that no required block is walled in, the other to
// measure groups of bombs.
const std::string GameDir = std::string(TABI_GAME_DIR) + "/";
const std::string Tool = GameDir + "tabiwaru-tool";

// The result is the raw status of std::system, whose form depends on the platform, so callers
// compare it only with 0, which is success.
int RunCommand(const std::string& command) { return std::system(command.c_str()); }

TEST(BundledThemes, DumpThenBuildGivesTheSameBytes) {
  testing::TTempDir dir;
  for (const char* name : {"2424v03", "hanabi", "atelier"}) {
    const std::string archive = GameDir + "stage/" + name + ".bt2";
    const std::string text = dir.Path() + name + ".stage", rebuilt = dir.Path() + name + ".bt2";
    ASSERT_EQ(RunCommand(Tool + " stage dump " + archive + " > " + text), 0);
    ASSERT_EQ(RunCommand(Tool + " stage build " + text + " " + rebuilt), 0);
    // The stage data is compared before the whole file, so a failure shows whether the contents or
    // only the archive around them differ.
    EXPECT_EQ(QDAExtract(rebuilt, StageSetID), QDAExtract(archive, StageSetID)) << name;
    EXPECT_EQ(ReadWholeFile(rebuilt, MaxArchiveFileSize), ReadWholeFile(archive, MaxArchiveFileSize)) << name;
  }
}

TEST(BundledThemes, ToolReportsFaultsWithoutCrashing) {
  testing::TTempDir dir;
  // Ten bytes of 1 are neither a theme nor a record book; the same file serves both commands.
  testing::WriteFile(dir.Path() + "bad.bt2", TBytes(10, 1));
  EXPECT_NE(RunCommand(Tool + " stage dump " + dir.Path() + "bad.bt2 2>/dev/null"), 0);
  EXPECT_NE(RunCommand(Tool + " records show " + dir.Path() + "bad.bt2 2>/dev/null"), 0);
  EXPECT_NE(RunCommand(Tool + " archive frobnicate 2>/dev/null"), 0);
}

// The font draws "{" as a blank, and so does the tool.
TEST(BundledThemes, RecordsShowPrintsTheFontsBlanksAsSpaces) {
  testing::TTempDir dir;
  TRecordBook book = DefaultRecordBook();
  SetRecordName(book.NormalScore[0].Name, "AB{{C{D{");
  // Computed from the book, so it has to come after the name is changed.
  book.CheckValue = ComputeCheckValue(book);
  const auto image = RecordImage(book);
  testing::WriteFile(dir.Path() + "theme.brf", TBytes(image.begin(), image.end()));
  ASSERT_EQ(RunCommand(Tool + " records show " + dir.Path() + "theme.brf > " + dir.Path() + "shown.txt"), 0);
  const TBytes shown = ReadWholeFile(dir.Path() + "shown.txt", 1 << 20);
  const std::string text(shown.begin(), shown.end());
  // Each "{" becomes one space: AB, two spaces, C, one space, D and one more, then the space that
  // follows the eight-character name.
  EXPECT_NE(text.find("     1 AB  C D  "), std::string::npos) << text;
  EXPECT_EQ(text.find('{'), std::string::npos);
}

// Every block that must be broken can be reached from the bottom without
// breaking a 20-hit block.
bool AllRequiredBlocksReachable(const TTheme& theme, std::int32_t s) {
  // Only variants 0 to 4 of kind 9 stop the search. Every other block counts as passable, since it
  // can be broken on the way.
  auto wall = [&](std::int32_t x, std::int32_t y) {
    const TStageCell c = StageCellAt(theme, s, x, y, false);
    return c.Kind == 9 && c.Variant < 5;
  };
  std::vector<std::pair<std::int32_t, std::int32_t>> todo;
  std::array<std::array<bool, GridSize>, GridSize> seen{};
  // The search starts from all open or breakable cells of the bottom row. Cells are marked when
  // they are queued, not when they are taken out, so none is queued twice.
  for (std::int32_t x = 0; x < GridSize; ++x)
    if (!wall(x, GridSize - 1)) todo.emplace_back(x, GridSize - 1), seen[x][GridSize - 1] = true;
  while (!todo.empty()) {
    // The pair is copied, as pop_back would leave a reference to it dangling.
    const auto [x, y] = todo.back();
    todo.pop_back();
    const std::int32_t dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
    for (int d = 0; d < 4; ++d) {
      const std::int32_t nx = x + dx[d], ny = y + dy[d];
      // The range checks must come first: they keep seen and the stage lookup from being asked
      // about a cell outside the grid.
      if (nx < 0 || ny < 0 || nx >= GridSize || ny >= GridSize || seen[nx][ny] || wall(nx, ny)) continue;
      seen[nx][ny] = true;
      todo.emplace_back(nx, ny);
    }
  }
  // Empty cells and walls may stay unreached; a single other block the search never met fails the
  // stage.
  for (std::int32_t x = 0; x < GridSize; ++x)
    for (std::int32_t y = 0; y < GridSize; ++y)
      if (StageCellAt(theme, s, x, y, false).Kind >= 0 && !wall(x, y) && !seen[x][y]) return false;
  return true;
}

// The most bombs of the stage that touch each other (also diagonally): one
// spark sets them all off.
std::int32_t LongestBombChain(const TTheme& theme, std::int32_t s) {
  auto bomb = [&](std::int32_t x, std::int32_t y) {
    // Off the grid there is no bomb. The search below relies on this: it asks bomb before it reads
    // seen, so neighbours of an edge cell never index outside the array.
    if (x < 0 || y < 0 || x >= GridSize || y >= GridSize) return false;
    const std::int8_t k = StageCellAt(theme, s, x, y, false).Kind;
    return k == 7 || k == 8;
  };
  std::array<std::array<bool, GridSize>, GridSize> seen{};
  std::int32_t longest = 0;
  for (std::int32_t x0 = 0; x0 < GridSize; ++x0)
    for (std::int32_t y0 = 0; y0 < GridSize; ++y0) {
      if (!bomb(x0, y0) || seen[x0][y0]) continue;
      // Gathers one group, counting each bomb as it is taken out. Bombs at (0,0), (1,1) and (2,1)
      // make a group of 3, and one alone at (5,5) a group of 1, so the result is 3. Without bombs
      // it stays 0.
      std::vector<std::pair<std::int32_t, std::int32_t>> todo{{x0, y0}};
      seen[x0][y0] = true;
      std::int32_t size = 0;
      while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        ++size;
        for (std::int32_t dx = -1; dx <= 1; ++dx)
          for (std::int32_t dy = -1; dy <= 1; ++dy)
            if (bomb(x + dx, y + dy) && !seen[x + dx][y + dy])
              seen[x + dx][y + dy] = true, todo.emplace_back(x + dx, y + dy);
      }
      longest = std::max(longest, size);
    }
  return longest;
}

// What one theme uses over all its stages together; no single stage has to show everything. The
// chain is the longest found in one stage, not a sum.
struct TUse {
  std::set<int> Kinds;
  bool HardKeep = false, HardBreak = false, Tall = false, Wide = false;
  std::int32_t ItemBlocksLow = 0;
  std::int32_t LongestChain = 0;
};

TEST(BundledThemes, ThemesAreMadeForPlay) {
  TThemeCatalogue catalogue;
  TTheme theme;
  ScanThemes(PortableGameDirs(GameDir), catalogue, theme);
  std::set<std::string> files;
  for (const TThemeInfo& e : catalogue.Entries) files.insert(e.FileName);
  // Asked for by name because the loop below skips other files: with a bundled theme missing it
  // would simply check less and still pass.
  ASSERT_TRUE(files.count("2424v03.bt2") && files.count("hanabi.bt2") && files.count("atelier.bt2"));
  for (const TThemeInfo& info : catalogue.Entries) {
    // Themes an author added to the game directory are theirs to judge.
    if (info.FileName != "2424v03.bt2" && info.FileName != "hanabi.bt2" && info.FileName != "atelier.bt2") continue;
    ASSERT_TRUE(LoadTheme(GameDir, info.FileName, theme));
    const TBytes raw = QDAExtract(GameDir + "stage/" + info.FileName, StageSetID);
    // The loaded theme is written back and compared with the stored bytes, so any value the loader
    // changed shows up as a difference.
    EXPECT_EQ(ThemeToBytes(theme), raw) << info.FileName << ": nothing for the loader to repair";
    EXPECT_GE(info.LastStage, 7) << info.FileName;
    if (info.FileName == "2424v03.bt2" || info.FileName == "atelier.bt2") {
      EXPECT_EQ(info.LastStage, 15);
    }
    TUse use;
    std::vector<std::int32_t> blocks;
    // LastStage is itself a stage, counted from 0: 15 means sixteen stages, and messages add 1.
    for (std::int32_t s = 0; s <= info.LastStage; ++s) {
      std::int32_t count = 0;
      for (std::int32_t x = 0; x < GridSize; ++x)
        for (std::int32_t y = 0; y < GridSize; ++y) {
          const TStageCell c = StageCellAt(theme, s, x, y, false);
          if (c.Kind < 0) continue;
          use.Kinds.insert(c.Kind);
          use.HardKeep |= c.Kind == 9 && c.Variant < 5;
          use.HardBreak |= c.Kind == 9 && c.Variant >= 5;
          use.Tall |= c.Shape == 1;
          use.Wide |= c.Shape == 3;
          if (c.Kind <= 6 && c.Variant < 5) ++use.ItemBlocksLow;
          // Counts what has to be broken. Walls are left out, and so are shapes 2 and 4, so of the
          // shapes noted above as tall and wide only the cells with shape 1 or 3 add to the count.
          if (!(c.Kind == 9 && c.Variant < 5) && c.Shape != 2 && c.Shape != 4) ++count;
        }
      EXPECT_GT(count, 0) << info.FileName << " stage " << s + 1 << " has nothing to break";
      EXPECT_TRUE(AllRequiredBlocksReachable(theme, s)) << info.FileName << " stage " << s + 1 << " is walled in";
      blocks.push_back(count);
      use.LongestChain = std::max(use.LongestChain, LongestBombChain(theme, s));
    }
    // Open first stage, dense last ones.
    EXPECT_LT(blocks.front() * 2, blocks.back()) << info.FileName;
    EXPECT_EQ(use.Kinds.size(), 10u) << info.FileName;
    EXPECT_TRUE(use.HardKeep && use.HardBreak && use.Tall && use.Wide) << info.FileName;
    // At least 140 such cells over the whole theme, from kinds 0 to 6 in variants 0 to 4.
    EXPECT_GE(use.ItemBlocksLow, 20 * 7) << info.FileName << ": enough item points to earn items";
    EXPECT_GE(use.LongestChain, 10) << info.FileName << ": a bomb field that chains";

    std::int32_t commented = 0;
    bool japanese = false;
    for (std::int32_t s = 0; s <= info.LastStage; ++s) {
      const TStageComments lines = LoadStageComments(GameDir, info.FileName, s);
      // A single line isn't enough for a stage to count as commented.
      if (lines.size() > 1) ++commented;
      // The cast matters where char is signed: bytes from 0x80 up would be negative there and
      // never pass the comparison. Plain ASCII text stays below the limit.
      for (const std::string& l : lines)
        for (char ch : l) japanese |= static_cast<std::uint8_t>(ch) >= 0x81;
    }
    // More than half the stages need comments: of sixteen, 9 pass since 18 is over 16, while 8
    // fail.
    EXPECT_GT(commented * 2, info.LastStage + 1) << info.FileName;
    EXPECT_TRUE(japanese) << info.FileName;
  }
}

}  // namespace
}  // namespace tabi
