#pragma once

#include <QElapsedTimer>
#include <QEvent>

#include <functional>

namespace qtbackend {

// Handles a widget's event and, when it is an update request (the repaint of
// the widget with every child waiting for it), tells the probe how long the
// repaint took. The game's window and the benchmarks' empty window measure
// their repaints this same way.
template <class Handle>
bool timeRepaint(QEvent* event, const std::function<void(qint64)>& probe, Handle handle)
{
    if (event->type() != QEvent::UpdateRequest || !probe)
        return handle(event);
    QElapsedTimer clock;
    clock.start();
    const bool handled = handle(event);
    probe(clock.nsecsElapsed());
    return handled;
}

} // namespace qtbackend
