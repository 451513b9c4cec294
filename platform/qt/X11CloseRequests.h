#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>

class QWidget;

namespace qtbackend {

// Closing the window ends the game, even while the game-over box is up. Qt
// drops a close request for a window that a modal box blocks; on X11 this
// filter takes the close box's request from the X events and closes the
// window itself. Elsewhere it does nothing.
class X11CloseRequests : public QAbstractNativeEventFilter {
public:
    explicit X11CloseRequests(QWidget& window);
    ~X11CloseRequests() override;

    X11CloseRequests(const X11CloseRequests&) = delete;
    X11CloseRequests& operator=(const X11CloseRequests&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override;

private:
    QWidget& window_;
    std::uint32_t wmProtocols_ = 0;
    std::uint32_t wmDeleteWindow_ = 0;
};

} // namespace qtbackend
