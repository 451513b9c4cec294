#pragma once

#include <QElapsedTimer>
#include <QEvent>

#include <functional>

namespace qtbackend {

using PaintProbe = std::function<void(qint64 nanoseconds)>;

// The probe of a window that has none.
inline const PaintProbe& noProbe()
{
    static const PaintProbe none;
    return none;
}

// Does a repaint's work and tells the probe, if there is one, how long it took.
template <class Work> void timeWork(const PaintProbe& probe, Work work)
{
    if (!probe) {
        work();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    work();
    probe(clock.nsecsElapsed());
}

// Handles a widget's event and, when it is an update request (the repaint of
// the widget with every child waiting for it), tells the probe how long the
// repaint took. The game's window and the benchmarks' empty window measure
// their repaints this same way.
template <class Handle> bool timeRepaint(QEvent* event, const PaintProbe& probe, Handle handle)
{
    if (event->type() != QEvent::UpdateRequest)
        return handle(event);
    bool handled = false;
    timeWork(probe, [&] { handled = handle(event); });
    return handled;
}

} // namespace qtbackend
