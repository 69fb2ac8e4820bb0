// RunGame: start-up, the demos and the autoplay around the ticks, and shut-down.
#include "app/run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>

#include "app/autoplay_driver.h"
#include "app/demo.h"
#include "app/dump_state.h"
#include "app/form.h"
#include "app/main_loop.h"
#include "app/scene_trace.h"
#include "app/startup.h"
#include "app/warp.h"
#include "content/settings_schema.h"
#include "frontend/editor.h"
#include "platform/file_io.h"
#include "core/failure.h"
#include "platform/keys.h"

namespace tabi {

namespace {

bool WriteText(const std::string& path, const std::string& text) {
  std::string error;
  if (WriteFileAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error))
    return true;
  std::fprintf(stderr, "tabiwaru: %s\n", error.c_str());
  return false;
}

// The files the run writes at its end can be made: a wrong path is told
// before the first frame, not after the whole run.
bool OutputPathsUsable(const TOptions& options) {
  for (const auto& [option, path] :
       {std::pair{"--record", &options.RecordFile}, std::pair{"--dump-state", &options.DumpStateFile}}) {
    std::string error;
    if (!path->empty() && !CanCreateFileAt(*path, error)) {
      std::fprintf(stderr, "tabiwaru: %s %s: %s\n", option, path->c_str(), error.c_str());
      return false;
    }
  }
  return true;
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

// A demo to watch (--play or --timedemo), read from its file unless its
// text is given; false with a message.
bool LoadDemo(const std::string& file, const std::string* given, TDemo& demo, std::string& error) {
  std::string text;
  if (given) {
    text = *given;
  } else if (!ReadDemoFile(file, text, error)) {
    std::fprintf(stderr, "tabiwaru: cannot read the demo: %s\n", error.c_str());
    return false;
  }
  if (!ParseDemo(text, demo, error)) {
    std::fprintf(stderr, "tabiwaru: %s: %s\n", file.c_str(), error.c_str());
    return false;
  }
  return true;
}

// Who plays besides the player: a demo watched or recorded, the autoplay; and
// where the window's messages go meanwhile.
struct TDrivers {
  TDemo Demo;
  std::unique_ptr<TDemoPlayer> Player;
  std::unique_ptr<TDemoRecorder> Recorder;
  std::unique_ptr<TAutoplayDriver> Autoplay;
  std::unique_ptr<TCloseOnly> CloseOnly;
  platform::TFormEvents* Events = nullptr;
  bool Watching = false;                                           // a demo played for watching: nothing is written
  std::vector<std::pair<std::string, std::string>> StartSettings;  // the demo settings the run began with
};

// The replay of the run up to the frame running now, claiming what its game
// achieved: the recorded input, or the script's.
std::string ReplaySoFar(const TGame& game, const TDrivers& d, const TReplayClaim& claim) {
  TDemo replay = DemoPrefix(d.Demo, game.FramesRun + 1);
  replay.Version = DemoVersion;
  replay.Settings = d.StartSettings;
  replay.Books = game.RunInputs.FirstRead();
  replay.Archives = game.RunInputs.Archives();
  replay.Claim = claim;
  return FormatDemo(replay);
}

// Before start-up: a played demo stands in for the input device, and of the
// window's messages only closing gets through. A watched one (--play,
// --timedemo) writes no file of the player's; a script (--script) is
// the player's own input, saves included.
bool PrepareDemoToWatch(TGame& game, TForm& form, const TOptions& options, TDrivers& d,
                        const std::string* text = nullptr, TRunResult* result = nullptr) {
  const std::string& file = !options.PlayFile.empty()     ? options.PlayFile
                            : !options.ScriptFile.empty() ? options.ScriptFile
                                                          : options.TimedemoFile;
  d.Events = &form;
  if (file.empty()) return true;
  d.Watching = options.ScriptFile.empty();
  if (d.Watching) game.Dirs.WritesFiles = false;
  std::string error;
  if (!LoadDemo(file, text, d.Demo, error)) {
    if (result) result->Problem = error;
    return false;
  }
  d.Player = std::make_unique<TDemoPlayer>(d.Demo);
  game.InputDevice = d.Player.get();
  d.CloseOnly = std::make_unique<TCloseOnly>(form);
  d.Events = d.CloseOnly.get();
  return true;
}

// The rules' seed: a watched demo's, --seed, or the clock.
std::uint64_t ChooseSeed(const TOptions& options, const TDrivers& d, platform::TSystem& system) {
  if (d.Player) return d.Demo.Seed;
  if (options.Seed) return *options.Seed;
  return system.Millis() ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// After start-up: a played demo's settings replace the player's (saved only
// from a script), the generators are seeded, and the autoplay or a recorder wraps the
// input device and the form.
void StartDrivers(TGame& game, TForm& form, const TOptions& options, TDrivers& d) {
  const std::uint64_t seed = ChooseSeed(options, d, game.Platform.System());
  if (d.Player) {
    // Watched, a setting that shapes play and that the demo does not carry (one newer than
    // the demo) plays at its default, not at this player's value; a script plays on the
    // player's own settings.
    for (const TSettingKey& row : SettingsSchema) {
      if (!d.Watching || !row.Has(setting::Demo)) continue;
      const auto carried = std::find_if(d.Demo.Settings.begin(), d.Demo.Settings.end(),
                                        [&](const auto& kv) { return kv.first == row.Key; });
      if (carried == d.Demo.Settings.end()) SetDefault(game.Settings, row, game.Dirs.Game);
    }
    for (const auto& [key, value] : d.Demo.Settings) {
      std::string error;
      ApplyDemoSetting(game.Settings, key, value, error);
    }
  }
  // A watched replay's records are the ones it was recorded with, whatever the disk holds.
  if (d.Player && d.Watching && d.Demo.Version >= 2) game.RunInputs.UseBooks(d.Demo.Books);
  SeedGenerators(game, seed);
  if (options.Autoplay && !d.Player) {
    d.Autoplay = std::make_unique<TAutoplayDriver>(game, seed);
    game.InputDevice = d.Autoplay.get();
  }
  d.StartSettings = DemoSettings(game.Settings);
  // The player's input is always recorded: a game that sets a record keeps its replay.
  if (!d.Player) {
    d.Demo.Seed = seed;
    d.Demo.Settings = d.StartSettings;
    d.Recorder = std::make_unique<TDemoRecorder>(d.Demo, game.Device(), form);
    game.InputDevice = d.Recorder.get();
    d.Events = d.Recorder.get();
  }
  // A watched run keeps the replays of the rows it sets in memory, to be watched in turn.
  game.RunInputs.ReplayText = [&game, &d](const TReplayClaim& claim) { return ReplaySoFar(game, d, claim); };
}

// The archives a played demo was recorded with are the ones here; false with
// one line when one is missing or differs (the game would drift from the demo).
bool ArchivesMatch(const TGame& game, const std::string& file, const TDrivers& d, TRunResult* result = nullptr) {
  if (!d.Player) return true;
  for (const auto& [name, hash] : d.Demo.Archives) {
    std::string here;
    for (const TThemeInfo& entry : game.ThemeCatalogue.Entries)
      if (entry.FileName == name) here = ArchiveHash(entry.Dir + "stage/" + name);
    if (here == hash) continue;
    const std::string problem =
        "the theme archive " + name + " " +
        (here.empty() ? "it was recorded with is not here" : "differs from the one it was recorded with");
    std::fprintf(stderr, "tabiwaru: %s: %s\n", file.c_str(), problem.c_str());
    if (result) result->Problem = problem;
    return false;
  }
  return true;
}

// --warp, or the warp a watched demo was recorded with (a recording notes it);
// false with a message when the stage cannot be reached.
bool WarpIfAsked(TGame& game, const TOptions& options, TDrivers& d) {
  std::string theme = options.WarpTheme;
  std::int32_t stage = options.WarpStage;
  if (d.Player && !d.Demo.WarpTheme.empty()) {
    theme = d.Demo.WarpTheme;
    stage = d.Demo.WarpStage;
  }
  if (d.Recorder) {
    d.Demo.WarpTheme = theme;
    d.Demo.WarpStage = stage;
  }
  std::string error;
  if (theme.empty() || WarpTo(game, theme, stage, error)) return true;
  std::fprintf(stderr, "tabiwaru: --warp: %s\n", error.c_str());
  return false;
}

// The window's messages while a record's replay plays over the game:
// Escape ends it, closing the window ends it and the program.
class TWatchMessages final : public platform::TFormEvents {
 public:
  explicit TWatchMessages(platform::TFormEvents& outer) : outer_(outer) {}
  void FormKeyDown(std::int32_t key) override { Stop = Stop || key == vk::Escape; }
  void FormKeyUp(std::int32_t) override {}
  void FormMouseDown(platform::TMouseButton) override {}
  void FormMouseUp(platform::TMouseButton) override {}
  void AppDeactivate() override {}
  void FormActivate() override {}
  void FormClose() override {
    Stop = true;
    outer_.FormClose();
  }
  void FormResize(std::int32_t width, std::int32_t height) override { outer_.FormResize(width, height); }
  bool Stop = false;

 private:
  platform::TFormEvents& outer_;
};

// The replay's own messages reach its game's form; its closing ends only the replay.
class TReplayForm final : public platform::TFormEvents {
 public:
  TReplayForm(platform::TFormEvents& form, bool& stop) : form_(form), stop_(stop) {}
  void FormKeyDown(std::int32_t key) override { form_.FormKeyDown(key); }
  void FormKeyUp(std::int32_t key) override { form_.FormKeyUp(key); }
  void FormMouseDown(platform::TMouseButton b) override { form_.FormMouseDown(b); }
  void FormMouseUp(platform::TMouseButton b) override { form_.FormMouseUp(b); }
  void AppDeactivate() override { form_.AppDeactivate(); }
  void FormActivate() override { form_.FormActivate(); }
  void FormClose() override { stop_ = true; }
  void FormText(const std::string& text) override { form_.FormText(text); }

 private:
  platform::TFormEvents& form_;
  bool& stop_;
};

// The game goes on as it was: its display mode, cursor, sounds and music,
// and no button held from before. The buttons are let go through events, the
// window's way: a recording keeps them, so that its replay lets go at the
// same frame whether or not it finds the replay that was watched.
void ResumeAfterReplay(TGame& game, platform::TFormEvents& events) {
  SetDisplayMode(game);
  ConfineCursor(game);
  game.Platform.Mixer().SetSoundFormat(game.Settings.SEFormat);
  auto& player = game.Platform.Music();
  if (game.Music.MusicOn) {
    game.Music.MusicOn = player.Play(game.Music.FileName, true);
  } else {
    player.Stop();
  }
  game.Music.Volume = -1;  // given again at the next tick
  events.FormMouseUp(platform::TMouseButton::Left);
  events.FormMouseUp(platform::TMouseButton::Right);
  events.FormKeyUp(vk::Space);
  game.SceneState.LastFrameTime = game.Platform.System().Millis();
}

}  // namespace

bool WatchReplayOver(TGame& outer, platform::TFormEvents& outerForm, const std::string& text) {
  bool played = false;
  TRunResult result;
  {
    // A game of its own, started as --play starts one, on the same window.
    TGame game(outer.Platform);
    game.Dirs = outer.Dirs;
    TNoEvents quiet;  // the mascots hear nothing of it
    game.EventSink = &quiet;
    TForm form(game);
    TOptions options;
    options.PlayFile = "the record's replay";
    TDrivers d;
    if (PrepareDemoToWatch(game, form, options, d, &text, &result)) {
      FormCreate(game);
      if (DDDD1Init(game, *d.Events)) {
        StartDrivers(game, form, options, d);
        if (ArchivesMatch(game, options.PlayFile, d, &result) && WarpIfAsked(game, options, d)) {
          TWatchMessages messages(outerForm);
          TReplayForm replayForm(form, messages.Stop);
          d.Player->DeliverBefore(replayForm);
          TTick tick{game, messages, replayForm, ProgramFrameHooks(d.Player.get(), nullptr), d.Player.get(), nullptr};
          while (!messages.Stop && !game.Platform.System().Terminated() && RunTick(tick)) {
          }
          played = true;
        }
      }
    }
  }
  ResumeAfterReplay(outer, outerForm);
  if (played)
    ++outer.ReplaysWatched;
  else
    ReportFailure(TFailure::ReplayUnplayable, result.Problem.empty() ? "the game could not start it" : result.Problem);
  return played;
}

namespace {

// Ticks until the program ends, the demo is over or --frames have run; each
// change of scene goes to the trace when one is written. A record's replay
// chosen in a frame plays over the game after it.
void RunTicks(TGame& game, TForm& form, const TOptions& options, TDrivers& d, TSceneTrace& trace, TRunResult* result) {
  // Showing the window activates the form (a headless run does it the same
  // way); later focus changes come as messages.
  if (!d.Player) d.Events->FormActivate();
  if (d.Player) d.Player->DeliverBefore(form);
  TTick tick{game,           *d.Events,       form, ProgramFrameHooks(d.Player.get(), d.Recorder.get()),
             d.Player.get(), d.Autoplay.get()};
  const auto started = std::chrono::steady_clock::now();
  std::int64_t claims = game.RunInputs.ClaimsSaved();
  trace.Note(tick.Frames, game.SceneState.Scene);
  while (!game.Platform.System().Terminated()) {
    if (options.Frames && tick.Frames >= *options.Frames) break;
    if (!RunTick(tick)) break;
    if (result && game.RunInputs.ClaimsSaved() != claims) {
      claims = game.RunInputs.ClaimsSaved();
      result->LastClaimFrame = tick.Frames;
    }
    if (!game.ReplayToWatch.empty()) {
      const std::string replay = std::move(game.ReplayToWatch);
      game.ReplayToWatch.clear();
      WatchReplayOver(game, *d.Events, replay);
    }
    trace.Note(tick.Frames, game.SceneState.Scene);
  }
  if (options.TimedemoFile.empty()) return;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%lld frames in %.3f s: %.1f frames per second\n", static_cast<long long>(tick.Frames), seconds,
              seconds > 0 ? static_cast<double>(tick.Frames) / seconds : 0.0);
}

// After the last tick: the state dump and the recording. Returns the exit code.
int WriteRunFiles(const TGame& game, const TOptions& options, const TDrivers& d) {
  int code = 0;
  if (!options.DumpStateFile.empty() && !WriteText(options.DumpStateFile, DumpState(game))) code = 1;
  if (d.Recorder && !options.RecordFile.empty()) {
    TDemo demo = d.Demo;
    demo.Books = game.RunInputs.FirstRead();
    demo.Archives = game.RunInputs.Archives();
    if (!WriteText(options.RecordFile, FormatDemo(demo))) code = 1;
  }
  return code;
}

}  // namespace

int RunGame(platform::TPlatform& platform, const TOptions& options, const TGameDirs& dirs, TRunResult* result) {
  TGame game(platform);
  game.Dirs = dirs;
  TForm form(game);
  if (!OutputPathsUsable(options)) return 2;
  TDrivers drivers;
  if (!PrepareDemoToWatch(game, form, options, drivers, nullptr, result)) return 2;

  if (RunsUnattended(options)) platform.System().CloseMessageBoxesAfter(UnattendedMessageBoxMs);
  FormCreate(game);
  if (!DDDD1Init(game, *drivers.Events)) {
    FormDestroy(game, *drivers.Events);
    return 1;
  }
  StartDrivers(game, form, options, drivers);
  const std::string& played = !options.PlayFile.empty()     ? options.PlayFile
                              : !options.ScriptFile.empty() ? options.ScriptFile
                                                            : options.TimedemoFile;
  if (!ArchivesMatch(game, played, drivers, result) || !WarpIfAsked(game, options, drivers)) {
    FormDestroy(game, *drivers.Events);
    return 2;
  }
  if (!options.EditTheme.empty()) {
    TScreen screen = MakeScreen(game);
    OpenEditor(screen, options.EditTheme, 0, SceneTitle);
  }
  if (!options.TimedemoFile.empty()) game.Settings.FrameRoop = -1;  // as fast as it goes

  TSceneTrace trace;
  if (!options.TraceScenesFile.empty() && !trace.Open(options.TraceScenesFile)) {
    std::fprintf(stderr, "tabiwaru: cannot write %s\n", options.TraceScenesFile.c_str());
    FormDestroy(game, *drivers.Events);
    return 2;
  }
  RunTicks(game, form, options, drivers, trace, result);

  if (result) result->LastClaim = game.RunInputs.LastClaim();
  const int code = WriteRunFiles(game, options, drivers);
  FormDestroy(game, *drivers.Events);
  return code;
}

}  // namespace tabi
