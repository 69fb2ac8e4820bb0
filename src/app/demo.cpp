// The demo text format, its recorder and its player.
#include "app/demo.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <utility>

#include "content/settings_schema.h"
#include "platform/file_io.h"
#include "platform/keys.h"

namespace tabi {

namespace {

// One table serves both directions: ParseKey looks up the name and KeyText the code, so a name
// added here can be read and written at once.
struct TKeyName {
  const char* Name;
  std::int32_t Code;
};

// Names are matched exactly, case included. Each has at least two characters, so none hides a
// single letter or digit key.
constexpr TKeyName KeyNames[] = {
    {"Back", vk::Back},       {"Tab", vk::Tab},       {"Return", vk::Return}, {"Shift", vk::Shift},
    {"Control", vk::Control}, {"Escape", vk::Escape}, {"Space", vk::Space},   {"Prior", vk::Prior},
    {"Next", vk::Next},       {"End", vk::End},       {"Home", vk::Home},     {"Left", vk::Left},
    {"Up", vk::Up},           {"Right", vk::Right},   {"Down", vk::Down},     {"Delete", vk::Delete},
    {"F1", vk::F1},           {"F11", vk::F11},       {"F12", vk::F12},
};

// The whole word must be a number: "12x", "+5", an empty word and a value beyond 64 bits all give
// nullopt. A leading minus is accepted.
std::optional<std::int64_t> ParseInt(const std::string& s) {
  std::int64_t v = 0;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, v);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return v;
}

// The order of the attempts decides what a word means: a name first, then a single letter or digit
// as its own key, then a number. So "5" is the key '5' (code 53), while "05" is code 5.
std::optional<std::int32_t> ParseKey(const std::string& s) {
  for (const auto& k : KeyNames)
    if (s == k.Name) return k.Code;
  if (s.size() == 1 && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= '0' && s[0] <= '9'))) return s[0];
  // Small letters stand for the same key as capitals: "a" gives 65, the code of 'A'.
  if (s.size() == 1 && s[0] >= 'a' && s[0] <= 'z') return s[0] - 'a' + 'A';
  auto v = ParseInt(s);
  if (v && *v >= 0 && *v <= 255) return static_cast<std::int32_t>(*v);
  return std::nullopt;
}

// The inverse of ParseKey, trying the same forms in the same order. Code 65 becomes "A", and code
// 5 becomes "05", which ParseKey reads back as a number.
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

// A value that is neither left nor right is written as middle, so the line stays readable for
// ParseButton.
const char* ButtonText(std::int32_t b) {
  switch (static_cast<platform::TMouseButton>(b)) {
    case platform::TMouseButton::Left: return "left";
    case platform::TMouseButton::Right: return "right";
    default: return "middle";
  }
}

// Splits at white space. A '#' starts a comment only at the head of a word, so "a#b" stays one
// word; a blank or comment line gives an empty list, which ParseDemo skips.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) {
    if (w[0] == '#') break;
    words.push_back(w);
  }
  return words;
}

// A word of free text (typed text, a name, a file name): spaces, '#', '%'
// and bytes outside printable ASCII as %XX, so that it stays one word of the line.
std::string EscapeWord(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that a byte from 0x80 up compares as large and its upper half indexes hex within
  // 0 to 15: 0xE3 becomes "%E3". A signed char would be negative here.
  for (unsigned char c : text) {
    if (c <= ' ' || c >= 0x7F || c == '#' || c == '%') {
      out += '%', out += hex[c >> 4], out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  // An empty word would vanish when the line is split and leave the command one word short. A real
  // percent sign is written as %25, so the lone one is not ambiguous.
  return out.empty() ? "%" : out;  // a lone % is the empty text
}

std::optional<std::uint8_t> HexByte(const std::string& s, std::size_t at) {
  std::uint8_t v = 0;
  if (at + 2 > s.size()) return std::nullopt;
  auto [ptr, ec] = std::from_chars(s.data() + at, s.data() + at + 2, v, 16);
  // The end pointer is checked as well, because from_chars stops quietly at the first bad
  // character: "4G" would otherwise pass as 4. Both cases of the hex letters are accepted.
  if (ec != std::errc() || ptr != s.data() + at + 2) return std::nullopt;
  return v;
}

// Undoes EscapeWord. A % without two hex digits after it, cut off at the end of the word or not,
// refuses the whole word; the lone % is tested first, since it would fail that way too.
std::optional<std::string> UnescapeWord(const std::string& word) {
  if (word == "%") return std::string();
  std::string out;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      out += word[i];
      continue;
    }
    const auto b = HexByte(word, i + 1);
    if (!b) return std::nullopt;
    out += static_cast<char>(*b);
    // Skips the two digits, and the loop's own step skips the %. In "a%20b" the % is at 1, so the
    // next character read is the 'b' at 4.
    i += 2;
  }
  return out;
}

