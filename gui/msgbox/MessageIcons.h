// The message boxes' own icons, carried in the executable as PNG data (drawn by
// scripts/make_message_icons.py, kept in gui/msgbox/icons/ and compiled in at build time), so a
// box looks the same wherever it runs: 1 question, 2 information, 3 warning, 4 error, 32 x 32.
#pragma once
#include <cstdint>
#include <vector>

namespace ks {

constexpr int kMessageIconCount = 4;

// PNG bytes of icon number (1 to 4); empty for another number.
std::vector<std::uint8_t> MessageIconBytes(int number);

// The four icons joined in order into one strip, one 0xFF00FF column after each (the default
// icon strip of a message box).
std::vector<std::uint8_t> DefaultMessageIconStrip();

} // namespace ks
