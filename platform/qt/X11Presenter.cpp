/*
 * Copies changed rectangles of the painter's frame to an X window with PutImage requests,
 * converting nothing but the scale. forWindow() first proves that the window's pixels have the
 * same layout as the frame's words, and put() relies on that without testing again. Each rectangle
 * is clipped to the client area, cut into bands that fit one request, enlarged into rows_ and
 * queued; one flush at the end sends what is still waiting.
 */
#include "X11Presenter.h"

#include <QGuiApplication>
#include <QSysInfo>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace qtbackend {

namespace {

// The fixed part of a PutImage request, before its pixels.
constexpr std::size_t PutImageHeader = 24;

// Owns an xcb reply, which comes from malloc and must go back through free.
template <class Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// Whether the window's pixels are 32-bit words holding 8-bit red, green and
// blue as 0x00RRGGBB, read in this machine's byte order: the compositor's
// own words, which then go out as they are.
bool takesCompositorWords(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const bool littleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    if ((setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != littleEndian)
        return false;
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
        &std::free);
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window),
                                        nullptr),
        &std::free);
    // A reply is null when its request failed, for instance because the window is gone; such a
    // window is refused.
    if (!geometry || !attributes || geometry->depth != 24)
        return false;
    // Depth counts the bits that carry colour, not those stored: a server may pack depth 24 into
    // three bytes, which would shift every pixel after the first.
    bool wordPixels = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == 24)
            wordPixels = f.data->bits_per_pixel == 32;
    if (!wordPixels)
        return false;
    // The window names its visual only by id, so the screens' lists are searched for the entry
    // that holds the colour masks.
    for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s))
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d))
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == attributes->visual)
                    return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                           v.data->red_mask == 0xFF0000u && v.data->green_mask == 0xFF00u &&
                           v.data->blue_mask == 0xFFu;
    return false;
}

} // namespace

std::unique_ptr<X11Presenter> X11Presenter::forWindow(const QWidget& window)
{
    // Qt's offscreen platform may answer as X11 too, with no connection.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !connection ||
        !window.windowHandle())
        return nullptr;
    // winId() would create a native window where there is none, which is why windowHandle() is
    // tested before. The id is kept for the presenter's whole life.
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (!takesCompositorWords(connection, id))
        return nullptr;
    return std::unique_ptr<X11Presenter>(new X11Presenter(connection, id));
}

// The server states its longest request in units of four bytes, hence the factor.
X11Presenter::X11Presenter(xcb_connection_t* connection, std::uint32_t window)
    : connection_(connection), window_(window), gc_(xcb_generate_id(connection)),
      maxRequestBytes_(std::size_t(xcb_get_maximum_request_length(connection)) * 4)
{
    xcb_create_gc(connection_, gc_, window_, 0, nullptr);
}

X11Presenter::~X11Presenter()
{
    // The connection lives as long as the application.
    if (qGuiApp)
        xcb_free_gc(connection_, gc_);
}

void X11Presenter::put(const QRegion& region, const platform::Compositor& painter,
                       const ClientPlacement& placement)
{
    const std::vector<std::uint32_t>& frame = painter.frame();
    const int scale = placement.scale;
    // The client area in window pixels: anything of the region outside it has no frame pixels
    // behind it and is cut off below.
    const QRect client =
        placement.toWindow(platform::Rect{0, 0, painter.width(), painter.height()});
    for (const QRect& rect : region) {
        const QRect area = rect & client;
        if (area.isEmpty())
            continue;
        // With a limit of 262140 bytes and a width of 400, a band holds (262140 - 24) / 1600 = 163
        // rows. The minimum of one row keeps the loop below moving.
        const auto width = std::size_t(area.width());
        // A request carries only so many bytes: a tall rectangle goes in bands.
        const int bandRows =
            int(std::max<std::size_t>(1, (maxRequestBytes_ - PutImageHeader) / (width * 4)));
        // Distance into the client area in screen pixels; it is divided by the scale only when a
        // pixel is fetched, so an area may begin in the middle of a block.
        const int left = area.left() - client.left();
        // QRect's bottom() is the last row inside the rectangle, hence the <= here and the + 1
        // below.
        for (int top = area.top(); top <= area.bottom(); top += bandRows) {
            const int rows = std::min(bandRows, area.bottom() + 1 - top);
            rows_.resize(width * std::size_t(rows));
            for (int row = 0; row < rows; ++row) {
                const std::uint32_t* source =
                    &frame[std::size_t((top + row - client.top()) / scale) *
                           std::size_t(painter.width())];
                // At scale 2 with left = 3, the outputs 0, 1 and 2 read source pixels 1, 2 and 2:
                // the first is the right half of a block.
                std::uint32_t* out = &rows_[width * std::size_t(row)];
                if (scale == 1)
                    std::memcpy(out, source + left, width * sizeof(std::uint32_t));
                else
                    for (std::size_t i = 0; i < width; ++i)
                        out[i] = source[(left + int(i)) / scale];
            }
            // Rows of 32-bit pixels need no padding, so rows_ goes out as one piece. xcb is done
            // with the bytes when the call returns, which lets the next band reuse the buffer.
            xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_,
                          std::uint16_t(width), std::uint16_t(rows), std::int16_t(area.left()),
                          std::int16_t(top), 0, 24,
                          std::uint32_t(rows_.size() * sizeof(std::uint32_t)),
                          reinterpret_cast<const std::uint8_t*>(rows_.data()));
        }
    }
    // xcb may hold requests in its own buffer; without this the change could stay off the screen
    // until something else flushes.
    xcb_flush(connection_);
}

} // namespace qtbackend
