// Virtual-key codes the form's key handlers receive, as Windows numbers them.
#pragma once

#include <cstdint>

namespace tabi::vk {

constexpr std::int32_t Back = 0x08;
constexpr std::int32_t Tab = 0x09;
constexpr std::int32_t Return = 0x0D;
constexpr std::int32_t Shift = 0x10;
constexpr std::int32_t Control = 0x11;
constexpr std::int32_t Escape = 0x1B;
constexpr std::int32_t Space = 0x20;
constexpr std::int32_t Prior = 0x21;
constexpr std::int32_t Next = 0x22;
constexpr std::int32_t End = 0x23;
constexpr std::int32_t Home = 0x24;
constexpr std::int32_t Left = 0x25;
constexpr std::int32_t Up = 0x26;
constexpr std::int32_t Right = 0x27;
constexpr std::int32_t Down = 0x28;
constexpr std::int32_t Delete = 0x2E;
// '0'..'9' are 0x30..0x39 and 'A'..'Z' are 0x41..0x5A, as their characters.
constexpr std::int32_t Numpad0 = 0x60;  // .. Numpad9 = 0x69
constexpr std::int32_t F1 = 0x70;       // .. F12 = 0x7B
constexpr std::int32_t F11 = 0x7A;
constexpr std::int32_t F12 = 0x7B;
// The gamepad's pad, as Windows numbers its buttons.
constexpr std::int32_t PadUp = 0xCB;
constexpr std::int32_t PadDown = 0xCC;
constexpr std::int32_t PadLeft = 0xCD;
constexpr std::int32_t PadRight = 0xCE;

}  // namespace tabi::vk
