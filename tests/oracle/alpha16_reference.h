// The plain one-pair-at-a-time blender the fast one must match bit for bit;
// kept for the tests and the benchmarks, out of the game.
#pragma once

#include <cstdint>

#include "render/alpha16.h"

namespace tabi {

namespace alpha16_reference {
void Blend50Locked(std::uint32_t maskColor, const TSurfaceDesc& target, std::int32_t x, std::int32_t y,
                   const TSurfaceDesc& source, TRect sourceRect, std::uint8_t mode);
void BlendAlphaLocked(std::uint32_t maskColor, const TSurfaceDesc& target, std::int32_t x, std::int32_t y,
                      const TSurfaceDesc& source, TRect sourceRect, std::int32_t alpha, std::uint8_t mode);
void AlphaFillLocked(const TSurfaceDesc& target, TRect rect, std::uint32_t color, std::uint8_t mode);
}  // namespace alpha16_reference

}  // namespace tabi
