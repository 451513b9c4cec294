#pragma once

#include "ClientPlacement.h"
#include "platform/painter/Compositor.h"

#include <QRegion>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class QWidget;
struct xcb_connection_t;

namespace qtbackend {

// Puts the painter's frame straight on a form's X11 window. A tick changes a
// few small rectangles; handed to Qt and over from its own frame, each of
// them costs Qt's whole repaint and transfer, more than the race itself.
// Here the X connection carries them, one request a rectangle. Qt's frame is
// not told: what shows the window from that frame (an uncovered window) must
// have it repainted first.
class X11Presenter {
public:
    // A presenter for a shown window, or null where its pixels cannot go
    // this way: not on X11, or a window whose pixels are not 32-bit words of
    // 8-bit red, green and blue in this machine's byte order.
    static std::unique_ptr<X11Presenter> forWindow(const QWidget& window);
    ~X11Presenter();
    X11Presenter(const X11Presenter&) = delete;
    X11Presenter& operator=(const X11Presenter&) = delete;

    // Puts the painter's frame, drawn at scale 1, on these rectangles of the
    // window, where the placement shows the client area: each form pixel
    // goes out as the placement's square block.
    void put(const QRegion& region, const platform::Compositor& painter,
             const ClientPlacement& placement);

private:
    X11Presenter(xcb_connection_t* connection, std::uint32_t window);

    xcb_connection_t* connection_;
    std::uint32_t window_;
    std::uint32_t gc_;
    std::size_t maxRequestBytes_;
    // One rectangle's rows, side by side, as the X request carries them.
    std::vector<std::uint32_t> rows_;
};

} // namespace qtbackend
