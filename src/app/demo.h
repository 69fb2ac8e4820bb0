// Demos: the seed, the settings that shape play and every frame's input, as
// text. Recording one and playing it back reproduces the game exactly.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/records.h"
#include "content/replay_files.h"
#include "content/run_inputs.h"
#include "content/settings.h"
#include "platform/platform.h"

namespace tabi {

struct TDemoEvent {
  enum TKind : std::uint8_t { KeyDown, KeyUp, MouseDown, MouseUp, Activate, Deactivate, Close, Text };
  TKind Kind = KeyDown;
  std::int32_t Value = 0;  // the virtual key, or the mouse button
  std::string Typed;       // Text: the game text typed
  bool operator==(const TDemoEvent&) const = default;
};

// One frame, or a run of Count quiet frames (no motion, no change of Fps) in
// one entry, so that a long wait costs no memory.
struct TDemoFrame {
  std::array<std::int32_t, 3> Axes{};  // what the poll returned: X, Y, Z
  std::optional<std::int32_t> Fps;     // Fps from the first frame on, when it changed
  std::vector<TDemoEvent> After;       // messages handled after the last frame
  std::int64_t Count = 1;              // frames this entry stands for
  bool operator==(const TDemoFrame&) const = default;
};

// The longest demo or script, in frames (over nine days at 60 frames a second).
constexpr std::int64_t MaxDemoFrames = 50'000'000;

// The format this game writes. Version 1 carries no record books: watching
// one reads the records on disk, as it always did.
constexpr std::int32_t DemoVersion = 2;

struct TDemo {
  std::int32_t Version = DemoVersion;
  std::uint64_t Seed = 0;
  std::vector<std::pair<std::string, std::string>> Settings;  // key, value
  std::optional<std::int32_t> InitialFps;
  std::string WarpTheme;  // the run started with --warp THEME STAGE
  std::int32_t WarpStage = 0;
  TBooks Books;                                 // every record book the run read, as it first read it
  std::map<std::string, std::string> Archives;  // the theme archives it played: name, ArchiveHash
  std::optional<TReplayClaim> Claim;            // a record's replay: what its game achieved
  std::vector<TDemoEvent> Before;               // before the first frame
  std::vector<TDemoFrame> Frames;
};

// The demo's first frames (their messages; those after the last one left
// out: they had not come yet).
TDemo DemoPrefix(const TDemo& demo, std::int64_t frames);

// Parses the text form; on failure error names the line and what is wrong.
bool ParseDemo(const std::string& text, TDemo& demo, std::string& error);
std::string FormatDemo(const TDemo& demo);
// The text of a demo file (at most MaxDemoFileSize bytes); false with the
// reason in error.
bool ReadDemoFile(const std::string& path, std::string& text, std::string& error);
// Frames the demo plays, its runs counted out.
std::int64_t DemoLength(const TDemo& demo);

// The settings a demo records, by their ini key.
std::vector<std::pair<std::string, std::string>> DemoSettings(const TSettings& settings);
// False (with a message) for an unknown key or a value that is not a number.
bool ApplyDemoSetting(TSettings& settings, const std::string& key, const std::string& value, std::string& error);

// Hands an event to the form's handlers.
void DeliverDemoEvent(platform::TFormEvents& form, const TDemoEvent& event);

// Records what the player does: wraps the input device and the form.
class TDemoRecorder final : public platform::TInput, public platform::TFormEvents {
 public:
  TDemoRecorder(TDemo& demo, platform::TInput& device, platform::TFormEvents& form)
      : demo_(demo), device_(device), form_(form) {}
  bool Poll(std::span<const std::int32_t> devices) override;
  void NoteFps(std::int32_t fps);

  void FormKeyDown(std::int32_t key) override {
    Log({TDemoEvent::KeyDown, key});
    form_.FormKeyDown(key);
  }
  void FormKeyUp(std::int32_t key) override {
    Log({TDemoEvent::KeyUp, key});
    form_.FormKeyUp(key);
  }
  void FormMouseDown(platform::TMouseButton b) override;
  void FormMouseUp(platform::TMouseButton b) override;
  void AppDeactivate() override {
    Log({TDemoEvent::Deactivate, 0});
    form_.AppDeactivate();
  }
  void FormActivate() override {
    Log({TDemoEvent::Activate, 0});
    form_.FormActivate();
  }
  void FormClose() override {
    Log({TDemoEvent::Close, 0});
    form_.FormClose();
  }
  void FormText(const std::string& gameText) override {
    Log({TDemoEvent::Text, 0, gameText});
    form_.FormText(gameText);
  }
  // The window's size is the player's setting, not part of the game: not recorded.
  void FormResize(std::int32_t width, std::int32_t height) override { form_.FormResize(width, height); }
  // Text a demo cannot hold as game text only gives the editor's message: handed on, not recorded.
  void FormTextLacking(const std::string& utf8) override { form_.FormTextLacking(utf8); }

 private:
  void Log(const TDemoEvent& e);
  TDemo& demo_;
  platform::TInput& device_;
  platform::TFormEvents& form_;
  std::optional<std::int32_t> lastFps_;
};

// Plays a demo back: stands in for the input device, then hands each frame's
// messages to the form.
class TDemoPlayer final : public platform::TInput {
 public:
  explicit TDemoPlayer(const TDemo& demo) : demo_(demo) {}
  bool Poll(std::span<const std::int32_t> devices) override;
  // The frame about to run (0, 1, 2, ... in turn; 0 starts over); false when
  // the demo is over.
  bool BeginFrame(std::size_t index);
  // The messages recorded after the current frame.
  void DeliverAfter(platform::TFormEvents& form) const;
  void DeliverBefore(platform::TFormEvents& form) const;
  // Fps as it stood when the current frame was recorded.
  std::int32_t Fps() const { return fps_; }

 private:
  bool Over() const { return entry_ >= demo_.Frames.size(); }
  const TDemo& demo_;
  std::size_t index_ = 0;  // the current frame
  std::size_t entry_ = 0;  // the entry it belongs to
  std::int64_t withinEntry_ = 0;
  std::int32_t fps_ = 0;
};

}  // namespace tabi
