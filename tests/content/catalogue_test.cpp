// The theme catalogue (scan, sort, limit) and the stage comments.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "content/catalogue.h"
#include "content/qdarc_writer.h"
#include "core/failure.h"
#include "fixtures.h"

namespace tabi {
namespace {

using testing::MakeTheme;
using testing::TTempDir;

// Fills scratch game directories with small hand-made archives and checks which of them ScanThemes
// takes in, how the catalogue is sorted, and what the comment parser draws from given text.
// ScanThemes has two results that the tests rely on, the sorted catalogue and the theme it loaded
// last. The archives written here carry a LastStage of 7 instead of the fixture's 15, so a test
// can tell that the value came from the file.
void WriteTheme(const TTempDir& dir, const std::string& name, const std::string& title) {
  TTheme t = MakeTheme("MGS4STG", 122, title);
  t.LastStage = 7;
  testing::WriteFile(dir.Path() + "stage/" + name, QDABuildArchive({{"blockstg.bss", ThemeToBytes(t)}}, false));
}

std::vector<std::string> Titles(const TThemeCatalogue& c) {
  std::vector<std::string> titles;
  for (const TThemeInfo& e : c.Entries) titles.push_back(e.Title);
  return titles;
}

TEST(Catalogue, TitlesSortFoldingAsciiWithPrefixesFirstAndStably) {
  TThemeCatalogue c;
  // Pairs that differ only in case show stability: "ALPHA" stays before "alpha" and "beta" before
  // "Beta", as pushed. The two titles with signs show that letters fold to capitals: 'B' (0x42)
  // sorts before '[' (0x5B), whereas 'b' (0x62) would sort after it.
  for (const char* t : {"beta", "Alpha2", "ALPHA", "alpha", "[x]", "Beta", "_under", "Alp"})
    c.Entries.push_back(TThemeInfo{std::string(t) + ".bt2", "", t, 0});
  SortCatalogue(c);
  // '[' and '_' lie between the capitals and the small letters, which fold.
  EXPECT_EQ(Titles(c), (std::vector<std::string>{"Alp", "ALPHA", "alpha", "Alpha2", "beta", "Beta", "[x]", "_under"}));
  EXPECT_LT(CompareTitles("abc", "ABCD"), 0);
  EXPECT_EQ(CompareTitles("abc", "ABC"), 0);
  EXPECT_GT(CompareTitles("\x82\xa0", "z"), 0);  // bytes above 127 compare by value
}

TEST(Catalogue, ScanLeavesOutWhatDoesNotLoadAndMakesTheDirectories) {
  TTempDir dir;
  WriteTheme(dir, "zeta.bt2", "Zeta");
  WriteTheme(dir, "upper.BT2", "Upper");
  WriteTheme(dir, "notes.txt", "Not an archive name");
  testing::WriteFile(dir.Path() + "stage/damaged.bt2", TBytes(600, 0x51));
  const TBytes set = ThemeToBytes(MakeTheme("MGS4", 122, "Truncated"));
  testing::WriteFile(dir.Path() + "stage/truncated.bt2",
                     QDABuildArchive({{"blockstg.bss", TBytes(set.begin(), set.begin() + 70)}}, true));
  std::filesystem::create_directories(dir.Path() + "stage/folder.bt2");
  TThemeCatalogue catalogue;
  TTheme theme;
  TakeFailures();
  ::testing::internal::CaptureStderr();
  ScanThemes(PortableGameDirs(dir.Path()), catalogue, theme);
  ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(catalogue.LastIndex(), 1);
  // Each archive left out is kept with its reason, and the player is told.
  std::vector<std::string> leftOut, reported;
  for (const TLeftOutTheme& l : catalogue.LeftOut) leftOut.push_back(l.FileName + ": " + l.Why);
  for (const TFailureReport& r : TakeFailures())
    if (r.Kind == TFailure::ThemeLeftOut) reported.push_back(r.Detail);
  std::sort(leftOut.begin(), leftOut.end());
  ASSERT_EQ(leftOut.size(), 2u);  // a folder is no archive: not even listed
  EXPECT_GT(leftOut[0].size(), std::string("damaged.bt2: ").size()) << leftOut[0];  // the archive's own words
  EXPECT_EQ(leftOut[1], "truncated.bt2: stage set is shorter than 27708 bytes");
  EXPECT_EQ(reported.size(), 2u);
  for (const std::string& r : reported) EXPECT_EQ(r.rfind(dir.Path() + "stage/", 0), 0u) << r;
  EXPECT_EQ(catalogue.Entries[0].FileName, "upper.BT2");
  EXPECT_EQ(catalogue.Entries[1].Title, "Zeta");
  EXPECT_EQ(catalogue.Entries[1].Author, "Tester");
  EXPECT_EQ(catalogue.Entries[1].LastStage, 7);
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() + "midi/zeta"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() + "wall/upper"));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "midi/damaged"));
}

