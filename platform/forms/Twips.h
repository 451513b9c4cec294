#pragma once

#include <cmath>

namespace platform {

// The layout is drawn for 15 twips to a screen pixel.
constexpr int TwipsPerPixel = 15;

// The pixel that a twip position or size falls on, rounded to the nearest.
inline int toPixels(double twips)
{
    return static_cast<int>(std::floor(twips / TwipsPerPixel + 0.5));
}

} // namespace platform
