// The sixteen colours of the EGA palette, in its order, as 32-bit BGR values ($00BBGGRR): the named
// colours of the program (partitions' parts, list and print colour choices, and entry 11, the marker
// colour displays compare against). Constant for the whole run.
#pragma once
#include <array>
#include <cstdint>

inline constexpr std::array<std::uint32_t, 16> CouleursEGA{
    0x000000, // black
    0x800000, // blue
    0x008000, // green
    0xFFFF00, // cyan
    0x0000FF, // red
    0x800080, // magenta
    0x000080, // brown
    0xC0C0C0, // light grey
    0x808080, // dark grey
    0xFF0000, // light blue
    0x00FF00, // light green
    0xFFFF80, // light cyan
    0x8080FF, // light red
    0xFF00FF, // light magenta
    0x00FFFF, // yellow
    0xFFFFFF, // white
};