std::string HexText(std::span<const std::uint8_t> bytes) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) out += hex[b >> 4], out += hex[b & 15];
  return out;
}

// Serves both as the axes of a quiet frame and as the value that tells one from a frame with
// motion.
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
  // A new entry is needed when the frame moves, carries messages, comes first, or follows an entry
  // that cannot grow. Messages belong after the last frame of an entry, so the frame carrying them
  // gets a Count of 1. With a release owed, "wait 5" becomes an entry of 1 with the release and
  // one of 4.
  if (axes != NoMotion || !first.empty() || frames.empty() || !Joinable(frames.back())) {
    frames.push_back(TDemoFrame{axes, std::nullopt, std::move(first), 1});
    if (--count == 0) return;
  }
  // The frames past the first are added without motion, whatever axes holds; the callers pass
  // motion only with a count of 1. The entry pushed here starts at 0 and gets its count on the
  // next line.
  if (!Joinable(frames.back())) frames.push_back(TDemoFrame{NoMotion, std::nullopt, {}, 0});
  frames.back().Count += count;
}

// The last frame as an entry of its own, split off its run: an Fps belongs
// to one frame. The run's messages come after that frame.
TDemoFrame& LastFrameAlone(std::vector<TDemoFrame>& frames) {
  // The list must not be empty, which both callers check first. An entry with a Count above 1 is a
  // quiet run, because AppendFrames joins nothing else, so the split loses neither axes nor an
  // Fps.
  if (frames.back().Count == 1) return frames.back();
  TDemoFrame alone;
  alone.After = std::move(frames.back().After);
  frames.back().After.clear();
  --frames.back().Count;
  frames.push_back(std::move(alone));
  // The reference points into the vector and holds only until the next frame is appended.
  return frames.back();
}

}  // namespace

// Keeps the header data and the messages before the first frame, and cuts only the frames. With
// entries of 3 and 5 and a limit of 4, the first is copied whole and the second is shortened to 1.
TDemo DemoPrefix(const TDemo& demo, std::int64_t frames) {
  TDemo out = demo;
  out.Frames.clear();
  for (const TDemoFrame& f : demo.Frames) {
    if (frames <= 0) break;
    out.Frames.push_back(f);
    // The messages after the last kept frame are dropped, also when the entry ends exactly at the
    // limit, so the prefix ends with a frame and not with a message.
    if (f.Count >= frames) out.Frames.back().Count = frames, out.Frames.back().After.clear();
    frames -= f.Count;
  }
  return out;
}

// An entry may stand for a long run, so the length is the sum of the counts and not the size of
// the list.
std::int64_t DemoLength(const TDemo& demo) {
  std::int64_t frames = 0;
  for (const TDemoFrame& f : demo.Frames) frames += f.Count;
  return frames;
}

// A failed read leaves text as it was and puts the reason in error. Only EInOutError is turned
// into a message; other exceptions pass through.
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

// Lists the settings marked for demos in the order of the schema. ApplyDemoSetting accepts the
// same rows, so what is written here finds its key again.
std::vector<std::pair<std::string, std::string>> DemoSettings(const TSettings& s) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const TSettingKey& row : SettingsSchema)
    if (row.Has(setting::Demo)) out.emplace_back(row.Key, SettingText(s, row));
  return out;
}

// A key that the schema has but does not mark for demos is refused like an unknown one. On failure
// s is unchanged, since a field is written only after the checks.
bool ApplyDemoSetting(TSettings& s, const std::string& key, const std::string& value, std::string& error) {
  const auto carried = std::find_if(std::begin(SettingsSchema), std::end(SettingsSchema),
                                    [&](const TSettingKey& row) { return row.Has(setting::Demo) && key == row.Key; });
  const TSettingField* f = carried == std::end(SettingsSchema) ? nullptr : &carried->Field;
  // Text settings leave before the number check, as their value may be anything, the empty text
  // included.
  if (f && f->Text) {
    s.*f->Text = value;
    return true;
  }
  const auto v = ParseInt(value);
  if (!v || *v < INT32_MIN || *v > INT32_MAX) {
    error = "the value of " + key + " is not a number";
    return false;
  }
  if (!f) {
    error = "unknown setting " + key;
    return false;
  }
  if (f->Number) s.*f->Number = static_cast<std::int32_t>(*v);
  // Any number other than 0 turns a switch on.
  if (f->Switch) s.*f->Switch = *v != 0;
  return true;
}

