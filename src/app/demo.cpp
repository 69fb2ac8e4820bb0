// The demo text format, its recorder and its player.
#include "app/demo.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <utility>

#include "core/file_io.h"
#include "platform/keys.h"

namespace tabi {

namespace {

struct TKeyName {
  const char* Name;
  std::int32_t Code;
};

constexpr TKeyName KeyNames[] = {
    {"Back", vk::Back},       {"Tab", vk::Tab},       {"Return", vk::Return}, {"Shift", vk::Shift},
    {"Control", vk::Control}, {"Escape", vk::Escape}, {"Space", vk::Space},   {"Prior", vk::Prior},
    {"Next", vk::Next},       {"End", vk::End},       {"Home", vk::Home},     {"Left", vk::Left},
    {"Up", vk::Up},           {"Right", vk::Right},   {"Down", vk::Down},     {"Delete", vk::Delete},
    {"F11", vk::F11},         {"F12", vk::F12},
};

std::optional<std::int64_t> ParseInt(const std::string& s) {
  std::int64_t v = 0;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, v);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return v;
}

std::optional<std::int32_t> ParseKey(const std::string& s) {
  for (const auto& k : KeyNames)
    if (s == k.Name) return k.Code;
  if (s.size() == 1 && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= '0' && s[0] <= '9'))) return s[0];
  if (s.size() == 1 && s[0] >= 'a' && s[0] <= 'z') return s[0] - 'a' + 'A';
  auto v = ParseInt(s);
  if (v && *v >= 0 && *v <= 255) return static_cast<std::int32_t>(*v);
  return std::nullopt;
}

std::string KeyText(std::int32_t code) {
  for (const auto& k : KeyNames)
    if (code == k.Code) return k.Name;
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return std::string(1, static_cast<char>(code));
  // A single digit stands for its own key, so numbers take two digits at least.
  return (code < 10 ? "0" : "") + std::to_string(code);
}

std::optional<std::int32_t> ParseButton(const std::string& s) {
  if (s == "left") return static_cast<std::int32_t>(platform::TMouseButton::Left);
  if (s == "right") return static_cast<std::int32_t>(platform::TMouseButton::Right);
  if (s == "middle") return static_cast<std::int32_t>(platform::TMouseButton::Middle);
  return std::nullopt;
}

const char* ButtonText(std::int32_t b) {
  switch (static_cast<platform::TMouseButton>(b)) {
    case platform::TMouseButton::Left: return "left";
    case platform::TMouseButton::Right: return "right";
    default: return "middle";
  }
}

// Typed text as one word: bytes other than visible ASCII, and "%" and "#", as %XX.
std::string TextWord(const std::string& text) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string word;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c > 0x20 && c < 0x7F && c != '%' && c != '#') {
      word += ch;
    } else {
      word += '%';
      word += Hex[c >> 4];
      word += Hex[c & 15];
    }
  }
  return word;
}

std::optional<std::string> ParseTextWord(const std::string& word) {
  std::string text;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      text += word[i];
      continue;
    }
    unsigned value = 0;
    const char* digits = word.data() + i + 1;
    if (i + 2 >= word.size() || std::from_chars(digits, digits + 2, value, 16).ptr != digits + 2) return std::nullopt;
    text += static_cast<char>(value);
    i += 2;
  }
  return text;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) {
    if (w[0] == '#') break;
    words.push_back(w);
  }
  return words;
}

struct TIntField {
  const char* Key;
  std::int32_t TSettings::*Field;
};
struct TBoolField {
  const char* Key;
  bool TSettings::*Field;
};

constexpr TIntField IntFields[] = {
    {"Slider", &TSettings::Slider},           {"BallSpeed", &TSettings::BallSpeed},
    {"Friction", &TSettings::Friction},       {"Quality", &TSettings::Quality},
    {"AfterBroken", &TSettings::AfterBroken}, {"DrawNum", &TSettings::DrawNum},
    {"BackWall", &TSettings::BackWall},       {"BGM", &TSettings::BGM},
    {"FrameRoop", &TSettings::FrameRoop},     {"Check", &TSettings::Check},
};
constexpr TBoolField BoolFields[] = {
    {"RefrectionType", &TSettings::RefrectionType},
    {"Keyboard", &TSettings::Keyboard},
    {"VisualEffect", &TSettings::VisualEffect},
    {"Shadow", &TSettings::Shadow},
    {"Assist", &TSettings::Assist},
    {"ChipHelp", &TSettings::ChipHelp},
};

constexpr std::array<std::int32_t, 3> NoMotion{};
// The longest wait one line may ask for.
constexpr std::int64_t MaxWait = 10'000'000;

