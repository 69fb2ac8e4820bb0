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

class CommittedDemo : public ::testing::TestWithParam<std::string> {};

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