namespace {

const std::string TooLong = "the demo runs longer than " + std::to_string(MaxDemoFrames) + " frames";

// What a demo's lines have built so far.
struct TDemoReader {
  TDemo& Demo;
  // Releases that `press` and `click` owe to the frame after the next one.
  std::vector<TDemoEvent> Owed;
  // Kept in step by AddFrames, so that the limit can be checked without summing the entries at
  // each line.
  std::int64_t Length = 0;
  std::string Problem;  // why the line is refused

  // Returns false so that a handler can report and leave in one statement. ParseDemo puts the line
  // number in front.
  bool Fail(std::string why) {
    Problem = std::move(why);
    return false;
  }
  // Messages go after the last frame, or before the first.
  std::vector<TDemoEvent>& Events() { return Demo.Frames.empty() ? Demo.Before : Demo.Frames.back().After; }
  bool AddFrames(std::array<std::int32_t, 3> axes, std::int64_t count) {
    // Compared by subtraction: Length never exceeds the limit, so the difference cannot go below
    // zero, while adding a huge count could overflow.
    if (count > MaxDemoFrames - Length) return Fail(TooLong);
    Length += count;
    // The exchange empties Owed as it hands the releases over, so they are attached to one frame
    // and not repeated on later ones.
    AppendFrames(Demo.Frames, axes, count, std::exchange(Owed, {}));
    return true;
  }
};

using TWords = std::vector<std::string>;

// One command of the format: how many words may follow it, what it needs
// (said when the count or a value is wrong), and what it does with them.
struct TDemoCommand {
  const char* Name;
  // Counted without the command's own name: "set KEY VALUE" has two.
  std::size_t Least, Most;
  const char* Needs;
  bool (*Read)(TDemoReader& r, const TWords& w, const TDemoCommand& c);
};

bool ReadSeed(TDemoReader& r, const TWords& w, const TDemoCommand& c) {
  // Parsed as unsigned and not through ParseInt, which would refuse the upper half of the seed's
  // range.
  std::uint64_t seed = 0;
  auto [ptr, ec] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), seed);
  if (ec != std::errc() || ptr != w[1].data() + w[1].size()) return r.Fail(c.Needs);
  r.Demo.Seed = seed;
  return true;
}

bool ReadSet(TDemoReader& r, const TWords& w, const TDemoCommand&) {
  const auto value = UnescapeWord(w[2]);
  if (!value) return r.Fail("the value of " + w[1] + " has a % without two hex digits");
  // The value is tried on throwaway settings, so that a bad key or value is reported with its line
  // while parsing. The demo itself keeps the pair as text, and a repeated key becomes a second
  // pair.
  TSettings probe;
  std::string why;
  if (!ApplyDemoSetting(probe, w[1], *value, why)) return r.Fail(why);
  r.Demo.Settings.emplace_back(w[1], *value);
  return true;
}

// book THEME upright|reverse IMAGE: a record book as the run first read it.
bool ReadBook(TDemoReader& r, const TWords& w, const TDemoCommand& c) {
  const auto theme = UnescapeWord(w[1]);
  // The length is checked before the loop, two digits for each byte, so byte i is found at digit 2
  // * i and no digits are left over.
  if (!theme || theme->empty() || (w[2] != "upright" && w[2] != "reverse") || w[3].size() != 2 * RecordFileSize)
    return r.Fail(c.Needs);
  std::array<std::uint8_t, RecordFileSize> image{};
  for (std::size_t i = 0; i < RecordFileSize; ++i) {
    const auto b = HexByte(w[3], 2 * i);
    if (!b) return r.Fail(c.Needs);
    image[i] = *b;
  }
  TRecordBook book;
  RecordBookFromImage(image, book);
  // The key is the theme with its direction, so the upright and the reversed book stand side by
  // side, and a repeated line replaces the earlier book.
  r.Demo.Books[{*theme, w[2] == "reverse"}] = book;
  return true;
}

