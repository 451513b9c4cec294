/*
 * Converts between form pixels and window pixels by one whole scale and an offset, and picks both
 * for a given area; toForm() grows outward to whole form pixels.
 */
#include "ClientPlacement.h"

#include <algorithm>

namespace qtbackend {

QRect ClientPlacement::toWindow(const platform::Rect& rect) const
{
    return QRect(origin.x() + rect.x * scale, origin.y() + rect.y * scale, rect.width * scale,
                 rect.height * scale);
}

QPoint ClientPlacement::toWindow(platform::Point pixel) const
{
    return origin + QPoint(pixel.x, pixel.y) * scale + QPoint(scale / 2, scale / 2);
}

platform::Rect ClientPlacement::toForm(const QRect& rect, QSize client) const
{
    const QRect shown = rect & toWindow(platform::Rect{0, 0, client.width(), client.height()});
    if (shown.isEmpty())
        return {};
    // Within the client area the offsets are never negative: plain division
    // rounds them down.
    const int left = (shown.left() - origin.x()) / scale;
    const int top = (shown.top() - origin.y()) / scale;
    // right() is the last pixel inside, hence the + 1; adding scale - 1 rounds up. At scale 3 and
    // origin 0, window pixels 2 to 3 touch form pixels 0 and 1.
    const int right = (shown.right() + 1 - origin.x() + scale - 1) / scale;
    const int bottom = (shown.bottom() + 1 - origin.y() + scale - 1) / scale;
    return {left, top, right - left, bottom - top};
}

ClientPlacement ClientPlacement::fitted(QSize area, QSize client)
{
    // The client's sides must not be zero. A 640 by 400 client in 1920 by 1080 gets min(3, 2) = 2.
    const int scale =
        std::max(1, std::min(area.width() / client.width(), area.height() / client.height()));
    const QSize used = client * scale;
    return {scale, QPoint((area.width() - used.width()) / 2, (area.height() - used.height()) / 2)};
}

} // namespace qtbackend
