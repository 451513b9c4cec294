#pragma once

#include "platform/forms/Point.h"
#include "platform/forms/Rect.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace qtbackend {

// Where the form's client area lies in its window: every form pixel a
// square of scale × scale window pixels, the area's corner at origin. Every
// place the window reckons between the form's pixels and its own, where a
// control lies, where a click goes, what a repaint covers, goes through here.
struct ClientPlacement {
    int scale = 1;
    QPoint origin;

    QRect toWindow(const platform::Rect& rect) const;
    // The middle of the window's block for a form pixel.
    QPoint toWindow(platform::Point pixel) const;
    // The form pixels a rectangle of the window touches, whole, within a
    // client area of that size.
    platform::Rect toForm(const QRect& rect, QSize client) const;

    // The largest whole scale at which the client area fits in an area
    // (1 where it does not fit at all), centred there.
    static ClientPlacement fitted(QSize area, QSize client);

    bool operator==(const ClientPlacement& other) const
    {
        return scale == other.scale && origin == other.origin;
    }
    bool operator!=(const ClientPlacement& other) const { return !(*this == other); }
};

// How the window first shows: the player's --scale and --fullscreen.
struct WindowSize {
    int scale = 1;
    bool fullScreen = false;
};

} // namespace qtbackend