// claim THEME upright|reverse MODE STAGE SCORE TIME BROKEN MAXHIT
bool ReadClaim(TDemoReader& r, const TWords& w, const TDemoCommand& c) {
  const auto theme = UnescapeWord(w[1]);
  if (!theme || theme->empty() || (w[2] != "upright" && w[2] != "reverse")) return r.Fail(c.Needs);
  TReplayClaim claim{*theme, w[2] == "reverse"};
  // In the order of the words on the line, from the fourth word on. FormatDemo writes them in this
  // order, so a change here needs the same change there.
  std::int32_t* fields[] = {&claim.Mode, &claim.Stage, &claim.Score, &claim.Time, &claim.Broken, &claim.MaxHit};
  for (std::size_t i = 0; i < 6; ++i) {
    const auto v = ParseInt(w[3 + i]);
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return r.Fail(c.Needs);
    *fields[i] = static_cast<std::int32_t>(*v);
  }
  // Rows read before this line wait in a claim with an empty theme and move over here. A second
  // claim line replaces the numbers but also keeps the rows.
  if (r.Demo.Claim) claim.Rows = r.Demo.Claim->Rows;
  r.Demo.Claim = claim;
  return true;
}

// claimrow TABLE RANK: a row the game set (RANK from 1; the stage for the stage bests).
bool ReadClaimRow(TDemoReader& r, const TWords& w, const TDemoCommand& c) {
  const auto rank = ParseInt(w[2]);
  const auto all = AllRows();
  // Ranks count from 1 in the text and from 0 in memory: "claimrow score 1" is Rank 0 of that
  // table. Comparing with AllRows checks the table's name and its range in one go.
  const bool known = rank && std::any_of(all.begin(), all.end(), [&](const TReplayRow& row) {
                       return row.Table == w[1] && row.Rank == *rank - 1;
                     });
  if (!known) return r.Fail(c.Needs);
  // The empty theme marks a claim whose own line has not come; ReadClaim refuses an empty theme,
  // so ParseDemo can tell the two apart at the end.
  if (!r.Demo.Claim) r.Demo.Claim = TReplayClaim{};
  r.Demo.Claim->Rows.push_back({w[1], static_cast<std::int32_t>(*rank - 1)});
  return true;
}

// archive NAME HASH: a theme archive the run played.
bool ReadArchive(TDemoReader& r, const TWords& w, const TDemoCommand& c) {
  const auto name = UnescapeWord(w[1]);
  // The hash stays text and must be 16 lower-case digits; capitals are refused, so one hash has
  // one spelling.
  if (!name || name->empty() || w[2].size() != 16 || w[2].find_first_not_of("0123456789abcdef") != std::string::npos)
    return r.Fail(c.Needs);
  r.Demo.Archives[*name] = w[2];
  return true;
}

// Without a stage: a Normal Game of the theme.
bool ReadWarp(TDemoReader& r, const TWords& w, const TDemoCommand& c) {
  const auto stage = w.size() == 3 ? ParseInt(w[2]) : std::optional<std::int64_t>(0);
  // Stage 0 means that no stage was given, so a 0 written out is refused.
  if (!stage || *stage < 0 || *stage > 16 || (w.size() == 3 && *stage == 0)) return r.Fail(c.Needs);
  r.Demo.WarpTheme = w[1];
  r.Demo.WarpStage = static_cast<std::int32_t>(*stage);
  return true;
}

bool ReadFrame(TDemoReader& r, const TWords& w, const TDemoCommand&) {
  // Axes left out stay 0: "frame 5" gives 5, 0, 0. The table allows three at most, which keeps the
  // index below within the array.
  std::array<std::int32_t, 3> axes{};
  for (std::size_t i = 1; i < w.size(); ++i) {
    const auto v = ParseInt(w[i]);
    if (!v || *v < -100000 || *v > 100000) return r.Fail("an axis must be a number in -100000..100000");
    axes[i - 1] = static_cast<std::int32_t>(*v);
  }
  return r.AddFrames(axes, 1);
}

bool ReadWait(TDemoReader& r, const TWords& w, const TDemoCommand& c) {
  const auto v = ParseInt(w[1]);
  if (!v || *v < 0 || *v > MaxWait) return r.Fail(c.Needs);
  return r.AddFrames(NoMotion, *v);
}