// A quiet frame may join this entry's run: nothing happens in or after it.
bool Joinable(const TDemoFrame& f) { return f.Axes == NoMotion && !f.Fps && f.After.empty(); }

// Appends count frames with these axes, quiet ones joined into runs; the
// first carries the messages in first.
void AppendFrames(std::vector<TDemoFrame>& frames, std::array<std::int32_t, 3> axes, std::int64_t count,
                  std::vector<TDemoEvent>&& first) {
  if (count <= 0) return;
  if (axes != NoMotion || !first.empty() || frames.empty() || !Joinable(frames.back())) {
    frames.push_back(TDemoFrame{axes, std::nullopt, std::move(first), 1});
    if (--count == 0) return;
  }
  if (!Joinable(frames.back())) frames.push_back(TDemoFrame{NoMotion, std::nullopt, {}, 0});
  frames.back().Count += count;
}

// The last frame as an entry of its own, split off its run: an Fps belongs
// to one frame. The run's messages come after that frame.
TDemoFrame& LastFrameAlone(std::vector<TDemoFrame>& frames) {
  if (frames.back().Count == 1) return frames.back();
  TDemoFrame alone;
  alone.After = std::move(frames.back().After);
  frames.back().After.clear();
  --frames.back().Count;
  frames.push_back(std::move(alone));
  return frames.back();
}

}  // namespace

std::int64_t DemoLength(const TDemo& demo) {
  std::int64_t frames = 0;
  for (const TDemoFrame& f : demo.Frames) frames += f.Count;
  return frames;
}

bool ReadDemoFile(const std::string& path, std::string& text, std::string& error) {
  try {
    const TBytes bytes = ReadWholeFile(path, MaxDemoFileSize);
    text.assign(bytes.begin(), bytes.end());
    return true;
  } catch (const EInOutError& e) {
    error = e.what();
    return false;
  }
}

std::vector<std::pair<std::string, std::string>> DemoSettings(const TSettings& s) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& f : IntFields) out.emplace_back(f.Key, std::to_string(s.*(f.Field)));
  for (const auto& f : BoolFields) out.emplace_back(f.Key, s.*(f.Field) ? "1" : "0");
  return out;
}

bool ApplyDemoSetting(TSettings& s, const std::string& key, const std::string& value, std::string& error) {
  const auto v = ParseInt(value);
  if (!v || *v < INT32_MIN || *v > INT32_MAX) {
    error = "the value of " + key + " is not a number";
    return false;
  }
  for (const auto& f : IntFields)
    if (key == f.Key) {
      s.*(f.Field) = static_cast<std::int32_t>(*v);
      return true;
    }
  for (const auto& f : BoolFields)
    if (key == f.Key) {
      s.*(f.Field) = *v != 0;
      return true;
    }
  error = "unknown setting " + key;
  return false;
}

