/*
 * Does whole-pixel geometry on half-open rectangles: right() and bottom() are the first pixels
 * outside, so an x of 10 and a width of 5 cover pixels 10 to 14.
 */
#pragma once

#include "Point.h"

#include <algorithm>

namespace platform {

// A rectangle of whole pixels in a form's client area.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    // Widened before the multiplication, so that two large sides do not overflow int.
    long long area() const { return empty() ? 0 : static_cast<long long>(width) * height; }
    int right() const { return x + width; }
    int bottom() const { return y + height; }

    Rect intersected(const Rect& other) const
    {
        const int left = std::max(x, other.x);
        const int top = std::max(y, other.y);
        // Clamped at 0 where the two do not meet: spans 0 to 10 and 20 to 25 give left 20, right
        // 10 and a width of 0 rather than -10.
        return {left, top, std::max(0, std::min(right(), other.right()) - left),
                std::max(0, std::min(bottom(), other.bottom()) - top)};
    }
    // The smallest rectangle around both; an empty one adds nothing.
    Rect united(const Rect& other) const
    {
        if (empty())
            return other;
        if (other.empty())
            return *this;
        const int left = std::min(x, other.x);
        const int top = std::min(y, other.y);
        return {left, top, std::max(right(), other.right()) - left,
                std::max(bottom(), other.bottom()) - top};
    }
    bool contains(Point pixel) const
    {
        return pixel.x >= x && pixel.y >= y && pixel.x < right() && pixel.y < bottom();
    }
    bool contains(const Rect& other) const
    {
        // Compares edges only, so an empty rectangle whose edges lie within this one counts as
        // contained.
        return other.x >= x && other.y >= y && other.right() <= right() &&
               other.bottom() <= bottom();
    }
};

} // namespace platform
