/*
 * Repaints a fixed-size window on a timer, either whole through update() or one square at once
 * through repaint(). The flag square_ picks the mode for both the timer's handler and paintEvent.
 * Every event passes through event(), whose timing helper is given onPaintTimed.
 */
#include "EmptyWindow.h"

#include "platform/qt/RepaintProbe.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

// The game's client area: 4410 × 4125 twips at 15 twips a pixel.
constexpr int Width = 294;
constexpr int Height = 275;
// Centred: (294 - 40) / 2 = 127, and (275 - 40) / 2 = 117.5, cut to 117.
constexpr QRect Square(127, 117, 40, 40);

} // namespace

EmptyWindow::EmptyWindow()
{
    setWindowTitle(QStringLiteral("empty"));
    setFixedSize(Width, Height);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (!square_) {
            update();
            return;
        }
        lit_ = !lit_;
        repaint(Square);
    });
}

void EmptyWindow::repaintEvery(int milliseconds)
{
    timer_.start(milliseconds);
}

void EmptyWindow::repaintSquareEvery(int milliseconds)
{
    square_ = true;
    // Qt no longer clears the background first, so paintEvent must fill the whole exposed
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.start(milliseconds);
}

void EmptyWindow::paintEvent(QPaintEvent* event)
{
    if (!square_) {
        QWidget::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    painter.fillRect(Square, lit_ ? Qt::red : Qt::blue);
}

bool EmptyWindow::event(QEvent* event)
{
    return qtbackend::timeRepaint(event, onPaintTimed,
                                  [this](QEvent* e) { return QWidget::event(e); });
}