bool ParseDemo(const std::string& text, TDemo& demo, std::string& error) {
  demo = TDemo{};
  std::istringstream in(text);
  std::string line;
  std::int32_t lineNo = 0;
  bool sawHeader = false;
  // Releases that `press` and `click` owe to the frame after the next one.
  std::vector<TDemoEvent> owed;
  std::int64_t length = 0;
  auto events = [&]() -> std::vector<TDemoEvent>& {
    return demo.Frames.empty() ? demo.Before : demo.Frames.back().After;
  };
  auto addFrames = [&](std::array<std::int32_t, 3> axes, std::int64_t count) {
    if (count > MaxDemoFrames - length) return false;
    length += count;
    AppendFrames(demo.Frames, axes, count, std::exchange(owed, {}));
    return true;
  };
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(lineNo) + ": " + what;
    return false;
  };
  const std::string tooLong = "the demo runs longer than " + std::to_string(MaxDemoFrames) + " frames";
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto w = Words(line);
    if (w.empty()) continue;
    const std::string& cmd = w[0];
    if (!sawHeader) {
      if (cmd != "tabiwaru-demo" || w.size() != 2 || w[1] != "1")
        return fail("expected the header \"tabiwaru-demo 1\"");
      sawHeader = true;
      continue;
    }
    auto arg = [&](std::size_t i) -> std::optional<std::int64_t> {
      return i < w.size() ? ParseInt(w[i]) : std::nullopt;
    };
    if (cmd == "seed") {
      std::uint64_t seed = 0;
      const std::string word = w.size() == 2 ? w[1] : std::string();
      auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), seed);
      if (w.size() != 2 || ec != std::errc() || ptr != word.data() + word.size())
        return fail("seed needs one whole number from 0 to 18446744073709551615");
      demo.Seed = seed;
    } else if (cmd == "set") {
      if (w.size() != 3) return fail("set needs a key and a value");
      TSettings probe;
      std::string why;
      if (!ApplyDemoSetting(probe, w[1], w[2], why)) return fail(why);
      demo.Settings.emplace_back(w[1], w[2]);
    } else if (cmd == "warp") {
      // Without a stage: a Normal Game of the theme.
      const auto v = w.size() == 3 ? arg(2) : std::optional<std::int64_t>(0);
      if (w.size() < 2 || w.size() > 3 || !v || *v < 0 || *v > 16 || (w.size() == 3 && *v == 0))
        return fail("warp needs a theme and a stage from 1 to 16, or a theme alone");
      demo.WarpTheme = w[1];
      demo.WarpStage = static_cast<std::int32_t>(*v);
    } else if (cmd == "frame") {
      std::array<std::int32_t, 3> axes{};
      if (w.size() > 4) return fail("frame takes at most three axes");
      for (std::size_t i = 1; i < w.size(); ++i) {
        const auto v = arg(i);
        if (!v || *v < -100000 || *v > 100000) return fail("an axis must be a number in -100000..100000");
        axes[i - 1] = static_cast<std::int32_t>(*v);
      }
      if (!addFrames(axes, 1)) return fail(tooLong);
    } else if (cmd == "wait") {
      const auto v = arg(1);
      if (!v || *v < 0 || *v > MaxWait || w.size() != 2) return fail("wait needs a number of frames up to 10000000");
      if (!addFrames(NoMotion, *v)) return fail(tooLong);
    } else if (cmd == "fps") {
      const auto v = arg(1);
      if (!v || *v < 0 || *v > 100000 || w.size() != 2) return fail("fps needs a number");
      auto& fps = demo.Frames.empty() ? demo.InitialFps : LastFrameAlone(demo.Frames).Fps;
      fps = static_cast<std::int32_t>(*v);
    } else if (cmd == "keydown" || cmd == "keyup" || cmd == "press") {
      const auto key = w.size() == 2 ? ParseKey(w[1]) : std::nullopt;
      if (!key) return fail(cmd + " needs a key name or code");
      if (cmd == "keyup") {
        events().push_back({TDemoEvent::KeyUp, *key});
      } else {
        events().push_back({TDemoEvent::KeyDown, *key});
        if (cmd == "press") owed.push_back({TDemoEvent::KeyUp, *key});
      }
    } else if (cmd == "mousedown" || cmd == "mouseup" || cmd == "click") {
      const auto button = w.size() == 1 ? ParseButton("left") : (w.size() == 2 ? ParseButton(w[1]) : std::nullopt);
      if (!button) return fail(cmd + " takes left, right or middle");
      if (cmd == "mouseup") {
        events().push_back({TDemoEvent::MouseUp, *button});
      } else {
        events().push_back({TDemoEvent::MouseDown, *button});
        if (cmd == "click") owed.push_back({TDemoEvent::MouseUp, *button});
      }
    } else if (cmd == "text") {
      const auto typed = w.size() == 2 ? ParseTextWord(w[1]) : std::nullopt;
      if (!typed) return fail("text needs one word, with %XX for a byte that is no visible ASCII, \"%\" or \"#\"");
      events().push_back({TDemoEvent::Text, 0, *typed});
    } else if (cmd == "activate" || cmd == "deactivate" || cmd == "close") {
      if (w.size() != 1) return fail(cmd + " takes nothing");
      events().push_back({cmd == "activate"     ? TDemoEvent::Activate
                          : cmd == "deactivate" ? TDemoEvent::Deactivate
                                                : TDemoEvent::Close,
                          0});
    } else {
      return fail("unknown command \"" + cmd + "\"");
    }
  }
  if (!sawHeader) {
    error = "line 1: expected the header \"tabiwaru-demo 1\"";
    return false;
  }
  if (!owed.empty() && !addFrames(NoMotion, 1)) return fail(tooLong);
  return true;
}

namespace {

void FormatEvents(std::ostringstream& out, const std::vector<TDemoEvent>& events) {
  for (const auto& e : events) {
    switch (e.Kind) {
      case TDemoEvent::KeyDown: out << "keydown " << KeyText(e.Value) << '\n'; break;
      case TDemoEvent::KeyUp: out << "keyup " << KeyText(e.Value) << '\n'; break;
      case TDemoEvent::MouseDown: out << "mousedown " << ButtonText(e.Value) << '\n'; break;
      case TDemoEvent::MouseUp: out << "mouseup " << ButtonText(e.Value) << '\n'; break;
      case TDemoEvent::Activate: out << "activate\n"; break;
      case TDemoEvent::Deactivate: out << "deactivate\n"; break;
      case TDemoEvent::Close: out << "close\n"; break;
      case TDemoEvent::Text: out << "text " << TextWord(e.Typed) << '\n'; break;
    }
  }
}

void FormatFrame(std::ostringstream& out, const TDemoFrame& f) {
  if (f.Axes == NoMotion && !f.Fps) {
    for (std::int64_t left = f.Count; left > 0; left -= MaxWait) out << "wait " << std::min(left, MaxWait) << '\n';
    return;
  }
  for (std::int64_t i = 0; i < f.Count; ++i) {
    out << "frame";
    if (f.Axes != NoMotion) out << ' ' << f.Axes[0] << ' ' << f.Axes[1] << ' ' << f.Axes[2];
    out << '\n';
    if (i == 0 && f.Fps) out << "fps " << *f.Fps << '\n';
  }
}

}  // namespace

