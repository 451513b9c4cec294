#pragma once

#include <QRect>

#include <vector>

namespace qtbackend {

// The places of the window that changed during one tick, kept as a few
// rectangles. Two places close together become one rectangle; places far
// apart (the score at the top, the car at the bottom) stay apart, so that no
// more is repainted and handed to the display than a little around them.
class DirtyRects {
public:
    void add(const QRect& rect);
    const std::vector<QRect>& rects() const { return rects_; }
    void clear() { rects_.clear(); }

private:
    std::vector<QRect> rects_;
};

} // namespace qtbackend
