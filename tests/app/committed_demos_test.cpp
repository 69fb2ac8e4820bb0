// The committed demos of tests/data/demos replay to the state recorded with
// them: any change to the rules that changes a game shows here. After a change
// that is meant to, `sh scripts/demos.sh update` writes the dumps again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/command_line.h"
#include "app/run.h"
#include "bundled_themes.h"
#include "platform/null/null_platform.h"
#include "text_file.h"

namespace tabi {
namespace {

namespace fs = std::filesystem;

const fs::path DemoDir = fs::path(TABI_SOURCE_DIR) / "tests" / "data" / "demos";

using test::Slurp;

std::vector<std::string> DemoNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(DemoDir, ec))
    if (entry.path().extension() == ".demo") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A game directory of its own: the data and the bundled themes, nothing else.
fs::path FreshGameDirectory(const std::string& name) {
  const fs::path dir = fs::path(TABI_BINARY_DIR) / "test-runs" / ("demo-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir / "stage");
  fs::copy(fs::path(TABI_GAME_DIR) / "data", dir / "data", fs::copy_options::recursive);
  for (const std::string& theme : test::BundledThemes()) {
    for (const char* ext : {".bt2", ".exp"}) {
      const fs::path from = fs::path(TABI_GAME_DIR) / "stage" / (theme + ext);
      if (fs::exists(from)) fs::copy_file(from, dir / "stage" / from.filename());
    }
  }
  return dir;
}

// Every name below dir with its size and time of change (dir's own time too:
// a file made and removed again changes it).
std::vector<std::string> Tree(const fs::path& dir) {
  std::vector<std::string> entries{". " + std::to_string(fs::last_write_time(dir).time_since_epoch().count())};
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    std::error_code ec;
    const auto size = e.is_regular_file() ? static_cast<long long>(e.file_size()) : -1;
    const auto time = fs::last_write_time(e.path(), ec).time_since_epoch().count();
    entries.push_back(fs::relative(e.path(), dir).string() + " " + std::to_string(size) + " " + std::to_string(time));
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

class CommittedDemo : public ::testing::TestWithParam<std::string> {};

// Watching writes nothing at all: not a file, not a directory, not a time.
TEST_P(CommittedDemo, WatchingLeavesTheDirectoryTreeAsItWas) {
  const std::string name = GetParam();
  const fs::path dir = FreshGameDirectory(name + "-tree");
  const std::vector<std::string> before = Tree(dir);
  for (const bool timedemo : {false, true}) {
    TOptions o;
    o.Headless = true;
    (timedemo ? o.TimedemoFile : o.PlayFile) = (DemoDir / (name + ".demo")).string();
    platform::TNullPlatform platform;
    ASSERT_EQ(RunGame(platform, o, PortableGameDirs(dir.string() + "/")), 0);
    EXPECT_EQ(Tree(dir), before) << (timedemo ? "--timedemo" : "--play");
  }
  fs::remove_all(dir);
}

TEST_P(CommittedDemo, ReplaysToItsRecordedState) {
  const std::string name = GetParam();
  const fs::path dir = FreshGameDirectory(name);
  TOptions o;
  o.Headless = true;
  o.PlayFile = (DemoDir / (name + ".demo")).string();
  o.DumpStateFile = (dir / "dump.json").string();
  platform::TNullPlatform platform;
  ASSERT_EQ(RunGame(platform, o, PortableGameDirs(dir.string() + "/")), 0);
  EXPECT_EQ(Slurp(dir / "dump.json"), Slurp(DemoDir / (name + ".dump.json")))
      << "the demo " << name << " no longer ends where it did; if the change was meant, run "
      << "sh scripts/demos.sh update";
  // Watching writes nothing into the game directory but the dump asked for.
  for (const char* written : {"record", "block.ini"}) EXPECT_FALSE(fs::exists(dir / written)) << written;
  fs::remove_all(dir);
}

// A dump without its count of frames, and that count.
std::string WithoutFrames(std::string dump) {
  const std::size_t at = dump.find("  \"Frames\": ");
  if (at != std::string::npos) dump.erase(at, dump.find('\n', at) + 1 - at);
  return dump;
}
std::int64_t FramesOf(const std::string& dump) {
  const std::size_t at = dump.find("\"Frames\": ");
  return at == std::string::npos ? -1 : std::stoll(dump.substr(at + 10));
}

// The frames the visit to the help page below adds.
constexpr std::int64_t HelpVisitFrames = 36;

// The demo's text with the help page opened (and clicked through) half way.
std::string WithHelpHalfWay(const std::string& demo) {
  std::istringstream in(demo);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::size_t at = lines.size() / 2;
  while (at < lines.size() && lines[at].rfind("frame", 0) != 0 && lines[at].rfind("wait", 0) != 0) ++at;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(std::min(at + 1, lines.size())),
               {"press F1", "wait 30", "click", "wait 3", "click right", "wait 3", "press Escape"});
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// Neither the language of the game's texts nor a visit to the help page
// changes what a demo plays.
TEST_P(CommittedDemo, NeitherTheLanguageNorTheHelpPageChangesIt) {
  const std::string name = GetParam();
  for (const char* language : {"ja", "en"}) {
    SCOPED_TRACE(language);
    // A directory of its own: ctest runs the other tests of the demo beside it.
    const fs::path dir = FreshGameDirectory(name + "-help-" + language);
    const std::string ini = std::string("[Other]\r\nLanguage=") + language + "\r\n";
    std::ofstream(dir / "block.ini", std::ios::binary) << ini;
    std::ofstream(dir / "helped.demo", std::ios::binary) << WithHelpHalfWay(Slurp(DemoDir / (name + ".demo")));
    TOptions o;
    o.Headless = true;
    o.PlayFile = (dir / "helped.demo").string();
    o.DumpStateFile = (dir / "dump.json").string();
    platform::TNullPlatform platform;
    ASSERT_EQ(RunGame(platform, o, PortableGameDirs(dir.string() + "/")), 0);
    // The same game; the frame loop ran the help's frames besides.
    const std::string played = Slurp(dir / "dump.json"), recorded = Slurp(DemoDir / (name + ".dump.json"));
    EXPECT_EQ(WithoutFrames(played), WithoutFrames(recorded));
    EXPECT_EQ(FramesOf(played), FramesOf(recorded) + HelpVisitFrames);
    EXPECT_EQ(Slurp(dir / "block.ini"), ini);
    fs::remove_all(dir);
  }
}

INSTANTIATE_TEST_SUITE_P(Demos, CommittedDemo, ::testing::ValuesIn(DemoNames()),
                         [](const ::testing::TestParamInfo<std::string>& demo) {
                           std::string id = demo.param;
                           std::replace_if(
                               id.begin(), id.end(),
                               [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                           return id;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CommittedDemo);

}  // namespace
}  // namespace tabi
