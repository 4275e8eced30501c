// The halves of a message's packed parameters.
#pragma once
#include <cstdint>

namespace ks {

// value AND 0xFFFF (unsigned): not for mouse coordinates, use LParamX.
inline std::int32_t LowWord(std::uint32_t value) { return static_cast<std::int32_t>(value & 0xFFFFu); }
// value shifted right by 16 with the sign kept.
inline std::int32_t HighWord(std::uint32_t value) { return static_cast<std::int32_t>(value) >> 16; }
// Mouse position from a message's lParam, both halves sign-extended (a point left of or above
// the window comes out negative).
inline std::int32_t LParamX(std::intptr_t lParam) { return static_cast<std::int16_t>(lParam & 0xFFFF); }
inline std::int32_t LParamY(std::intptr_t lParam) { return static_cast<std::int16_t>((lParam >> 16) & 0xFFFF); }

} // namespace ks