bool ReadFps(TDemoReader& r, const TWords& w, const TDemoCommand& c) {
  const auto v = ParseInt(w[1]);
  if (!v || *v < 0 || *v > 100000) return r.Fail(c.Needs);
  // Before the first frame the value is the starting one; later it belongs to the frame just read.
  // After "wait 10", an fps line leaves a run of 9 and a single frame holding the value.
  auto& fps = r.Demo.Frames.empty() ? r.Demo.InitialFps : LastFrameAlone(r.Demo.Frames).Fps;
  fps = static_cast<std::int32_t>(*v);
  return true;
}

// keydown, keyup, and press (down now, up after the next frame).
template <TDemoEvent::TKind Kind, bool Released>
bool ReadKey(TDemoReader& r, const TWords& w, const TDemoCommand& c) {
  const auto key = ParseKey(w[1]);
  if (!key) return r.Fail(c.Needs);
  r.Events().push_back({Kind, *key});
  // The next AddFrames attaches the release to its first frame, so the key is down for that one
  // frame.
  if (Released) r.Owed.push_back({TDemoEvent::KeyUp, *key});
  return true;
}

// mousedown, mouseup, and click; the left button unless one is named.
template <TDemoEvent::TKind Kind, bool Released>
bool ReadButton(TDemoReader& r, const TWords& w, const TDemoCommand& c) {
  const auto button = ParseButton(w.size() == 1 ? "left" : w[1]);
  if (!button) return r.Fail(c.Needs);
  r.Events().push_back({Kind, *button});
  if (Released) r.Owed.push_back({TDemoEvent::MouseUp, *button});
  return true;
}

bool ReadText(TDemoReader& r, const TWords& w, const TDemoCommand& c) {
  const auto typed = UnescapeWord(w[1]);
  if (!typed) return r.Fail(c.Needs);
  r.Events().push_back({TDemoEvent::Text, 0, *typed});
  return true;
}

template <TDemoEvent::TKind Kind>
bool ReadWindowEvent(TDemoReader& r, const TWords&, const TDemoCommand&) {
  // These messages carry no value, so the 0 is a filler.
  r.Events().push_back({Kind, 0});
  return true;
}

// The word limits are what let the handlers index w unchecked: ReadSet may use w[2] because set
// requires two words. FormatDemo writes these same names, so a renamed command must change in both
// places.
constexpr TDemoCommand DemoCommands[] = {
    {"seed", 1, 1, "seed needs one whole number from 0 to 18446744073709551615", ReadSeed},
    {"set", 2, 2, "set needs a key and a value", ReadSet},
    {"book", 3, 3, "book needs a theme, upright or reverse, and the 1636 bytes of the record file in hex", ReadBook},
    {"archive", 2, 2, "archive needs a file name and its hash of 16 hex digits", ReadArchive},
    {"claim", 8, 8, "claim needs a theme, upright or reverse, and the mode, stage, score, time, broken and max hit",
     ReadClaim},
    {"claimrow", 2, 2, "claimrow needs score, time, broken (rank 1 to 10) or stage-score, stage-time (stage 1 to 16)",
     ReadClaimRow},
    {"warp", 1, 2, "warp needs a theme and a stage from 1 to 16, or a theme alone", ReadWarp},
    {"frame", 0, 3, "frame takes at most three axes", ReadFrame},
    {"wait", 1, 1, "wait needs a number of frames up to 10000000", ReadWait},
    {"fps", 1, 1, "fps needs a number", ReadFps},
    {"keydown", 1, 1, "keydown needs a key name or code", ReadKey<TDemoEvent::KeyDown, false>},
    {"keyup", 1, 1, "keyup needs a key name or code", ReadKey<TDemoEvent::KeyUp, false>},
    {"press", 1, 1, "press needs a key name or code", ReadKey<TDemoEvent::KeyDown, true>},
    {"mousedown", 0, 1, "mousedown takes left, right or middle", ReadButton<TDemoEvent::MouseDown, false>},
    {"mouseup", 0, 1, "mouseup takes left, right or middle", ReadButton<TDemoEvent::MouseUp, false>},
    {"click", 0, 1, "click takes left, right or middle", ReadButton<TDemoEvent::MouseDown, true>},
    {"text", 1, 1, "text needs one word, with %XX for a byte that is no visible ASCII, \"%\" or \"#\"", ReadText},
    {"activate", 0, 0, "activate takes nothing", ReadWindowEvent<TDemoEvent::Activate>},
    {"deactivate", 0, 0, "deactivate takes nothing", ReadWindowEvent<TDemoEvent::Deactivate>},
    {"close", 0, 0, "close takes nothing", ReadWindowEvent<TDemoEvent::Close>},
};

