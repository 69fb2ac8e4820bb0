// Music through MCI: the sequencer for MIDI, the media device for MP3 and
// WMA; the end of a track comes to the window as MM_MCINOTIFY.
#include "platform/win32/windows_api.h"
#include <mmsystem.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/win32/codec.h"
#include "platform/win32/parts.h"

namespace tabi::platform::win32 {
namespace {

// Plays one track at a time through MCI command strings, under one fixed alias. Play closes the
// old track, opens the new one and asks for a notice at its end; the window's message pump brings
// that notice to Notified, which starts a looping track again or raises a flag that TakeCompletion
// hands out once. The object has to be destroyed before the window it refers to.
constexpr const wchar_t* Alias = L"tabiwaru_music";

// Compares the last four characters in lower case, so "SONG.MID" matches ".mid"; ext must itself
// be four characters in lower case.
bool HasExtension(const std::string& path, const char* ext) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ext;
}

MCIERROR Command(const std::wstring& command, HWND notify = nullptr) {
  return mciSendStringW(command.c_str(), nullptr, 0, notify);
}

class TMciMusic final : public TMusicPlayer {
 public:
  explicit TMciMusic(TWindow& window) : window_(window) {
    window_.MusicNotify = [this](WPARAM flags, LPARAM device) { Notified(flags, device); };
  }
  ~TMciMusic() override {
    // The handler captures this object, so it is removed before the object is gone.
    Stop();
    window_.MusicNotify = nullptr;
  }
  TMciMusic(const TMciMusic&) = delete;
  TMciMusic& operator=(const TMciMusic&) = delete;

  bool Play(const std::string& path, bool loop) override {
    Stop();
    std::wstring file = WideFromUtf8(path);
    std::replace(file.begin(), file.end(), L'/', L'\\');
    if (file.empty() || file.find(L'"') != std::wstring::npos) return false;
    const wchar_t* type = HasExtension(path, ".mid") ? L"sequencer" : L"mpegvideo";
    if (Command(std::wstring(L"open \"") + file + L"\" type " + type + L" alias " + Alias) != 0) return false;
    open_ = true;
    midi_ = HasExtension(path, ".mid");
    ApplyVolume();
    device_ = mciGetDeviceIDW(Alias);
    loop_ = loop;
    if (Command(std::wstring(L"play ") + Alias + L" notify", window_.Hwnd()) != 0) {
      Stop();
      return false;
    }
    return true;
  }

  void Stop() override {
    if (open_) {
      // A stopped or closed track reports itself aborted, which is no completion.
      Command(std::wstring(L"close ") + Alias);
      open_ = false;
      device_ = 0;
    }
    // Cleared even with no track open, so an end not yet taken is never credited to the next
    // track.
    finished_ = false;
  }

  bool Playing() const override {
    if (!open_) return false;
    wchar_t mode[32] = L"";
    if (mciSendStringW((std::wstring(L"status ") + Alias + L" mode").c_str(), mode, 32, nullptr) != 0) return false;
    return std::wstring(mode) == L"playing" || std::wstring(mode) == L"seeking";
  }

  bool TakeCompletion() override {
    const bool f = finished_;
    finished_ = false;
    return f;
  }

  void SetVolume(std::int32_t percent) override {
    volume_ = percent;
    ApplyVolume();
  }

 private:
  // MP3 and WMA through the player's own volume (0..1000); the sequencer has none, so MIDI
  // sets the synthesizer's (both channels in one word).
  void ApplyVolume() {
    if (!open_) return;
    if (midi_) {
      const DWORD level = static_cast<DWORD>(0xFFFF * volume_ / 100);
      midiOutSetVolume(reinterpret_cast<HMIDIOUT>(static_cast<UINT_PTR>(0)), level | level << 16);
    } else {
      Command(std::wstring(L"setaudio ") + Alias + L" volume to " + std::to_wstring(volume_ * 10));
    }
  }

  // Inside the message pump: only a successful end of our own track counts.
  void Notified(WPARAM flags, LPARAM device) {
    if (!open_ || flags != MCI_NOTIFY_SUCCESSFUL || static_cast<MCIDEVICEID>(device) != device_) return;
    if (loop_) {
      // A notice is given for one play command only, so each round asks for it again.
      Command(std::wstring(L"play ") + Alias + L" from 0 notify", window_.Hwnd());
      return;
    }
    finished_ = true;
  }

  TWindow& window_;
  bool open_ = false;
  bool loop_ = false;
  bool finished_ = false;
  bool midi_ = false;
  std::int32_t volume_ = 100;
  MCIDEVICEID device_ = 0;
};

}  // namespace

std::unique_ptr<TMusicPlayer> MakeMusicPlayer(TWindow& window) { return std::make_unique<TMciMusic>(window); }

}  // namespace tabi::platform::win32
