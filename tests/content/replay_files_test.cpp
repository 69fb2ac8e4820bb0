// The replays kept beside a record file: each with its row, moved when the
// row moves, gone when it falls off, kept aside with a damaged file.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/record_files.h"
#include "content/replay_files.h"
#include "fixtures.h"
#include "platform/directory.h"

namespace tabi {
namespace {

namespace fs = std::filesystem;
using testing::TTempDir;

class ReplayFilesTest : public ::testing::Test {
 protected:
  // A game of that score placed in the score table, with its replay when given.
  void Place(std::int32_t score, const std::string& replay) {
    TNormalRecord row = book_.NormalScore[RecordRows - 1];
    row.Score = score;
    const std::int32_t rank = NormalRank(book_, TNormalTableKind::NormalScore, row);
    ASSERT_NE(rank, RecordNotPlaced) << score;
    PlaceNormalRecord(book_, TNormalTableKind::NormalScore, rank, row);
    std::vector<TReplayRow> placed;
    if (!replay.empty()) placed.push_back({"score", rank});
    ASSERT_TRUE(files_.Save(dir_.Path(), Theme, false, book_, placed, replay));
  }
  // The replay of each rank of the score table ("" for none), as the disk holds them.
  std::vector<std::string> Replays() const {
    std::vector<std::string> texts;
    for (std::int32_t rank = 0; rank < RecordRows; ++rank) {
      const std::string path = ReplayOfRow(dir_.Path(), Theme, false, book_, {"score", rank});
      const TBytes bytes = path.empty() ? TBytes{} : ReadWholeFile(path, MaxDemoFileSize);
      texts.emplace_back(bytes.begin(), bytes.end());
    }
    return texts;
  }
  std::size_t FilesThere() const { return platform::ListFiles(ReplayDirectory(dir_.Path(), Theme, false)).size(); }

  static constexpr const char* Theme = "theme.bt2";
  TTempDir dir_;
  TRecordFiles files_;
  TRecordBook book_ = DefaultRecordBook();
};

TEST_F(ReplayFilesTest, EachRowKeepsItsReplayAsRowsMoveAndFallOff) {
  Place(500, "A");
  Place(700, "B");  // above A: A's replay moves to rank 2
  Place(600, "C");  // between them: A's to rank 3
  Place(650, "");   // a row set without a replay: between B and C, A and C move down
  const std::vector<std::string> expected = {"B", "", "C", "A", "", "", "", "", "", ""};
  EXPECT_EQ(Replays(), expected);
  EXPECT_EQ(FilesThere(), 3u);
  EXPECT_EQ(fs::path(ReplayOfRow(dir_.Path(), Theme, false, book_, {"score", 0})).filename().string().substr(0, 9),
            "score-01-")
      << "the file names its row";
  // Ten better games push every row with a replay off the table: their files go.
  for (std::int32_t i = 0; i < RecordRows; ++i) Place(1000 + i, "");
  EXPECT_EQ(FilesThere(), 0u);
}

TEST_F(ReplayFilesTest, ReplaysOfNoRowGoWhenTheFileIsLoadedAndADamagedFilesGoAside) {
  Place(500, "A");
  // What a save killed before the record file was written leaves: a replay of no row.
  testing::WriteFile(ReplayDirectory(dir_.Path(), Theme, false) + "score-01-00000000.demo", {'X'});
  TRecordBook loaded;
  ASSERT_EQ(files_.Load(dir_.Path(), Theme, false, loaded), TRecordLoad::Loaded);
  EXPECT_EQ(FilesThere(), 1u);
  // A watched demo's load removes nothing.
  testing::WriteFile(ReplayDirectory(dir_.Path(), Theme, false) + "score-01-00000000.demo", {'X'});
  ASSERT_EQ(TRecordFiles().Load(dir_.Path(), Theme, false, loaded, false), TRecordLoad::Loaded);
  EXPECT_EQ(FilesThere(), 2u);
  // A damaged record file goes aside, and its replays with it.
  testing::WriteFile(RecordFilePath(dir_.Path(), Theme, false), {1, 2, 3});
  ASSERT_EQ(TRecordFiles().Load(dir_.Path(), Theme, false, loaded), TRecordLoad::Repaired);
  EXPECT_EQ(FilesThere(), 0u);
  EXPECT_EQ(platform::ListFiles(dir_.Path() + "record/theme.damaged/").size(), 2u);
}

}  // namespace
}  // namespace tabi