// One line after the header.
bool ReadCommand(TDemoReader& r, const TWords& w) {
  for (const TDemoCommand& c : DemoCommands) {
    if (w[0] != c.Name) continue;
    // The list holds at least the command, as ParseDemo skips empty lines, so the subtraction
    // cannot wrap.
    if (w.size() - 1 < c.Least || w.size() - 1 > c.Most) return r.Fail(c.Needs);
    return c.Read(r, w, c);
  }
  return r.Fail("unknown command \"" + w[0] + "\"");
}

}  // namespace

// Clears demo first, then takes the header and one command per line. On failure demo holds what
// the lines before the bad one built, so the caller should use it only after true.
bool ParseDemo(const std::string& text, TDemo& demo, std::string& error) {
  demo = TDemo{};
  TDemoReader reader{demo};
  std::istringstream in(text);
  std::string line;
  std::int32_t lineNo = 0;
  bool sawHeader = false;
  std::int32_t claimRowLine = 0;  // the first claimrow's
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(lineNo) + ": " + what;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const TWords w = Words(line);
    if (w.empty()) continue;
    if (!sawHeader) {
      if (w[0] != "tabiwaru-demo" || w.size() != 2 || (w[1] != "1" && w[1] != "2"))
        return fail("expected the header \"tabiwaru-demo 1\" or \"tabiwaru-demo 2\"");
      demo.Version = w[1][0] - '0';
      sawHeader = true;
      continue;
    }
    if (!ReadCommand(reader, w)) return fail(reader.Problem);
    if (w[0] == "claimrow" && claimRowLine == 0) claimRowLine = lineNo;
  }
  if (!sawHeader) {
    error = "line 1: expected the header \"tabiwaru-demo 1\" or \"tabiwaru-demo 2\"";
    return false;
  }
  // A press or click with no frame after it gets one quiet frame, or its release would have
  // nowhere to go. The demo grows by that frame, which can hit the length limit.
  if (!reader.Owed.empty() && !reader.AddFrames(NoMotion, 1)) return fail(reader.Problem);
  // Rows may come before their claim, but not without one: no game to check them against.
  if (demo.Claim && demo.Claim->Theme.empty()) {
    // The message should name the first row and not the last line of the file, where reading
    // stopped.
    lineNo = claimRowLine;
    return fail("claimrow needs a claim line for its game");
  }
  return true;
}

namespace {

// The shorthands press and click are not written back: they come out as separate down and up
// lines, which read into the same messages.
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
      case TDemoEvent::Text: out << "text " << EscapeWord(e.Typed) << '\n'; break;
    }
  }
}

void FormatFrame(std::ostringstream& out, const TDemoFrame& f) {
  if (f.Axes == NoMotion && !f.Fps) {
    // A run longer than one line may ask for is split: 25000000 frames become waits of 10000000,
    // 10000000 and 5000000. Reading joins them into one run again.
    for (std::int64_t left = f.Count; left > 0; left -= MaxWait) out << "wait " << std::min(left, MaxWait) << '\n';
    return;
  }
  for (std::int64_t i = 0; i < f.Count; ++i) {
    out << "frame";
    if (f.Axes != NoMotion) out << ' ' << f.Axes[0] << ' ' << f.Axes[1] << ' ' << f.Axes[2];
    out << '\n';
    // Follows its frame line, because ReadFps gives the value to the last frame read.
    if (i == 0 && f.Fps) out << "fps " << *f.Fps << '\n';
  }
}

}  // namespace

