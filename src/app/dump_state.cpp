// DumpState: a stable, diffable JSON picture of the game.
#include "app/dump_state.h"

#include <cstdio>
#include <sstream>

#include "content/settings_schema.h"

namespace tabi {

namespace {

// Feeds one 32-bit value into a running FNV-1a hash, low byte first, so the result does not depend
// on the machine's byte order. The cast to unsigned comes first so that the shifts work on plain
// bits: -1 goes in as four 0xFF bytes.
void Mix(std::uint64_t& h, std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) {
    h ^= (u >> (8 * i)) & 0xFFu;
    h *= 1099511628211ULL;
  }
}

// Ends its line with a comma, so another member has to follow it in the object.
template <typename T, std::size_t N>
void Array(std::ostringstream& out, const char* name, const std::array<T, N>& values) {
  out << "  \"" << name << "\": [";
  for (std::size_t i = 0; i < N; ++i) out << (i ? ", " : "") << values[i];
  out << "],\n";
}

std::uint64_t HashBytes(const std::string& bytes) {
  std::uint64_t h = 14695981039346656037ULL;
  // The loop variable is unsigned so that a byte of 0x80 or more is not sign-extended into the
  // upper bits of the hash. Empty input returns the starting value.
  for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ULL;
  return h;
}

// Formats in a stream of its own, so the hex flag does not stick to the caller's stream. There is
// no padding: 10 gives "a".
std::string Hex(std::uint64_t v) {
  std::ostringstream out;
  out << std::hex << v;
  return out.str();
}

// The settings that shape play (those a demo carries), keys and values: the
// window's size or the volume may differ between two runs that agree.
std::string SettingsText(const TSettings& settings) {
  std::string text;
  // The text follows the order of SettingsSchema, so reordering or renaming its demo rows changes
  // SettingsHash even where the values agree.
  for (const TSettingKey& row : SettingsSchema)
    if (row.Has(setting::Demo)) text += std::string(row.Key) + "=" + SettingText(settings, row) + "\n";
  return text;
}

}  // namespace

std::uint64_t HashCells(const TCellGrid& cells) {
  std::uint64_t h = 14695981039346656037ULL;
  for (const TCell& c : cells.All()) {
    // The order of the fields is part of the hash: adding or moving one makes hashes from earlier
    // dumps incomparable.
    for (std::int32_t v : {c.X, c.Y, c.VX, c.VY, c.Kind, c.Variant, c.Shape, c.Hits, c.Fuse, c.Flash, c.Blast})
      Mix(h, v);
  }
  return h;
}

namespace {

// The name's bytes as they are, all but visible ASCII escaped.
std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += ch;
    } else {
      // An escape takes six characters and the terminating null, so eight bytes are enough.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    }
  }
  return out + "\"";
}

}  // namespace

std::string DumpState(const TGame& game) {
  const auto& sc = game.SceneState;
  const auto& s = game.Session;
  const auto& p = game.Playfield;
  std::ostringstream out;
  out << "{\n";
  // int{} makes a byte-sized value print as a number; streamed bare it would come out as a
  // character.
  out << "  \"Scene\": " << int{sc.Scene} << ",\n";
  out << "  \"ReturnScene\": " << int{sc.ReturnScene} << ",\n";
  out << "  \"SceneTimer\": " << sc.SceneTimer << ",\n";
  out << "  \"RecordsPage\": " << sc.RecordsPage << ",\n";
  out << "  \"Session\": {"
      << "\"Mode\": " << int{s.Mode} << ", \"Theme\": " << s.Theme << ", \"Stage\": " << s.Stage
      << ", \"Reverse\": " << int{s.Reverse} << ", \"Score\": " << s.Score << ", \"Rest\": " << s.Rest
      << ", \"PlayTime\": " << s.PlayTime << ", \"ClockPhase\": " << s.ClockPhase
      << ", \"StageStartTime\": " << s.StageStartTime << ", \"StageBlocks\": " << s.StageBlocks
      << ", \"TimeBonus\": " << s.TimeBonus << ", \"MaxHit\": " << s.MaxHit << ", \"Broken\": " << s.Broken
      << ", \"LifeGauge\": " << s.LifeGauge << ", \"TokenChain\": " << s.TokenChain
      << ", \"KeepClock\": " << int{s.KeepClock} << ", \"NewScoreRecord\": " << int{s.NewScoreRecord}
      << ", \"NewTimeRecord\": " << int{s.NewTimeRecord} << ", \"ScoreRank\": " << s.ScoreRank
      << ", \"TimeRank\": " << s.TimeRank << ", \"BrokenRank\": " << s.BrokenRank << "},\n";
  out << "  \"BlocksLeft\": " << p.BlocksLeft << ",\n";
  out << "  \"Balls\": [";
  for (std::size_t i = 0; i < p.Balls.size(); ++i) {
    const auto& b = p.Balls[i];
    out << (i ? ", " : "") << '[' << b.X << ", " << b.Y << ", " << b.VX << ", " << b.VY << ']';
  }
  out << "],\n";
  out << "  \"Bar\": {\"BarX\": " << p.BarX << ", \"BarY\": " << p.BarY << ", \"BarSize\": " << p.BarSize
      << ", \"BarVelocity\": " << p.BarVelocity << "},\n";
  Array(out, "ItemStock", p.ItemStock);
  Array(out, "ItemProgress", p.ItemProgress);
  Array(out, "ItemTimer", p.ItemTimer);
  out << "  \"SelectedItem\": " << p.SelectedItem << ",\n";
  out << "  \"NameEntry\": " << JsonString(game.Settings.NameEntry) << ", \"Check\": " << game.Settings.Check << ",\n";
  // std::hex stays set on the stream, so std::dec has to follow, or the frame count below would
  // print in hex.
  out << "  \"CellsHash\": \"" << std::hex << HashCells(p.Cells) << std::dec << "\",\n";
  out << "  \"Frames\": " << game.FramesRun << ",\n";
  out << "  \"ReplaysWatched\": " << game.ReplaysWatched << ",\n";
  out << "  \"Random\": \"" << Hex(game.Random.State()) << "\",\n";
  out << "  \"Cosmetic\": \"" << Hex(game.Cosmetic.State()) << "\",\n";
  out << "  \"SettingsHash\": \"" << Hex(HashBytes(SettingsText(game.Settings))) << "\",\n";
  // Each record book the run read or saved, as it stands.
  out << "  \"Records\": {";
  // The map is walked without an index, so this flag places the commas; with no books the object
  // stays empty.
  bool first = true;
  for (const auto& [key, book] : game.RunInputs.Touched()) {
    const auto image = RecordImage(book);
    // The suffix keeps the two books that share a name under separate keys.
    out << (first ? "" : ", ") << JsonString(key.first + (key.second ? " reverse" : "")) << ": \""
        << Hex(HashBytes(std::string(image.begin(), image.end()))) << '"';
    first = false;
  }
  // The last member takes no comma, so new ones belong above it.
  out << "}\n";
  out << "}\n";
  return out.str();
}

}  // namespace tabi
