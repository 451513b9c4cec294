#include "EmptyWindow.h"

#include "platform/qt/RepaintProbe.h"

#include <QEvent>

namespace {

// The game's client area: 4410 × 4125 twips at 15 twips a pixel.
constexpr int Width = 294;
constexpr int Height = 275;

} // namespace

EmptyWindow::EmptyWindow()
{
    setWindowTitle(QStringLiteral("empty"));
    setFixedSize(Width, Height);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void EmptyWindow::repaintEvery(int milliseconds)
{
    timer_.start(milliseconds);
}

bool EmptyWindow::event(QEvent* event)
{
    return qtbackend::timeRepaint(event, onPaintTimed,
                                  [this](QEvent* e) { return QWidget::event(e); });
}
