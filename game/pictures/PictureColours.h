#pragma once

#include <cstdint>

// The colours the game's pictures are drawn in, as 0xAARRGGBB. Every one is
// opaque: no picture has a see-through pixel, so a sprite always covers its
// whole rectangle and shows road grey over the verge.
namespace pictures::colours {

constexpr std::uint32_t verge = 0xFF94DE52;
constexpr std::uint32_t road = 0xFFC6C6C6; // also every sprite's background
constexpr std::uint32_t black = 0xFF000000;
constexpr std::uint32_t tyre = 0xFF210000; // the very dark red of the tyre tops
constexpr std::uint32_t red = 0xFFFF0000;
constexpr std::uint32_t grey = 0xFF848484;
constexpr std::uint32_t blue = 0xFF0000FF;
constexpr std::uint32_t navy = 0xFF000084;
constexpr std::uint32_t orange = 0xFFFF9400;
constexpr std::uint32_t magenta = 0xFFFF00FF;
constexpr std::uint32_t white = 0xFFFFFFFF;

// The icon keeps to the sixteen standard colours, so its greys are the
// standard ones rather than the road's.
constexpr std::uint32_t iconGrey = 0xFF808080;
constexpr std::uint32_t iconLightGrey = 0xFFC0C0C0;

} // namespace pictures::colours
