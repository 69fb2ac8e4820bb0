// The headless backend's display, input and clock.
#include "platform/null/null_platform.h"

#include <cstdio>

namespace tabi::platform {

// Feeds the game scripted input and queued events, and records message boxes instead of waiting on
// them. Keyboard signs persist between polls, while mouse motion adds up until a mouse poll takes
// it.
bool TNullInput::Poll(std::span<const std::int32_t> devices) {
  bool first = true;
  for (const std::int32_t device : devices) {
    // Cleared once per poll, so axes from several devices combine; where both write axes 0 and 1,
    // the later device wins.
    if (first) state_ = TInputState{};
    first = false;
    if (device == DeviceKeyboard) {
      state_.Axes[0] = keyX_ * KeyboardAxis;
      state_.Axes[1] = keyY_ * KeyboardAxis;
    } else if (device == DeviceMouse) {
      state_.Axes[0] = mx_;
      state_.Axes[1] = my_;
      state_.Axes[2] = mz_;
      mx_ = my_ = mz_ = 0;
    }
  }
  return !devices.empty();
}

void TNullSystem::ProcessMessages(TFormEvents& form) {
  // Handlers may queue more events; those wait for the next call.
  std::vector<std::function<void(TFormEvents&)>> events;
  events.swap(queue_);
  for (auto& e : events) e(form);
}

void TNullSystem::MessageBox(const std::string& title, const std::string& text) {
  messages_.push_back(text);
  // Pushed together with the text, so one index fits both lists.
  closeMs_.push_back(MessageBoxCloseMs());
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

TNullPlatform::TNullPlatform() : text_(MakeNullTextService()), mixer_(MakeNullMixer()), music_(MakeNullMusicPlayer()) {}

}  // namespace tabi::platform
