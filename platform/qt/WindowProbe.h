#pragma once

#include <QtGlobal>

#include <functional>

namespace platform {
class Timer;
}

namespace qtbackend {

class QtFormWindow;

// What developer tools, tests and benchmarks reach in a form's window, and
// the game itself never needs: ticks delivered one at a time, the window's
// own timers held back, and how long each tick and each repaint took. A
// window has at most one probe, attached for as long as the probe lives.
class WindowProbe {
public:
    explicit WindowProbe(QtFormWindow& window);
    ~WindowProbe();
    WindowProbe(const WindowProbe&) = delete;
    WindowProbe& operator=(const WindowProbe&) = delete;

    QtFormWindow& window() const { return window_; }

    // Delivers one event of a timer as its Qt timer does: returns whether the tick ran.
    bool tick(platform::Timer& timer);
    // Holds the window's own timers back, so that ticks come only through tick().
    void holdTimers(bool held) { timersHeld_ = held; }
    bool timersHeld() const { return timersHeld_; }

    // Told of every tick that ran, with the time its event procedure took,
    // and of every repaint of the window with its children.
    std::function<void(platform::Timer&, qint64 nanoseconds)> onTick;
    std::function<void(qint64 nanoseconds)> onPaint;

private:
    QtFormWindow& window_;
    bool timersHeld_ = false;
};

} // namespace qtbackend
