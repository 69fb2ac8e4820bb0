// Fuzz target: the MIDI check that stands before the synthesizer.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/midi_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const tabi::platform::TMidiCheck check = tabi::platform::CheckMidi(bytes);
  if (!check.Ok) {
    if (check.Problem.empty()) __builtin_trap();
    return 0;
  }
  // What passed lies inside the file, and passes again on its own.
  if (check.Offset > size || check.Length > size - check.Offset) __builtin_trap();
  const tabi::platform::TMidiCheck inner = tabi::platform::CheckMidi(bytes.subspan(check.Offset, check.Length));
  if (!inner.Ok || inner.Offset != 0 || inner.Length != check.Length) __builtin_trap();
  return 0;
}
