// The frame loop while the game tells desktop mascots about its events: the
// longest of 600 headless play frames with an event every 5 frames, with no
// mascot, one that answers, one that never answers, and a port nobody
// listens on. A mascot must not make any frame longer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "app/autoplay_driver.h"
#include "app/form.h"
#include "app/main_loop.h"
#include "app/scenes.h"
#include "app/startup.h"
#include "app/warp.h"
#include "mascot/loopback_listener.h"
#include "platform/null/null_platform.h"
#include "platform/posix/tcp_mascot_link.h"

namespace tabi {
namespace {

namespace fs = std::filesystem;
using testing::TLoopbackListener;
using TClock = std::chrono::steady_clock;

constexpr int Frames = 600;
constexpr int EventEvery = 5;

// None: the option off. NullLink: on, as headless runs have it (the script is
// made and queued, and goes nowhere). The rest over TCP on 127.0.0.1.
enum class TMascot { None, NullLink, Answering, Silent, NoListener };

// A copy of the game directory with a "sakura.ini" that uses every placeholder.
std::string MakeGameDir() {
  const fs::path game = TABI_GAME_DIR;
  const fs::path dir = fs::temp_directory_path() / "tabi-bench-mascot";
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(game / "data", dir / "data", fs::copy_options::recursive);
  fs::copy(game / "stage", dir / "stage", fs::copy_options::recursive);
  std::ofstream(dir / "sakura.ini", std::ios::binary)
      << "[Script]\r\nExplain=\\0$theme $stage\\n$explain\\e\r\nNoExplain=\\0$theme $stage\\e\r\n"
         "Miss=\\0miss $stage\\e\r\nClear=\\0clear\\e\r\n";
  return dir.string() + "/";
}

void BM_FramesWithMascot(benchmark::State& state) {
  const auto mascot = static_cast<TMascot>(state.range(0));
  if (!fs::exists(fs::path(TABI_GAME_DIR) / "stage" / "2424v03.bt2")) {
    state.SkipWithError("the game directory is not built");
    return;
  }
  const std::string appDir = MakeGameDir();
  std::unique_ptr<TLoopbackListener> listener;
  std::int32_t port = TLoopbackListener::UnusedPort();
  if (mascot == TMascot::Answering || mascot == TMascot::Silent) {
    listener = std::make_unique<TLoopbackListener>(mascot == TMascot::Answering ? TLoopbackListener::TMode::Answer
                                                                                : TLoopbackListener::TMode::Silent);
    port = listener->Port();
  }
  const auto link = platform::MakeTcpMascotLink();
  std::vector<double> runLongests;
  double longestEvent = 0, total = 0;
  for (auto _ : state) {
    platform::TNullPlatform platform;
    if (mascot != TMascot::NullLink) platform.UseMascotLink(*link);
    TGame game(platform);
    game.Dirs = PortableGameDirs(appDir);
    TForm form(game);
    FormCreate(game);
    if (!DDDD1Init(game, form)) {
      state.SkipWithError("start-up failed");
      return;
    }
    game.Settings.WindowMode = true;
    game.Settings.DirectSSTP = mascot != TMascot::None;
    game.Settings.Port = port;
    game.Random.Seed(7);
    form.FormActivate();
    std::string error;
    if (!WarpTo(game, "2424v03", 1, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    TAutoplayDriver autoplay(game, 7);
    game.InputDevice = &autoplay;
    TFrameHooks hooks;
    hooks.RunScene = RunScene;
    double runLongest = 0;
    const auto runStart = TClock::now();
    for (int f = 0; f < Frames; ++f) {
      const auto start = TClock::now();
      autoplay.BeforeFrame(form);
      RunFrame(game, form, hooks);
      autoplay.AfterFrame(form);
      if (f % EventEvery == 0) {
        const auto sent = TClock::now();
        game.EventSink->SendEventScript((f / EventEvery) % 7);
        longestEvent = std::max(longestEvent, std::chrono::duration<double, std::milli>(TClock::now() - sent).count());
      }
      runLongest = std::max(runLongest, std::chrono::duration<double, std::milli>(TClock::now() - start).count());
    }
    const double runMs = std::chrono::duration<double, std::milli>(TClock::now() - runStart).count();
    state.SetIterationTime(runMs / 1000.0);
    runLongests.push_back(runLongest);
    total += runMs;
  }
  // The longest frame of all runs, and of a typical run (the median run),
  // which the scheduler of a busy machine disturbs less.
  std::sort(runLongests.begin(), runLongests.end());
  state.counters["longest_frame_ms"] = runLongests.back();
  state.counters["median_run_longest_ms"] = runLongests[runLongests.size() / 2];
  state.counters["longest_event_ms"] = longestEvent;
  state.counters["mean_frame_ms"] = total / (static_cast<double>(runLongests.size()) * Frames);
  fs::remove_all(appDir);
}
BENCHMARK(BM_FramesWithMascot)
    ->ArgName("mascot")
    ->Arg(static_cast<int>(TMascot::None))
    ->Arg(static_cast<int>(TMascot::NullLink))
    ->Arg(static_cast<int>(TMascot::Answering))
    ->Arg(static_cast<int>(TMascot::Silent))
    ->Arg(static_cast<int>(TMascot::NoListener))
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tabi
