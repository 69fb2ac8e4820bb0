// Fuzz target: the demo and input-script reader, and a format/parse round trip
// of whatever it accepts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/demo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  tabi::TDemo demo;
  std::string error;
  if (!tabi::ParseDemo(text, demo, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  if (tabi::DemoLength(demo) > tabi::MaxDemoFrames) __builtin_trap();
  tabi::TDemo back;
  if (!tabi::ParseDemo(tabi::FormatDemo(demo), back, error)) __builtin_trap();
  if (back.Frames != demo.Frames || back.Seed != demo.Seed || back.Before != demo.Before) __builtin_trap();
  return 0;
}
