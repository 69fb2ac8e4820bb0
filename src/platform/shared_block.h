// The windows of the running mascots, read from their shared block "Sakura"
// (the Windows mascot link maps the block; this reads its bytes, on any system).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tabi {

constexpr std::size_t MaxMascotWindows = 16;
// Longer identifiers, keys or values are not the block's form.
constexpr std::size_t MaxSharedBlockField = 200;

// Window handles in the order of the block's lines; 0 marks the first empty slot.
using TMascotWindows = std::array<std::uint64_t, MaxMascotWindows>;

// The block: a 4-byte field, then lines of identifier "." key 0x01 value
// CR LF, ended by a NUL (or the end of the mapping). Every line whose key is
// "hwnd" in any letter case gives its value, a decimal number, as a handle;
// up to 16 are taken. A line not of that form (no ".", no 0x01, no CR LF, a
// field over 200 bytes, a hwnd value that is not a number above 0) ends the
// reading with the handles found before it.
TMascotWindows ReadMascotWindows(std::span<const std::uint8_t> block);

// How many slots hold a handle.
std::size_t CountMascotWindows(const TMascotWindows& windows);

}  // namespace tabi