std::string FormatDemo(const TDemo& demo) {
  std::ostringstream out;
  out << "tabiwaru-demo 1\nseed " << demo.Seed << '\n';
  for (const auto& [k, v] : demo.Settings) out << "set " << k << ' ' << v << '\n';
  if (!demo.WarpTheme.empty()) {
    out << "warp " << demo.WarpTheme;
    if (demo.WarpStage > 0) out << ' ' << demo.WarpStage;
    out << '\n';
  }
  if (demo.InitialFps) out << "fps " << *demo.InitialFps << '\n';
  FormatEvents(out, demo.Before);
  for (const TDemoFrame& f : demo.Frames) {
    FormatFrame(out, f);
    FormatEvents(out, f.After);
  }
  return out.str();
}

void DeliverDemoEvent(platform::TFormEvents& form, const TDemoEvent& e) {
  const auto button = static_cast<platform::TMouseButton>(e.Value);
  switch (e.Kind) {
    case TDemoEvent::KeyDown: form.FormKeyDown(e.Value); break;
    case TDemoEvent::KeyUp: form.FormKeyUp(e.Value); break;
    case TDemoEvent::MouseDown: form.FormMouseDown(button); break;
    case TDemoEvent::MouseUp: form.FormMouseUp(button); break;
    case TDemoEvent::Activate: form.FormActivate(); break;
    case TDemoEvent::Deactivate: form.AppDeactivate(); break;
    case TDemoEvent::Close: form.FormClose(); break;
    case TDemoEvent::Text: form.FormText(e.Typed); break;
  }
}

bool TDemoRecorder::Poll(std::span<const std::int32_t> devices) {
  const bool ok = device_.Poll(devices);
  state_ = device_.ReadAxes();
  AppendFrames(demo_.Frames, {state_.Axes[0], state_.Axes[1], state_.Axes[2]}, 1, {});
  return ok;
}

void TDemoRecorder::NoteFps(std::int32_t fps) {
  if (lastFps_ == fps || demo_.Frames.empty()) return;
  LastFrameAlone(demo_.Frames).Fps = fps;
  lastFps_ = fps;
}

void TDemoRecorder::FormMouseDown(platform::TMouseButton b) {
  Log({TDemoEvent::MouseDown, static_cast<std::int32_t>(b)});
  form_.FormMouseDown(b);
}

void TDemoRecorder::FormMouseUp(platform::TMouseButton b) {
  Log({TDemoEvent::MouseUp, static_cast<std::int32_t>(b)});
  form_.FormMouseUp(b);
}

void TDemoRecorder::Log(const TDemoEvent& e) {
  (demo_.Frames.empty() ? demo_.Before : demo_.Frames.back().After).push_back(e);
}

bool TDemoPlayer::Poll(std::span<const std::int32_t>) {
  state_ = platform::TInputState{};
  if (!Over()) {
    const auto& axes = demo_.Frames[entry_].Axes;
    for (std::size_t i = 0; i < 3; ++i) state_.Axes[i] = axes[i];
  }
  return true;
}

bool TDemoPlayer::BeginFrame(std::size_t index) {
  if (index == 0) {
    fps_ = demo_.InitialFps.value_or(0);
    index_ = 0, entry_ = 0, withinEntry_ = 0;
  }
  for (; index_ < index && !Over(); ++index_) {
    if (++withinEntry_ >= demo_.Frames[entry_].Count) ++entry_, withinEntry_ = 0;
  }
  if (Over()) return false;
  if (withinEntry_ == 0 && demo_.Frames[entry_].Fps) fps_ = *demo_.Frames[entry_].Fps;
  return true;
}

void TDemoPlayer::DeliverAfter(platform::TFormEvents& form) const {
  if (Over() || withinEntry_ + 1 < demo_.Frames[entry_].Count) return;
  for (const auto& e : demo_.Frames[entry_].After) DeliverDemoEvent(form, e);
}

void TDemoPlayer::DeliverBefore(platform::TFormEvents& form) const {
  for (const auto& e : demo_.Before) DeliverDemoEvent(form, e);
}

}  // namespace tabi
