// Sound effects: layers of oscillators and noise with pitch sweeps and
// envelopes, mixed, normalised below full scale and written as 16-bit mono WAV.
#include <numbers>
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "assets.h"
#include "audio_gen.h"

namespace tabi::assetgen {

namespace {

using TParams = std::map<std::string, std::string>;

// Each word is cut at its first "=", so "f0=440" becomes key "f0" with value "440". A word without
// "=", such as the leading "layer", is dropped, and a repeated key keeps its last value.
TParams ParseParams(const std::vector<std::string>& words) {
  TParams p;
  for (const std::string& w : words)
    if (const std::size_t eq = w.find('='); eq != std::string::npos) p[w.substr(0, eq)] = w.substr(eq + 1);
  return p;
}

// A missing key gives the fallback, but a value that does not start with a number makes std::stod
// throw.
double Num(const TParams& p, const std::string& key, double fallback) {
  const auto it = p.find(key);
  return it == p.end() ? fallback : std::stod(it->second);
}

std::string Text(const TParams& p, const std::string& key, const std::string& fallback) {
  const auto it = p.find(key);
  return it == p.end() ? fallback : it->second;
}

// Splits the comma list of semitone offsets, so "0,4,7" gives 0, 4 and 7. The extra comma flushes
// the last item, and the result holds at least one entry, which RenderLayer relies on when it
// takes size() - 1.
std::vector<double> Steps(const TParams& p) {
  std::vector<double> out;
  std::string item;
  for (char c : Text(p, "steps", "0") + ",") {
    if (c == ',')
      out.push_back(std::stod(item)), item.clear();
    else
      item += c;
  }
  return out;
}

// Band-limited step correction (PolyBLEP): smooths the jumps of square and
// saw waves so that their upper harmonics do not fold back as harsh aliases.
double Blep(double t, double dt) {
  // Here t is the phase in 0..1 and dt the phase step per sample. Only the samples within one step
  // of the wrap are changed: the value climbs from 0 to 1 just before it, jumps to -1 at it and
  // returns to 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// One layer added into the mix.
void RenderLayer(std::vector<double>& mix, int rate, const TParams& p) {
  const std::string wave = Text(p, "wave", "sine");
  // Without f1 the pitch stays at f0, because the sweep ratio is then 1.
  const double f0 = Num(p, "f0", 440), f1 = Num(p, "f1", f0);
  const double start = Num(p, "start", 0), dur = Num(p, "dur", 0.1);
  const double attack = Num(p, "attack", 0.002), release = Num(p, "release", 0.02), decay = Num(p, "decay", 0);
  const double gain = Num(p, "gain", 0.5), duty = Num(p, "duty", 0.5);
  const double vibRate = Num(p, "vib", 0), vibDepth = Num(p, "vibdepth", 0);
  const std::vector<double> steps = Steps(p);
  const double stepDur = Num(p, "stepdur", dur);
  const bool linear = Text(p, "sweep", "exp") == "lin";
  std::uint32_t noise = 0x12345678u, held = 0;
  double phase = 0, lastPhase = 0;
  const int first = static_cast<int>(std::nearbyint(start * rate)),
            count = static_cast<int>(std::nearbyint(dur * rate));
  // The mix only grows, so layers may overlap or come in any order in the source.
  if (first + count > static_cast<int>(mix.size())) mix.resize(static_cast<std::size_t>(first + count), 0.0);
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate, u = t / dur;
    // u runs from 0 towards 1 over the layer. Halfway from 440 to 880 the linear sweep is at 660,
    // the exponential one at about 622, which is an even musical glide.
    double f = linear ? f0 + (f1 - f0) * u : f0 * std::pow(f1 / f0, u);
    // With stepdur 0.05, t = 0.12 picks entry 2; past the end of the list the last entry holds.
    const std::size_t step = std::min(steps.size() - 1, static_cast<std::size_t>(t / stepDur));
    f *= std::pow(2.0, (steps[step] + vibDepth * std::sin(2 * std::numbers::pi * vibRate * t)) / 12.0);
    // Phase is summed sample by sample instead of computed as f * t, so the wave stays continuous
    // while the pitch moves.
    phase += f / rate;
    const double ph = phase - std::floor(phase);
    double s = 0;
    if (wave == "sine")
      s = std::sin(2 * std::numbers::pi * ph);
    else if (wave == "square") {
      const double dt = f / rate;
      // The rise at phase 0 and the fall at phase duty each get their own correction; adding 1 -
      // duty moves the fall to phase 0, where Blep expects the jump.
      s = (ph < duty ? 1.0 : -1.0) + Blep(ph, dt) - Blep(std::fmod(ph + 1.0 - duty, 1.0), dt);
    } else if (wave == "triangle")
      s = ph < 0.5 ? 4 * ph - 1 : 3 - 4 * ph;
    else if (wave == "saw")
      s = 2 * ph - 1 - Blep(ph, f / rate);
    else if (wave == "noise") {
      // A new random value is drawn only when the phase enters another cycle, so the frequency
      // sets how coarse the noise is: at rate 22050 and 2205 Hz each value lasts about 10 samples.
      if (std::floor(phase) != std::floor(lastPhase)) held = noise = noise * 1664525u + 1013904223u;
      s = (held >> 16) / 32768.0 - 1.0;
    } else {
      throw std::runtime_error("unknown wave " + wave);
    }
    lastPhase = phase;
    double env = std::min(1.0, t / std::max(attack, 1e-6));
    if (decay > 0) env *= std::exp(-t / decay);
    // The last sample lies at least half a sample before dur, so dur - t stays positive and a
    // release of 0 never reaches the division.
    if (dur - t < release) env *= (dur - t) / release;
    mix[static_cast<std::size_t>(first + i)] += s * env * gain;
  }
}

std::vector<std::uint8_t> EncodeWave(const std::vector<double>& samples, int rate) {
  std::vector<std::uint8_t> out;
  auto u16 = [&out](std::uint32_t v) {
    out.push_back(v & 255);
    out.push_back(v >> 8 & 255);
  };
  auto u32 = [&u16](std::uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  auto tag = [&out](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
  };
  const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size() * 2);
  tag("RIFF");
  // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36, plus the
  // samples.
  u32(36 + dataSize);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * 2));
  u16(2);
  u16(16);
  tag("data");
  u32(dataSize);
  for (double s : samples) {
    const auto v = static_cast<std::int32_t>(std::nearbyint(std::clamp(s, -1.0, 1.0) * 32767.0));
    // Going through 16 bits first keeps a negative sample's two's complement pattern: -1 is
    // written as FF FF.
    u16(static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))));
  }
  return out;
}

}  // namespace

