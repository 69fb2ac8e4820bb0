// tabiwaru-tool replay: a record's replay played again headless, what its
// game achieved beside what the replay claims.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>

#include "app/replay_check.h"
#include "core/file_path.h"
#include "platform/null/null_platform.h"
#include "platform/process.h"
#include "tool.h"

namespace tabi::tool {
namespace {

namespace fs = std::filesystem;

struct TReplayArgs {
  std::string File;
  std::string StageDir;  // the archives to play it on, instead of the game's own
  std::string GameDir;   // the game whose data/ plays it
};

TReplayArgs ParseReplayArgs(const char* command, const TArgs& args) {
  TReplayArgs r;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if ((args[i] == "--stage" || args[i] == "--game") && i + 1 < args.size()) {
      std::string& value = args[i] == "--stage" ? r.StageDir : r.GameDir;
      value = args[++i];
    } else if (r.File.empty() && !args[i].starts_with("--")) {
      r.File = args[i];
    } else {
      throw TUsageError{std::string(command) + " takes one FILE, and --stage DIR or --game DIR"};
    }
  }
  if (r.File.empty()) throw TUsageError{std::string(command) + " needs the FILE of a replay"};
  if (r.GameDir.empty()) r.GameDir = ToolGameDir();
  if (r.GameDir.back() != '/') r.GameDir += '/';
  return r;
}

// A game directory of its own for the archives of stageDir: the game's
// data/, and as its stage/ the game's archives with stageDir's over them
// (the theme list a replay steers through stays the game's). Removed with it.
class TStagedGame {
 public:
  TStagedGame(const std::string& gameDir, const std::string& stageDir) {
    std::mt19937_64 random(std::random_device{}());
    dir_ = fs::temp_directory_path() / ("tabiwaru-replay-" + std::to_string(random()));
    fs::create_directories(dir_ / "stage");
    fs::copy(FilePath(gameDir + "data"), dir_ / "data", fs::copy_options::recursive);
    for (const std::string& from : {gameDir + "stage", stageDir}) {
      std::error_code ec;
      for (const auto& entry : fs::directory_iterator(FilePath(from), ec)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".bt2" || ext == ".exp"))
          fs::copy_file(entry.path(), dir_ / "stage" / entry.path().filename(), fs::copy_options::overwrite_existing);
      }
    }
  }
  ~TStagedGame() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Dir() const { return PathString(dir_) + "/"; }

 private:
  fs::path dir_;
};

int RunReplayCheck(const char* command, const TArgs& args, bool verdictDecides) {
  const TReplayArgs r = ParseReplayArgs(command, args);
  std::error_code ec;
  if (!fs::is_directory(FilePath(r.GameDir + "data"), ec)) {
    std::cerr << "tabiwaru-tool: " << r.GameDir << " holds no game (no data/); name one with --game DIR\n";
    return 2;
  }
  if (!r.StageDir.empty() && !fs::is_directory(FilePath(r.StageDir), ec)) {
    std::cerr << "tabiwaru-tool: --stage " << r.StageDir << ": not a directory\n";
    return 2;
  }
  std::optional<TStagedGame> staged;
  if (!r.StageDir.empty()) staged.emplace(r.GameDir, r.StageDir);
  // Without --stage, the game's archives and the player's own, as the game finds them.
  const TGameDirs dirs = staged ? PortableGameDirs(staged->Dir()) : FindGameDirs(r.GameDir);
  platform::TNullPlatform platform;
  const TReplayCheck check = CheckReplay(platform, dirs, r.File);
  std::cout << r.File << ":\n" << ReplayCheckText(check);
  if (!check.Played && !check.Claimed) return 2;
  return verdictDecides && !check.Agrees() ? 1 : 0;
}

int ReplayVerify(const TArgs& args) { return RunReplayCheck("replay verify", args, true); }
int ReplayShow(const TArgs& args) { return RunReplayCheck("replay show", args, false); }

}  // namespace

int ReplayCommand(const TArgs& args) {
  return RunSubcommand("replay", {{"verify", ReplayVerify}, {"show", ReplayShow}}, args);
}

}  // namespace tabi::tool