TEST(Catalogue, ScanStopsAt256Themes) {
  TTempDir dir;
  for (int i = 0; i < 260; ++i) WriteTheme(dir, "t" + std::to_string(i) + ".bt2", "T" + std::to_string(i));
  // The first 256 in the directory's own listing order enter, whatever their titles.
  std::vector<std::string> listed;
  // The order of a directory listing is unspecified, so it is read here from the unchanged
  // directory instead of being assumed.
  for (const auto& e : std::filesystem::directory_iterator(dir.Path() + "stage"))
    listed.push_back(e.path().filename().string());
  TThemeCatalogue catalogue;
  TTheme theme;
  ScanThemes(PortableGameDirs(dir.Path()), catalogue, theme);
  ASSERT_EQ(catalogue.Entries.size(), 256u);
  std::vector<std::string> entered;
  for (const TThemeInfo& e : catalogue.Entries) entered.push_back(e.FileName);
  std::sort(entered.begin(), entered.end());
  // Drops the four names past the limit, which leaves the last archive loaded at the back. Its
  // name must be taken before the list is sorted.
  listed.resize(256);
  // Theme holds the last archive loaded, not the first of the sorted catalogue.
  const std::string last = listed.back();
  // Cuts the leading "t" and the four characters of ".bt2": "t137.bt2" has 8 characters, so
  // substr(1, 3) gives "137" and the title is "T137".
  EXPECT_EQ(FieldText(theme.Title), "T" + last.substr(1, last.size() - 5));
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(entered, listed);
}

TEST(Catalogue, EmptyOrMissingStageDirectoryGivesNoThemes) {
  TThemeCatalogue catalogue;
  TTheme theme;
  ScanThemes(PortableGameDirs("/nonexistent-tabi-dir/"), catalogue, theme);
  EXPECT_EQ(catalogue.LastIndex(), -1);
}

// The stage counts from 0 but the headers from 1: stage 0 reads [Comment1].
TStageComments Comments(const std::string& text, std::int32_t stage) {
  return ParseStageComments(TBytes(text.begin(), text.end()), stage);
}

TEST(StageComments, LinesBetweenTheHeaders) {
  using L = std::vector<std::string>;
  const std::string file =
      "# a remark\r\n[Comment1] first stage\r\nline one\r\n#hidden\r\n[Comment3]\r\nline three\r\n[Comment2]\r\n"
      "second\n[Comment10]\nten\n";
  // Reading runs from the stage's own header to that of the next stage. [Comment3] is not the next
  // one for stage 0, so it stays as plain text, while "#hidden" and the words behind the header
  // are dropped.
  EXPECT_EQ(Comments(file, 0), (L{" ", "line one", "[Comment3]", "line three"}));
  // Stage 2's reading ends at once: the header of stage 3 comes first.
  EXPECT_EQ(Comments(file, 1), (L{" "}));
  EXPECT_EQ(Comments("[Comment2]\nsecond\n[Comment10]\n[Comment3]\n", 1), (L{" ", "second", "[Comment10]"}));
  // No [Comment11] follows, so the end of the file closes the reading.
  EXPECT_EQ(Comments(file, 9), (L{" ", "ten"}));
  EXPECT_EQ(Comments(file, 4), (L{" "}));
  // The next stage's header before this one's ends the reading.
  EXPECT_EQ(Comments("[Comment2]\n[Comment1]\ntext\n", 0), (L{" "}));
  // At most five lines; Shift_JIS bytes are kept as they are.
  EXPECT_EQ(Comments("[Comment1]\n1\n2\n3\n4\n\x83\x41\n6\n", 0), (L{" ", "1", "2", "3", "4", "\x83\x41"}));
}

TEST(StageComments, MissingFileGivesOneBlankLine) {
  TTempDir dir;
  EXPECT_EQ(LoadStageComments(dir.Path(), "none.bt2", 0), TStageComments{" "});
  // The comments of some.bt2 lie beside it in some.exp. The last line counts even without a line
  // break.
  testing::WriteFile(dir.Path() + "stage/some.exp", {'[', 'C', 'o', 'm', 'm', 'e', 'n', 't', '1', ']', '\n', 'h', 'i'});
  EXPECT_EQ(LoadStageComments(dir.Path(), "some.bt2", 0), (TStageComments{" ", "hi"}));
}

}  // namespace
}  // namespace tabi
