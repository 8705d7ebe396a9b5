// SPDX-License-Identifier: GPL-3.0-or-later
// Little-endian numbers as the settings, high-score and saved-game files hold them.
#include "store/store.h"

// Keeps the low eight bits, so -1 becomes 255 and 256 becomes 0.
std::uint8_t low_byte(std::int32_t v) { return static_cast<std::uint8_t>(v & 0xFF); }

void put16(std::uint8_t* p, std::int32_t v) {
    p[0] = low_byte(v);
    p[1] = low_byte(v >> 8);
}

void put32(std::uint8_t* p, std::int32_t v) {
    put16(p, v);
    put16(p + 2, v >> 16);
}

// The cast restores the sign: bytes FF FF join to 65535 and return as -1.
std::int16_t get16(const std::uint8_t* p) { return static_cast<std::int16_t>(p[0] | p[1] << 8); }

std::int32_t get32(const std::uint8_t* p) {
    // Unsigned before shifting, since a top byte of 0x80 or more would overflow int.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                     static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}
