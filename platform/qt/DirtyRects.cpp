#include "DirtyRects.h"

namespace qtbackend {

namespace {

// What one more rectangle costs in a repaint, in pixels of area: its own
// clip, its own blits and its own transfer to the display.
constexpr long long RectangleCost = 64 * 64;

long long area(const QRect& rect)
{
    return static_cast<long long>(rect.width()) * rect.height();
}

bool worthJoining(const QRect& a, const QRect& b)
{
    return area(a.united(b)) <= area(a) + area(b) + RectangleCost;
}

} // namespace

void DirtyRects::add(const QRect& rect)
{
    if (rect.isEmpty())
        return;
    QRect joined = rect;
    // A grown rectangle may now be worth joining with one it passed over.
    for (auto it = rects_.begin(); it != rects_.end();) {
        if (worthJoining(*it, joined)) {
            joined = joined.united(*it);
            rects_.erase(it);
            it = rects_.begin();
        } else {
            ++it;
        }
    }
    rects_.push_back(joined);
}

} // namespace qtbackend
