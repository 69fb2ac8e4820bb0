// Stage sets: layout, version and reverse rules, LoadTheme from the archive.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "content/qdarc.h"
#include "content/qdarc_writer.h"
#include "content/theme.h"
#include "fixtures.h"

namespace tabi {
namespace {

using testing::MakeTheme;
using testing::TTempDir;

// Checks stage sets at three depths: the raw byte layout through ThemeFromBytes, the acceptance
// and clean-up rules of LoadThemeFromBytes, and whole files through LoadTheme. WriteTheme packs a
// set as the member blockstg.bss of an archive under stage/, so the file tests go through
// unpacking as well. Tests of refused input first fill the target theme with a known title, which
// must still be there afterwards.
void WriteTheme(const TTempDir& dir, const std::string& name, const TBytes& set) {
  testing::WriteFile(dir.Path() + "stage/" + name, QDABuildArchive({{"blockstg.bss", set}}, true));
}

// Sorted, because directory iteration has no fixed order. It compares paths only, so it shows
// files added or removed, not changed contents.
std::vector<std::string> Listing(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) names.push_back(e.path().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(StageSet, CellsAreStoredColumnByColumn) {
  TBytes set = ThemeToBytes(MakeTheme("MGS4STG", 122, "t"));
  // A 60-byte header, then 576 bytes per stage and 24 per column: 60 + 1152 + 72 + 5 = byte 1289.
  set[60 + 2 * 576 + 3 * 24 + 5] = 4;          // kind, stage 2, column 3, row 5
  // The kinds of 16 stages take 16 * 576 = 9216 bytes. The variants follow them, and the shapes
  // start at 18432 after the header.
  set[60 + 9216 + 2 * 576 + 3 * 24 + 5] = 7;   // its variant
  set[60 + 2 * 576 + 3 * 24 + (23 - 5)] = 6;   // kind at row 18
  set[60 + 18432 + 2 * 576 + 3 * 24 + 5] = 1;  // shape: upper half ...
  set[60 + 18432 + 2 * 576 + 3 * 24 + 6] = 2;  // ... and its lower half
  TTheme t;
  ASSERT_TRUE(ThemeFromBytes(set, t));
  EXPECT_EQ(ThemeToBytes(t), set);
  const TStageCell cell = StageCellAt(t, 2, 3, 5, false);
  EXPECT_EQ(cell.Kind, 4);
  EXPECT_EQ(cell.Variant, 7);
  EXPECT_EQ(cell.Shape, 1);
  // Reversed, row y reads row 23 - y and the halves swap.
  EXPECT_EQ(StageCellAt(t, 2, 3, 5, true).Kind, 6);
  EXPECT_EQ(StageCellAt(t, 2, 3, 18, true).Kind, 4);
  // Row 18 reversed reads row 5, a stored upper half, and returns it as a lower one; row 17 reads
  // row 6 and returns an upper one. The block thus still has its upper half on top.
  EXPECT_EQ(StageCellAt(t, 2, 3, 18, true).Shape, 2);
  EXPECT_EQ(StageCellAt(t, 2, 3, 17, true).Shape, 1);
}

TEST(StageSet, OldVersionsMakeKindNineCellsVariantNine) {
  for (const std::int32_t version : {120, 121, 122}) {
    TTheme t = MakeTheme("MGS4STG", version, "t");
    t.Kinds[0][3][5] = 9;
    t.Variants[0][3][5] = 2;
    // A cell of another kind with the same variant, to show that only kind 9 is rewritten in
    // versions 120 and 121.
    t.Kinds[0][4][5] = 3;
    t.Variants[0][4][5] = 2;
    TTheme loaded;
    ASSERT_TRUE(LoadThemeFromBytes(ThemeToBytes(t), loaded));
    EXPECT_EQ(loaded.Variants[0][3][5], version == 122 ? 2 : 9) << version;
    EXPECT_EQ(loaded.Variants[0][4][5], 2) << version;
  }
}

TEST(StageSet, MagicAndVersionDecideWhatLoads) {
  struct TCase {
    std::string magic;
    std::int32_t version;
    bool loads;
  };
  // Both magics are accepted whole, so "MGS4ST" fails although it begins with "MGS4". Versions 119
  // and 123 lie just outside the accepted range.
  const std::vector<TCase> cases = {{"MGS4STG", 122, true},  {"MGS4", 121, true},     {"MGS4ST", 122, false},
                                    {"MGS5STG", 122, false}, {"MGS4STG", 123, false}, {"MGS4STG", 119, false}};
  for (const TCase& c : cases) {
    TTheme theme = MakeTheme("MGS4STG", 122, "before");
    EXPECT_EQ(LoadThemeFromBytes(ThemeToBytes(MakeTheme(c.magic, c.version, "after")), theme), c.loads) << c.magic;
    EXPECT_EQ(FieldText(theme.Title), c.loads ? "after" : "before") << c.magic << " " << c.version;
  }
}

TEST(StageSet, ValuesOutsideTheFormatGetAPlainMeaning) {
  TTheme t = MakeTheme("MGS4STG", 122, "t");
  t.LastStage = 99;
  // Each value out of range falls back on its own: kind 12 becomes -1, an empty cell, while
  // variant -3 and shape 7 become 0.
  t.Kinds[1][0][0] = 12, t.Variants[1][1][0] = -3, t.Shapes[1][2][0] = 7;
  // Column 23 is the last, so the right half has no place and the shape goes back to 0.
  t.Kinds[1][23][4] = 1, t.Shapes[1][23][4] = 3;                       // wide left half at the right edge
  t.Kinds[1][5][5] = 1, t.Shapes[1][5][5] = 1, t.Shapes[1][5][6] = 2;  // a proper tall block
  TTheme loaded;
  ASSERT_TRUE(LoadThemeFromBytes(ThemeToBytes(t), loaded));
  EXPECT_EQ(loaded.LastStage, 15);
  EXPECT_EQ(loaded.Kinds[1][0][0], -1);
  EXPECT_EQ(loaded.Variants[1][1][0], 0);
  EXPECT_EQ(loaded.Shapes[1][2][0], 0);
  EXPECT_EQ(loaded.Shapes[1][23][4], 0);
  EXPECT_EQ(loaded.Shapes[1][5][5], 1);
  EXPECT_EQ(loaded.Shapes[1][5][6], 2);
}

TEST(LoadTheme, EachKindOfFileHasItsOutcome) {
  TTempDir dir;
  const TBytes good = ThemeToBytes(MakeTheme("MGS4", 122, "Good"));
  WriteTheme(dir, "good.bt2", good);
  WriteTheme(dir, "old.BT2", ThemeToBytes(MakeTheme("MGS4STG", 999, "Old")));
  // The archive itself is sound, but the set ends after 100 bytes, inside the kinds. That is an
  // EInOutError, while bytes that are no archive give EQDAError.
  WriteTheme(dir, "short.bt2", TBytes(good.begin(), good.begin() + 100));
  WriteTheme(dir, "other.bt3", good);
  testing::WriteFile(dir.Path() + "stage/broken.bt2", TBytes(300, 0x51));

  TTheme theme = MakeTheme("MGS4STG", 122, "Before");
  // A wrong extension or an unknown version is a plain false; damaged and missing files throw. The
  // theme passed in stays as it was in both cases.
  EXPECT_FALSE(LoadTheme(dir.Path(), "other.bt3", theme));
  EXPECT_FALSE(LoadTheme(dir.Path(), "old.BT2", theme));
  EXPECT_EQ(FieldText(theme.Title), "Before");
  EXPECT_THROW(LoadTheme(dir.Path(), "short.bt2", theme), EInOutError);
  EXPECT_THROW(LoadTheme(dir.Path(), "broken.bt2", theme), EQDAError);
  EXPECT_THROW(LoadTheme(dir.Path(), "missing.bt2", theme), EInOutError);
  EXPECT_EQ(FieldText(theme.Title), "Before");
  EXPECT_TRUE(LoadTheme(dir.Path(), "good.bt2", theme));
  EXPECT_EQ(FieldText(theme.Title), "Good");
}

TEST(LoadTheme, ReadsTheArchiveInMemoryAndWritesNothing) {
  TTempDir dir;
  WriteTheme(dir, "good.bt2", ThemeToBytes(MakeTheme("MGS4", 121, "Good")));
  // A game directory where no scratch file can be made (a read-only one, or
  // another copy of the game holding the name) still loads its themes.
  std::filesystem::create_directories(dir.Path() + "stage/tempstg.tmp/held");
  // Taken after the blocking directory is made, so that the directory belongs to both listings.
  const auto before = Listing(dir.Path());
  TTheme theme;
  EXPECT_TRUE(LoadTheme(dir.Path(), "good.bt2", theme));
  EXPECT_EQ(FieldText(theme.Title), "Good");
  EXPECT_EQ(Listing(dir.Path()), before);
}

}  // namespace
}  // namespace tabi
