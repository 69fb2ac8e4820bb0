// RunGame: the application's message loop around the frame function.
#include "app/run.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/autoplay_driver.h"
#include "app/demo.h"
#include "app/dump_state.h"
#include "app/form.h"
#include "app/main_loop.h"
#include "app/scenes.h"
#include "app/startup.h"
#include "app/warp.h"
#include "core/file_io.h"
#include "render/primitives.h"

namespace tabi {

namespace {

bool ReadFile(const std::string& path, std::string& text) {
  try {
    const TBytes bytes = ReadWholeFile(path);
    text.assign(bytes.begin(), bytes.end());
    return true;
  } catch (const EInOutError&) {
    return false;
  }
}

bool WriteFileAtomically(const std::string& path, const std::string& text) {
  try {
    WriteFileAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    return true;
  } catch (const EInOutError&) {
    return false;
  }
}

// Window messages that a demo's playback still lets through: only closing.
class TCloseOnly final : public platform::TFormEvents {
 public:
  explicit TCloseOnly(platform::TFormEvents& form) : form_(form) {}
  void FormKeyDown(std::int32_t) override {}
  void FormKeyUp(std::int32_t) override {}
  void FormMouseDown(platform::TMouseButton) override {}
  void FormMouseUp(platform::TMouseButton) override {}
  void AppDeactivate() override {}
  void FormActivate() override {}
  void FormClose() override { form_.FormClose(); }

 private:
  platform::TFormEvents& form_;
};

}  // namespace

int RunGame(platform::TPlatform& platform, const TOptions& options, const std::string& appDir) {
  TGame game(platform);
  game.AppDir = appDir;
  TForm form(game);
  auto& system = platform.System();

  // Demos: a recording wraps the input device and the form; playback stands
  // in for both.
  TDemo demo;
  const std::string& playFile = !options.PlayFile.empty() ? options.PlayFile : options.TimedemoFile;
  const bool playing = !playFile.empty();
  std::unique_ptr<TDemoPlayer> player;
  std::unique_ptr<TDemoRecorder> recorder;
  if (playing) {
    std::string text, error;
    if (!ReadFile(playFile, text)) {
      std::fprintf(stderr, "tabiwaru: cannot read the demo %s\n", playFile.c_str());
      return 2;
    }
    if (!ParseDemo(text, demo, error)) {
      std::fprintf(stderr, "tabiwaru: %s: %s\n", playFile.c_str(), error.c_str());
      return 2;
    }
    player = std::make_unique<TDemoPlayer>(demo);
    game.InputDevice = player.get();
  }
  TCloseOnly closeOnly(form);
  platform::TFormEvents* events = &form;
  if (playing) events = &closeOnly;

  FormCreate(game);
  if (!DDDD1Init(game, *events)) {
    FormDestroy(game, *events);
    return 1;
  }

  std::uint64_t seed = options.Seed ? *options.Seed : system.Millis() ^ static_cast<std::uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  if (playing) {
    seed = demo.Seed;
    game.SaveSettingsOnExit = false;  // the demo's settings are not the player's
    for (const auto& [key, value] : demo.Settings) {
      std::string error;
      ApplyDemoSetting(game.Settings, key, value, error);
    }
  }
  SeedGenerators(game, seed);
  // The autoplay plays through the input device and the form, like a player.
  std::unique_ptr<TAutoplayDriver> autoplay;
  if (options.Autoplay && !playing) {
    autoplay = std::make_unique<TAutoplayDriver>(game, seed);
    game.InputDevice = autoplay.get();
  }
  if (!options.RecordFile.empty()) {
    demo.Seed = seed;
    demo.Settings = DemoSettings(game.Settings);
    recorder = std::make_unique<TDemoRecorder>(demo, game.Device(), form);
    game.InputDevice = recorder.get();
    events = recorder.get();
  }
  std::string warpTheme = options.WarpTheme;
  std::int32_t warpStage = options.WarpStage;
  if (playing && !demo.WarpTheme.empty()) {
    warpTheme = demo.WarpTheme;
    warpStage = demo.WarpStage;
  }
  if (recorder) {
    demo.WarpTheme = warpTheme;
    demo.WarpStage = warpStage;
  }
  if (!warpTheme.empty()) {
    std::string error;
    if (!WarpTo(game, warpTheme, warpStage, error)) {
      std::fprintf(stderr, "tabiwaru: --warp: %s\n", error.c_str());
      FormDestroy(game, *events);
      return 2;
    }
  }
  const bool timedemo = !options.TimedemoFile.empty();
  if (timedemo) game.Settings.FrameRoop = -1;

  TFrameHooks hooks;
  hooks.RunScene = RunScene;
  hooks.DrawIndicators = [](TGame& g) {
    DrawIndicators(g.Graphics, g.Settings, g.SceneState.Fps,
                   g.Settings.ShowTime ? g.Platform.System().TimeOfDay() : std::string());
  };
  if (player) hooks.AfterFps = [&](TSceneState& scene) { scene.Fps = player->Fps(); };
  if (recorder) hooks.AfterFps = [&](TSceneState& scene) { recorder->NoteFps(scene.Fps); };

  // Showing the window activates the form (a headless run does it the same
  // way); later focus changes come as messages.
  if (!playing) events->FormActivate();
  if (player) player->DeliverBefore(form);

  const auto started = std::chrono::steady_clock::now();
  std::int64_t frames = 0;
  while (!system.Terminated()) {
    if (options.Frames && frames >= *options.Frames) break;
    if (player && !player->BeginFrame(static_cast<std::size_t>(frames))) break;
    if (autoplay) autoplay->BeforeFrame(*events);
    RunFrame(game, *events, hooks);
    ++frames;
    if (autoplay) autoplay->AfterFrame(*events);
    if (player) player->DeliverAfter(form);
    system.ProcessMessages(*events);
    MusicFrame(game.Music, platform.Music());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  if (timedemo) {
    std::printf("%lld frames in %.3f s: %.1f frames per second\n", static_cast<long long>(frames), seconds,
                seconds > 0 ? static_cast<double>(frames) / seconds : 0.0);
  }
  int code = 0;
  if (!options.DumpStateFile.empty() && !WriteFileAtomically(options.DumpStateFile, DumpState(game))) {
    std::fprintf(stderr, "tabiwaru: cannot write %s\n", options.DumpStateFile.c_str());
    code = 1;
  }
  if (recorder && !WriteFileAtomically(options.RecordFile, FormatDemo(demo))) {
    std::fprintf(stderr, "tabiwaru: cannot write %s\n", options.RecordFile.c_str());
    code = 1;
  }
  FormDestroy(game, *events);
  return code;
}

}  // namespace tabi