std::vector<TWaveFile> MakeWaves(const std::string& assetsDir) {
  std::vector<TWaveFile> out;
  for (const TSection& s : ReadSections(assetsDir + "/sounds.txt")) {
    if (s.Kind != "sound") continue;
    const TParams head = ParseParams(s.Args);
    const int rate = static_cast<int>(Num(head, "rate", 22050));
    std::vector<double> mix;
    for (const std::string& row : s.Rows) {
      std::vector<std::string> words;
      std::string w;
      for (char c : row + " ") {
        if (c == ' ') {
          if (!w.empty()) words.push_back(w);
          w.clear();
        } else {
          w += c;
        }
      }
      if (!words.empty() && words[0] == "layer") RenderLayer(mix, rate, ParseParams(words));
    }
    double peak = 0;
    for (double v : mix) peak = std::max(peak, std::fabs(v));
    const double level = Num(head, "level", 0.8);
    // Scales the loudest sample to level: a peak of 1.6 with level 0.8 halves everything. A silent
    // mix would divide by zero, hence the test.
    for (double& v : mix) v = peak > 0 ? v * level / peak : 0.0;
    // The last 2 ms, 44 samples at rate 22050, ramp down to exactly 0 so that the sound does not
    // end in a click.
    const std::size_t fade = std::min<std::size_t>(mix.size(), static_cast<std::size_t>(rate / 500));
    for (std::size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= static_cast<double>(i) / fade;
    out.push_back({s.Name, EncodeWave(mix, rate)});
  }
  return out;
}

}  // namespace tabi::assetgen