// The order of the lines matters to ParseDemo: the starting fps and messages must stand before the
// first frame, and each frame's messages right after it, or they would be attached elsewhere.
std::string FormatDemo(const TDemo& demo) {
  std::ostringstream out;
  out << "tabiwaru-demo " << demo.Version << "\nseed " << demo.Seed << '\n';
  for (const auto& [k, v] : demo.Settings) out << "set " << k << ' ' << EscapeWord(v) << '\n';
  for (const auto& [name, hash] : demo.Archives) out << "archive " << EscapeWord(name) << ' ' << hash << '\n';
  if (demo.Claim) {
    const TReplayClaim& c = *demo.Claim;
    out << "claim " << EscapeWord(c.Theme) << (c.Reverse ? " reverse " : " upright ") << c.Mode << ' ' << c.Stage << ' '
        << c.Score << ' ' << c.Time << ' ' << c.Broken << ' ' << c.MaxHit << '\n';
    for (const TReplayRow& row : c.Rows) out << "claimrow " << row.Table << ' ' << row.Rank + 1 << '\n';
  }
  for (const auto& [key, book] : demo.Books)
    out << "book " << EscapeWord(key.first) << (key.second ? " reverse " : " upright ") << HexText(RecordImage(book))
        << '\n';
  if (!demo.WarpTheme.empty()) {
    out << "warp " << demo.WarpTheme;
    // A 0 is left out, as ReadWarp would refuse it.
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
  // Converted for all kinds but used only by the two mouse messages; for keys the value is a key
  // code.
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
  // One frame is added for each poll, even when the device reports failure, so the count of frames
  // stays equal to the count of polls.
  AppendFrames(demo_.Frames, {state_.Axes[0], state_.Axes[1], state_.Axes[2]}, 1, {});
  return ok;
}

void TDemoRecorder::NoteFps(std::int32_t fps) {
  // Only changes are noted. Before the first frame lastFps_ is left alone too, so the same value
  // is noted once a frame exists.
  if (lastFps_ == fps || demo_.Frames.empty()) return;
  LastFrameAlone(demo_.Frames).Fps = fps;
  lastFps_ = fps;
}

void TDemoRecorder::FormMouseDown(platform::TMouseButton b) {
  // Logged before the form acts on it, so the entry is attached to the frame last polled even if
  // handling the message leads to another poll.
  Log({TDemoEvent::MouseDown, static_cast<std::int32_t>(b)});
  form_.FormMouseDown(b);
}

void TDemoRecorder::FormMouseUp(platform::TMouseButton b) {
  Log({TDemoEvent::MouseUp, static_cast<std::int32_t>(b)});
  form_.FormMouseUp(b);
}

// Places messages as the parser's Events does: after the last frame, or before the first. A
// recording and its text therefore agree on where they belong.
void TDemoRecorder::Log(const TDemoEvent& e) {
  (demo_.Frames.empty() ? demo_.Before : demo_.Frames.back().After).push_back(e);
}

// The devices asked for are ignored. The axes come from the entry BeginFrame has moved to, and
// past the end they rest at zero while the poll still succeeds.
bool TDemoPlayer::Poll(std::span<const std::int32_t>) {
  state_ = platform::TInputState{};
  if (!Over()) {
    const auto& axes = demo_.Frames[entry_].Axes;
    for (std::size_t i = 0; i < 3; ++i) state_.Axes[i] = axes[i];
  }
  return true;
}

// Index 0 rewinds; otherwise the position only moves forward. With entries of 3 and 2, index 3
// lands on the first frame of the second entry, and index 5 returns false.
bool TDemoPlayer::BeginFrame(std::size_t index) {
  if (index == 0) {
    fps_ = demo_.InitialFps.value_or(0);
    index_ = 0, entry_ = 0, withinEntry_ = 0;
  }
  for (; index_ < index && !Over(); ++index_) {
    if (++withinEntry_ >= demo_.Frames[entry_].Count) ++entry_, withinEntry_ = 0;
  }
  if (Over()) return false;
  // Looked up only for the frame landed on, so frames have to be begun one by one or a change in
  // between is missed. Without a new value the last one stays in force.
  if (withinEntry_ == 0 && demo_.Frames[entry_].Fps) fps_ = *demo_.Frames[entry_].Fps;
  return true;
}

void TDemoPlayer::DeliverAfter(platform::TFormEvents& form) const {
  // The messages of a run wait for its last frame: with a Count of 5 they go out when withinEntry_
  // is 4.
  if (Over() || withinEntry_ + 1 < demo_.Frames[entry_].Count) return;
  for (const auto& e : demo_.Frames[entry_].After) DeliverDemoEvent(form, e);
}

// Neither looks at the position nor changes it, so a second call would deliver the same messages
// again.
void TDemoPlayer::DeliverBefore(platform::TFormEvents& form) const {
  for (const auto& e : demo_.Before) DeliverDemoEvent(form, e);
}

}  // namespace tabi
