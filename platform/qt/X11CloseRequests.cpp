/*
 * Watches the raw X events while a modal box is up and turns the window manager's close request
 * for one window into a direct close(). The constructor looks up the two atoms that mark such a
 * request and installs the filter; without an X connection it does neither, and nothing is
 * filtered.
 */
#include "X11CloseRequests.h"

#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <xcb/xcb.h>

namespace qtbackend {

namespace {

xcb_connection_t* x11Connection()
{
    // The offscreen platform answers as X11 too, without a connection.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

std::uint32_t atom(xcb_connection_t* connection, const char* name)
{
    const auto length = static_cast<std::uint16_t>(std::strlen(name));
    // The reply is allocated with malloc and is the caller's to free; a failed request gives null,
    // hence no atom.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, length, name), nullptr),
        &std::free);
    return reply ? reply->atom : std::uint32_t{XCB_ATOM_NONE};
}

} // namespace

X11CloseRequests::X11CloseRequests(QWidget& window) : window_(window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    wmProtocols_ = atom(connection, "WM_PROTOCOLS");
    wmDeleteWindow_ = atom(connection, "WM_DELETE_WINDOW");
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11CloseRequests::~X11CloseRequests()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11CloseRequests::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    // Without a modal box, Qt delivers the request itself.
    if (eventType != "xcb_generic_event_t" || !QGuiApplication::modalWindow())
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks an event sent by another client: 0xA1 becomes 0x21, a client message.
    if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* request = static_cast<const xcb_client_message_event_t*>(message);
    // internalWinId() reads the id without creating a native window; format 32 makes data32 the
    // valid view.
    if (request->window != window_.internalWinId() || request->format != 32 ||
        request->type != wmProtocols_ || request->data.data32[0] != wmDeleteWindow_)
        return false;
    window_.close();
    // True ends the event here, so Qt does not handle it too.
    return true;
}

} // namespace qtbackend
