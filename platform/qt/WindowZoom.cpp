/*
 * Sizes the window to the client area times a whole zoom, or gives it the whole screen. Keys
 * arrive through apply(), which ends in setZoom() or setFullScreen(); both change the window first
 * and then call placeClient(), which tells the window only when the placement differs. The zoom
 * outlives full screen: it can change there, and takes effect on the way back.
 */
#include "WindowZoom.h"

#include "QtFormWindow.h"

#include <QScreen>

#include <algorithm>

namespace qtbackend {

int WindowZoom::maxZoom() const
{
    const QScreen* shownOn = window_.screen();
    if (!shownOn)
        return 1;
    // The window manager's frame takes its room too, once there is one.
    const QSize frame = window_.frameGeometry().size() - window_.size();
    const QSize room = shownOn->availableGeometry().size() - frame;
    const QSize client = window_.clientSize();
    // Whole division drops what does not fill another step: a room of 1900 by 1000 for a client
    // area of 400 by 300 gives 4 and 3, so 3. The floor of 1 also keeps the clamp's bounds in
    // setZoom() in order on a small screen.
    return std::max(1, std::min(room.width() / client.width(), room.height() / client.height()));
}

void WindowZoom::setZoom(int scale)
{
    zoom_ = std::clamp(scale, 1, maxZoom());
    if (fullScreen_)
        return;
    const QSize size = window_.clientSize() * zoom_;
    // Runs before the resize, so it works from the size to come, not from the window's present
    // one.
    keepOnScreen(size);
    window_.setFixedSize(size);
    placeClient();
}

void WindowZoom::keepOnScreen(QSize size)
{
    const QScreen* shownOn = window_.screen();
    if (!window_.isVisible() || !shownOn)
        return;
    const QRect room = shownOn->availableGeometry();
    const QRect frame(window_.frameGeometry().topLeft(),
                      size + window_.frameGeometry().size() - window_.size());
    QPoint at = frame.topLeft();
    // QRect's right() is left + width - 1, hence the + 1. In a room 1920 wide from 0, a frame 1000
    // wide at 1200 moves to 920; one wider than the room keeps its left edge in view, as max comes
    // last.
    at.setX(std::max(room.left(), std::min(at.x(), room.right() + 1 - frame.width())));
    at.setY(std::max(room.top(), std::min(at.y(), room.bottom() + 1 - frame.height())));
    if (at != frame.topLeft())
        window_.move(at);
}

void WindowZoom::setFullScreen(bool on)
{
    // A second call with true would otherwise overwrite windowedAt_ with the full-screen position.
    if (on == fullScreen_)
        return;
    fullScreen_ = on;
    if (on) {
        windowedAt_ = window_.pos();
        // setFixedSize() pinned both limits to the windowed size; they must be lifted before the
        // window can grow.
        window_.setMinimumSize(0, 0);
        window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window_.setWindowState(window_.windowState() | Qt::WindowFullScreen);
        // A window manager makes the window the screen's size; with none,
        // nothing would: the window takes the screen itself.
        if (const QScreen* shownOn = window_.screen())
            window_.setGeometry(shownOn->geometry());
    } else {
        window_.setWindowState(window_.windowState() & ~Qt::WindowFullScreen);
        window_.setFixedSize(window_.clientSize() * zoom_);
        window_.move(windowedAt_);
    }
    // Comes after the resize, since full screen fits the client area to the window's current size.
    placeClient();
    followRace();
}

void WindowZoom::apply(WindowKey key)
{
    switch (key) {
    case WindowKey::None:
        return;
    case WindowKey::ZoomIn:
        setZoom(zoom_ + 1);
        return;
    case WindowKey::ZoomOut:
        setZoom(zoom_ - 1);
        return;
    case WindowKey::NormalSize:
        setZoom(1);
        return;
    case WindowKey::FullScreen:
        setFullScreen(!fullScreen_);
        return;
    }
}

void WindowZoom::placeClient()
{
    const ClientPlacement placement =
        fullScreen_ ? ClientPlacement::fitted(window_.size(), window_.clientSize())
                    : ClientPlacement{zoom_, {}};
    if (placement == placement_)
        return;
    placement_ = placement;
    window_.clientPlaced();
}

void WindowZoom::followRace(bool boxOpening)
{
    // boxOpening shows the pointer even if messageBoxOpen() does not yet report the box.
    if (fullScreen_ && window_.racing() && !boxOpening && !window_.form().messageBoxOpen())
        window_.setCursor(Qt::BlankCursor);
    else
        window_.unsetCursor();
}

} // namespace qtbackend
