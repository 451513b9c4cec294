#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

// Whether the windows show through a real X server.
inline bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

inline xcb_connection_t* xConnection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// A window's pixels as the X server holds them, at the display's scale; a
// null image where they are not 32-bit words, as the tests' X server keeps
// 24-bit colour.
inline QImage xPixels(const QWidget& window)
{
    const QSize size = window.size() * window.devicePixelRatio();
    xcb_connection_t* x = xConnection();
    const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
        xcb_get_image_reply(
            x,
            xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, xcb_window_t(window.winId()), 0, 0,
                          std::uint16_t(size.width()), std::uint16_t(size.height()), ~0u),
            nullptr),
        &std::free);
    if (!reply || xcb_get_image_data_length(reply.get()) != size.width() * size.height() * 4)
        return QImage();
    return QImage(xcb_get_image_data(reply.get()), size.width(), size.height(),
                  QImage::Format_RGB32)
        .copy();
}
