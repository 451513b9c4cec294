#include "FrameFlusher.h"

#include "QtFormWindow.h"
#include "QtTextFace.h"
#include "RepaintProbe.h"
#include "X11Presenter.h"

#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

namespace qtbackend {

using platform::Control;

namespace {

// Screen pixels to a form pixel for the painter: a fractional display scale
// takes the next whole one, and Qt brings the frame down to the display.
int painterScale(qreal devicePixelRatio)
{
    return std::max(1, int(std::ceil(devicePixelRatio - 1e-9)));
}

} // namespace

FrameFlusher::FrameFlusher(QtFormWindow& window, platform::Form& form)
    : window_(window),
      face_(std::make_unique<QtTextFace>(window.font(), window.palette(),
                                         painterScale(window.devicePixelRatioF()))),
      compositor_(form, *face_)
{}

FrameFlusher::~FrameFlusher() = default;

FrameFlusher::Tick::Tick(FrameFlusher& flusher)
    : flusher_(flusher), outer_(std::exchange(flusher.inTick_, true))
{}

FrameFlusher::Tick::~Tick()
{
    flusher_.inTick_ = outer_;
    flusher_.flush(Paint::Now);
}

void FrameFlusher::showGhost(const platform::GhostCar& ghost)
{
    compositor_.showGhost(ghost);
    flushSoon();
}

void FrameFlusher::flushSoon()
{
    // A tick changes a picture's place, size and picture one after the
    // other: what to draw is reckoned once, when the tick is over.
    if (!inTick_)
        flush(Paint::Later);
}

void FrameFlusher::flush(Paint when)
{
    followScale();
    compositor_.paint();
    const ClientPlacement& placement = window_.placement();
    QRegion region;
    for (const platform::Rect& area : compositor_.redrawn())
        region += placement.toWindow(area);
    if (region.isEmpty())
        return;
    if (when == Paint::Later) {
        updateBoxes(region);
        window_.update(region);
        return;
    }
    // A tick's frame is on screen before the tick's event returns: asking
    // for it later would wake the event loop once more a tick, only to paint
    // the same region. Where the window can, it puts the frame's pixels on
    // the display itself; under a button the button's corners may show the
    // window, and Qt paints those.
    if (X11Presenter* direct = presenter()) {
        const QRegion frame = region - buttons_;
        timeWork(window_.paintProbe(), [&] { direct->put(frame, compositor_, placement); });
        region -= frame;
        if (region.isEmpty())
            return;
    }
    updateBoxes(region);
    window_.repaint(region);
}

void FrameFlusher::updateBoxes(const QRegion& region)
{
    // A picture box is a widget of its own, which Qt repaints only where the
    // box itself is told to.
    for (const auto& [control, widget] : window_.widgets_)
        if (control->kind() == Control::Kind::PictureBox)
            widget->update(region.translated(-widget->mapTo(&window_, QPoint(0, 0))) &
                           widget->rect());
}

void FrameFlusher::followScale()
{
    const int scale = painterScale(window_.devicePixelRatioF());
    if (scale == compositor_.scale())
        return;
    auto face = std::make_unique<QtTextFace>(window_.font(), window_.palette(), scale);
    compositor_.setFace(*face);
    face_ = std::move(face);
    compositor_.paint();
    window_.update();
}

void FrameFlusher::showFrame(QPainter& painter, const QRegion& region, QPoint origin) const
{
    const int scale = compositor_.scale();
    QImage frame(reinterpret_cast<const uchar*>(compositor_.frame().data()),
                 compositor_.width() * scale, compositor_.height() * scale, QImage::Format_RGB32);
    frame.setDevicePixelRatio(scale);
    // Only at a fractional display scale does Qt resample the frame; there
    // it is smoothed, so that text drawn finer stays whole. At a whole one
    // every frame pixel is the same square of the window's.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale != window_.devicePixelRatioF());
    const ClientPlacement& placement = window_.placement();
    for (const QRect& rect : region) {
        // Whole form pixels, over what was asked: the painter keeps to the region.
        const platform::Rect source =
            placement.toForm(rect.translated(origin), window_.clientSize());
        if (source.empty())
            continue;
        painter.drawImage(QRectF(placement.toWindow(source).translated(-origin)), frame,
                          QRectF(source.x * scale, source.y * scale, source.width * scale,
                                 source.height * scale));
    }
}

void FrameFlusher::buttonsMoved()
{
    buttons_ = buttonsRegion();
}

QRegion FrameFlusher::buttonsRegion() const
{
    QRegion buttons;
    for (const auto& [control, widget] : window_.widgets_)
        if (control->kind() == Control::Kind::CommandButton && widget->isVisibleTo(&window_))
            buttons += QRect(widget->mapTo(&window_, QPoint(0, 0)), widget->size());
    return buttons;
}

void FrameFlusher::exposed()
{
    if (presenter_)
        window_.update();
}

X11Presenter* FrameFlusher::presenter()
{
    QWindow* shown = window_.windowHandle();
    if (!presenterAsked_ && shown && shown->isExposed()) {
        presenterAsked_ = true;
        presenter_ = X11Presenter::forWindow(window_);
    }
    // At another display scale Qt's frame holds more pixels than the form's.
    return presenter_ && window_.devicePixelRatio() == 1 ? presenter_.get() : nullptr;
}

} // namespace qtbackend
