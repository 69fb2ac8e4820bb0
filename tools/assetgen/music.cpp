// Music: note lists of assets/music/*.txt written as Standard MIDI Files
// (format 1, one track per part), and the game tracks of each theme.
#include <algorithm>
#include <map>
#include <stdexcept>

#include "assets.h"
#include "audio_gen.h"
#include "sheetlayout/sheet_layout.h"
#include "sheets.h"

namespace tabi::assetgen {

namespace {

// Divides evenly for the usual lengths: a sixteenth is 120, a dotted sixteenth 180, an eighth
// triplet ("/12") 160.
constexpr int Ticks = 480;  // per quarter note

// Start counts ticks from the beginning of the part, not of its bar. Several keys sound together
// as a chord.
struct TNote {
  int Start, Length;
  std::vector<int> Keys;  // empty: a rest
};

// Length is the running end of the notes, where the next one starts. ParseNotes leaves it on a bar
// line, a multiple of 1920 ticks.
struct TPart {
  int Channel = 0, Program = 0, Volume = 100, Velocity = 96;
  std::vector<TNote> Notes;
  int Length = 0;
};

struct TTune {
  int Tempo = 120;  // quarter notes a minute
  std::vector<TPart> Parts;
};

// The first argument that begins with "key=" wins. A value that does not start with a number makes
// std::stoi throw.
int Param(const std::vector<std::string>& args, const std::string& key, int fallback) {
  for (const std::string& a : args)
    if (a.rfind(key + "=", 0) == 0) return std::stoi(a.substr(key.size() + 1));
  return fallback;
}

// "C5", "F#4", "Bb3" (C4 = 60) or a drum: k kick, s snare, h hat, o open hat, c crash, t tom, r ride.
int KeyNumber(const std::string& name) {
  static const std::map<char, int> drums{{'k', 36}, {'s', 38}, {'h', 42}, {'o', 46}, {'c', 49}, {'t', 45}, {'r', 51}};
  // Only one-character names can be drums, so lower-case 'c' is the crash while "C4" goes on to
  // the note table.
  if (name.size() == 1 && drums.count(name[0])) return drums.at(name[0]);
  static const std::map<char, int> steps{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  if (name.empty() || !steps.count(name[0])) throw std::runtime_error("bad note " + name);
  int key = steps.at(name[0]);
  std::size_t i = 1;
  // Accidentals add up before the octave is read: "Bb3" is 11 - 1 + 12 * 4 = 58.
  for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) key += name[i] == '#' ? 1 : -1;
  return key + 12 * (std::stoi(name.substr(i)) + 1);
}

// "/8" an eighth, "/4." a dotted quarter, "/2" a half.
int Duration(const std::string& d) {
  const bool dotted = !d.empty() && d.back() == '.';
  const int div = std::stoi(dotted ? d.substr(0, d.size() - 1) : d);
  // A whole note is 1920 ticks, so "/8" gives 240 and "/4." gives 480 * 3 / 2 = 720. A divisor
  // that does not divide 1920 is rounded down, and the bar check may then refuse the row.
  const int t = Ticks * 4 / div;
  return dotted ? t * 3 / 2 : t;
}

// One bar of 4/4 a row; a row of another length is a typing error.
void ParseNotes(TPart& part, const std::string& row) {
  const int barStart = part.Length;
  std::string word;
  // The added space ends the last word, as the added '+' below ends the last key.
  for (char c : row + " ") {
    if (c != ' ') {
      word += c;
      continue;
    }
    if (word.empty()) continue;
    const std::size_t slash = word.find('/');
    if (slash == std::string::npos) throw std::runtime_error("note without length: " + word);
    TNote n{part.Length, Duration(word.substr(slash + 1)), {}};
    const std::string keys = word.substr(0, slash);
    // A rest keeps its empty key list but still advances part.Length, so later notes start on
    // time.
    if (keys != "r") {
      std::string k;
      for (char ch : keys + "+") {
        if (ch == '+')
          n.Keys.push_back(KeyNumber(k)), k.clear();
        else
          k += ch;
      }
    }
    part.Length += n.Length;
    part.Notes.push_back(n);
    word.clear();
  }
  // "C4+E4/2 r/4 G4/4" passes with 960 + 480 + 480 = 1920 ticks.
  if (part.Length - barStart != 4 * Ticks) throw std::runtime_error("not one bar: " + row);
}

TTune ReadTune(const std::string& path) {
  TTune tune;
  for (const TSection& s : ReadSections(path)) {
    if (s.Kind == "tune") {
      std::vector<std::string> args = s.Args;
      // The section reader takes the word after the kind as the name, so in "tune tempo=132" the
      // setting lands there. Putting it back among the arguments lets Param find it; the part
      // branch does the same.
      args.insert(args.begin(), s.Name);
      tune.Tempo = Param(args, "tempo", 120);
    } else if (s.Kind == "part") {
      std::vector<std::string> args = s.Args;
      args.insert(args.begin(), s.Name);
      TPart p;
      p.Channel = Param(args, "ch", 0);
      p.Program = Param(args, "program", 0);
      p.Volume = Param(args, "volume", 100);
      p.Velocity = Param(args, "velocity", 96);
      // Rows follow one another in time, each starting where the last one ended.
      for (const std::string& row : s.Rows) ParseNotes(p, row);
      tune.Parts.push_back(std::move(p));
    }
  }
  if (tune.Parts.empty()) throw std::runtime_error(path + ": no parts");
  return tune;
}

// MIDI's variable-length number: seven bits a byte, high group first, the top bit set on all but
// the last byte. The groups are collected from the low end and written backwards: 200 becomes 81
// 48 in hex. Five bytes are enough for 32 bits.
void VarLen(std::vector<std::uint8_t>& out, std::uint32_t v) {
  std::uint8_t buf[5];
  int n = 0;
  buf[n++] = v & 0x7F;
  while (v >>= 7) buf[n++] = static_cast<std::uint8_t>((v & 0x7F) | 0x80);
  while (n) out.push_back(buf[--n]);
}

// Tick is absolute from the start of the track; TrackBytes turns it into the difference the file
// stores. Order ranks events on the same tick, lowest first.
struct TEvent {
  int Tick, Order;
  std::vector<std::uint8_t> Data;
};

std::vector<std::uint8_t> Chunk(const char* tag, const std::vector<std::uint8_t>& body) {
  std::vector<std::uint8_t> out(tag, tag + 4);
  const std::uint32_t n = static_cast<std::uint32_t>(body.size());
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(n >> s & 255));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::vector<std::uint8_t> TrackBytes(std::vector<TEvent> events, int end) {
  // EncodeTune adds events note by note, so they are out of time order here, and an unsorted list
  // would give negative differences. On one tick, note-offs (2) come before note-ons (3), so a
  // repeated key is not silenced just as it starts.
  std::stable_sort(events.begin(), events.end(), [](const TEvent& a, const TEvent& b) {
    return a.Tick != b.Tick ? a.Tick < b.Tick : a.Order < b.Order;
  });
  std::vector<std::uint8_t> body;
  int now = 0;
  for (const TEvent& e : events) {
    VarLen(body, static_cast<std::uint32_t>(e.Tick - now));
    body.insert(body.end(), e.Data.begin(), e.Data.end());
    now = e.Tick;
  }
  // The end marker waits until the common length, so the tracks finish together. When the last
  // note-off lies past it, the wait is 0.
  VarLen(body, static_cast<std::uint32_t>(std::max(0, end - now)));
  body.insert(body.end(), {0xFF, 0x2F, 0x00});
  return Chunk("MTrk", body);
}

// The tune as a MIDI file: parts shorter than the longest repeat to fill it.
std::vector<std::uint8_t> EncodeTune(const TTune& tune, int transpose, int tempoPercent) {
  // The longest part sets the length of the tune.
  int length = 0;
  for (const TPart& p : tune.Parts) length = std::max(length, p.Length);
  std::vector<std::uint8_t> file;
  // Format 1, then the track count with one extra for the tempo track, then 480 ticks a quarter as
  // two bytes, high first.
  const std::vector<std::uint8_t> header{0,          1,          0, static_cast<std::uint8_t>(tune.Parts.size() + 1),
                                         Ticks >> 8, Ticks & 255};
  const std::vector<std::uint8_t> h = Chunk("MThd", header);
  file.insert(file.end(), h.begin(), h.end());
  // MIDI stores microseconds a quarter note. Tempo 120 at 100 percent gives 500000; at 104 percent
  // the integer division makes 124 and then 483870.
  const std::uint32_t usPerQuarter = static_cast<std::uint32_t>(60000000 / (tune.Tempo * tempoPercent / 100));
  std::vector<TEvent> meta{
      {0,
       0,
       {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(usPerQuarter >> 16),
        static_cast<std::uint8_t>(usPerQuarter >> 8 & 255), static_cast<std::uint8_t>(usPerQuarter & 255)}},
      {0, 1, {0xFF, 0x58, 0x04, 4, 2, 24, 8}}};
  const std::vector<std::uint8_t> m = TrackBytes(meta, length);
  file.insert(file.end(), m.begin(), m.end());
  for (const TPart& p : tune.Parts) {
    const std::uint8_t ch = static_cast<std::uint8_t>(p.Channel & 15);
    // Program and volume rank before note-ons, so they are in force for a note on tick 0.
    std::vector<TEvent> ev{
        {0, 0, {static_cast<std::uint8_t>(0xC0 | ch), static_cast<std::uint8_t>(p.Program & 127)}},
        {0, 1, {static_cast<std::uint8_t>(0xB0 | ch), 7, static_cast<std::uint8_t>(p.Volume & 127)}}};
    // Channel 9 holds the drums, where a key number selects an instrument; shifting it would swap
    // the drum rather than change its pitch.
    const int shift = ch == 9 ? 0 : transpose;
    // A part without notes has length 0 and would never advance base, so it is skipped here and
    // keeps only its program and volume.
    for (int base = 0; p.Length > 0 && base < length; base += p.Length)
      for (const TNote& n : p.Notes) {
        // Notes are stored in order of start, so the first one at or past the end finishes this
        // repeat.
        if (base + n.Start >= length) break;
        for (int key : n.Keys) {
          const std::uint8_t k = static_cast<std::uint8_t>(std::clamp(key + shift, 0, 127));
          // Melodic notes stop 30 ticks early, so that repeated keys are heard apart: a quarter
          // sounds for 450 of its 480 ticks. A "/64" note is itself 30 ticks, and the lower limit
          // of 1 keeps its note-off after its note-on.
          const int off = base + n.Start + std::max(1, n.Length - (ch == 9 ? 0 : Ticks / 16));
          ev.push_back(
              {base + n.Start, 3, {static_cast<std::uint8_t>(0x90 | ch), k, static_cast<std::uint8_t>(p.Velocity)}});
          ev.push_back({off, 2, {static_cast<std::uint8_t>(0x80 | ch), k, 0}});
        }
      }
    const std::vector<std::uint8_t> t = TrackBytes(ev, length);
    file.insert(file.end(), t.begin(), t.end());
  }
  return file;
}

}  // namespace

// Menu tunes are written once as they stand. A missing or faulty note list throws, so no partial
// set is returned.
std::vector<TMidiFile> MakeTracks(const std::string& assetsDir, const std::vector<std::string>& themes) {
  std::vector<TMidiFile> out;
  for (const char* name : MenuTracks)
    out.push_back(
        {std::string("midi/") + name + ".mid", EncodeTune(ReadTune(assetsDir + "/music/" + name + ".txt"), 0, 100)});
  // The game tunes in turn; later numbers play them in other keys and a little faster.
  std::vector<TTune> games;
  for (const char* name : {"game_bright", "game_drive", "game_mystery", "game_calm", "game_hero"})
    games.push_back(ReadTune(assetsDir + "/music/" + name + ".txt"));
  // Read by round, in pairs: round 1 is two semitones up and 4 percent faster, round 2 three
  // semitones down at normal speed.
  static constexpr int transposes[4] = {0, 2, -3, 5}, tempos[4] = {100, 104, 100, 108};
  for (const std::string& theme : themes)
    for (int n = 1; n <= GameTracks; ++n) {
      // Each theme enters the list of tunes at its own place, so themes need not open with the
      // same one.
      const std::size_t first = theme == "2424v03" ? 0 : (theme == "hanabi" ? 2 : ThemeSeed(theme) % games.size());
      const std::size_t tune = (static_cast<std::size_t>(n) - 1 + first) % games.size();
      // With five tunes, n = 1..5 is round 0 and n = 6..10 round 1. For "hanabi", n = 1 plays
      // game_mystery, n = 4 wraps round to game_bright, and n = 6 is game_mystery again in round
      // 1.
      const int round = (n - 1) / static_cast<int>(games.size()) % 4;
      out.push_back({"midi/" + theme + "/game" + std::to_string(n) + ".mid",
                     EncodeTune(games[tune], transposes[round], tempos[round])});
    }
  return out;
}

}  // namespace tabi::assetgen
