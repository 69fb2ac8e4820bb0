// The headless backend: no window, no sound, a clock the program drives and
// input the program feeds. Used by the tests, --headless and --timedemo.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/mascot_link.h"
#include "platform/mixer.h"
#include "platform/music.h"
#include "platform/platform.h"
#include "platform/text.h"

namespace tabi::platform {

class TNullDisplay final : public TDisplay {
 public:
  TNullDisplay() { ResizeScreen(320, 240); }
  bool HasDisplayMode(std::int32_t, std::int32_t, std::int32_t) override { return true; }
  void SetFullScreenMode(std::int32_t w, std::int32_t h) override {
    ResizeScreen(w, h);
    windowed_ = false;
  }
  void SetWindowedMode(std::int32_t w, std::int32_t h) override {
    ResizeScreen(w, h);
    windowed_ = true;
  }
  bool IsWindowed() const override { return windowed_; }
  void SetWindowSize(std::int32_t w, std::int32_t h) override { windowSize_ = {w, h}; }
  void SetWholeNumberScaling(bool on) override { wholeNumber_ = on; }
  void Present() override { ++presents_; }
  std::int64_t Presents() const { return presents_; }
  // What the game last asked of the window.
  std::array<std::int32_t, 2> WindowSize() const { return windowSize_; }
  bool WholeNumberScaling() const { return wholeNumber_; }

 private:
  bool windowed_ = false;
  bool wholeNumber_ = false;
  std::array<std::int32_t, 2> windowSize_{};
  std::int64_t presents_ = 0;
};

// Input the program sets before each poll: the axes the next Poll returns.
class TNullInput final : public TInput {
 public:
  bool Poll(std::span<const std::int32_t> devices) override;
  // Keyboard state seen by a keyboard poll: X and Y signs (-1, 0, 1).
  void SetKeyboard(std::int32_t xSign, std::int32_t ySign) {
    keyX_ = xSign;
    keyY_ = ySign;
  }
  // Mouse motion and wheel returned (once) by the next mouse poll.
  void AddMouseMotion(std::int32_t dx, std::int32_t dy, std::int32_t dz) {
    mx_ += dx;
    my_ += dy;
    mz_ += dz;
  }

 private:
  std::int32_t keyX_ = 0, keyY_ = 0;
  std::int32_t mx_ = 0, my_ = 0, mz_ = 0;
};

// A clock that moves only when the program sleeps or advances it. Events the
// program queues are delivered by the next ProcessMessages.
class TNullSystem final : public TSystem {
 public:
  std::uint32_t Millis() override { return now_; }
  void Sleep1() override { now_ += 1; }
  // A queued event ends the wait after a millisecond, as the sleeps did.
  void WaitForMessages(std::uint32_t ms, TFormEvents& form) override {
    now_ += queue_.empty() ? ms : (ms > 0 ? 1 : 0);
    ProcessMessages(form);
  }
  void Advance(std::uint32_t ms) { now_ += ms; }
  void SetMillis(std::uint32_t ms) { now_ = ms; }
  void ProcessMessages(TFormEvents& form) override;
  // An event for the next ProcessMessages.
  void Queue(std::function<void(TFormEvents&)> event) { queue_.push_back(std::move(event)); }
  void SetCursorReleased(bool released) override { cursorReleased_ = released; }
  void SetTextInput(bool on) override { textInput_ = on; }
  bool TextInput() const { return textInput_; }
  bool CursorReleased() const { return cursorReleased_; }
  void MessageBox(const std::string& title, const std::string& text) override;
  const std::vector<std::string>& Messages() const { return messages_; }
  // MessageBoxCloseMs at each box: 0 where the box would wait for the player.
  const std::vector<std::uint32_t>& MessageCloseMs() const { return closeMs_; }
  std::string TimeOfDay() override { return "12:00:00"; }

 private:
  std::uint32_t now_ = 0;
  bool cursorReleased_ = false;
  bool textInput_ = false;
  std::vector<std::function<void(TFormEvents&)>> queue_;
  std::vector<std::string> messages_;
  std::vector<std::uint32_t> closeMs_;
};

std::unique_ptr<TTextService> MakeNullTextService();
std::unique_ptr<TMixer> MakeNullMixer();
std::unique_ptr<TMusicPlayer> MakeNullMusicPlayer();

class TNullPlatform final : public TPlatform {
 public:
  TNullPlatform();
  TDisplay& Display() override { return display_; }
  TInput& Input() override { return input_; }
  TSystem& System() override { return system_; }
  TTextService& Text() override { return *text_; }
  TMixer& Mixer() override { return mixerInUse_ ? *mixerInUse_ : *mixer_; }
  TMusicPlayer& Music() override { return *music_; }
  TMascotLink& MascotLink() override { return *mascotLink_; }

  // Tests: the mascots the game talks to (nobody unless set).
  void UseMascotLink(TMascotLink& link) { mascotLink_ = &link; }
  // Tests: a mixer of their own in place of the silent one.
  void UseMixer(TMixer& mixer) { mixerInUse_ = &mixer; }
  TNullDisplay& NullDisplay() { return display_; }
  TNullInput& NullInput() { return input_; }
  TNullSystem& NullSystem() { return system_; }

 private:
  TNullDisplay display_;
  TNullInput input_;
  TNullSystem system_;
  std::unique_ptr<TTextService> text_;
  std::unique_ptr<TMixer> mixer_;
  std::unique_ptr<TMusicPlayer> music_;
  TMascotLink* mascotLink_ = &NullMascotLink();
  TMixer* mixerInUse_ = nullptr;
};

}  // namespace tabi::platform
