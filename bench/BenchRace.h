#pragma once

#include "game/Form1.h"
#include "platform/qt/WindowProbe.h"
#include "tests/support/WatchedBox.h"

#include <cstdint>
#include <memory>

namespace qtbackend {
class QtFormWindow;
class QtRuntime;
} // namespace qtbackend

// The real Form1 in its real window, with START pressed. The car is moved out
// of the enemy's way before a tick that could bring a crash, so that every
// tick is one of a game under way; a crash that slips through ends the game
// without a modal box, and is counted.
class BenchRace {
public:
    // Measured: the benchmark delivers every tick through tick(), and the
    // window's own timer is held back. RealTimer: the window's timer ticks
    // in the event loop, as in the game.
    enum class Pace { Measured, RealTimer };

    explicit BenchRace(qtbackend::QtRuntime& runtime, Pace pace = Pace::Measured);
    ~BenchRace();

    // One tick as the timer delivers it; the handler's time, by the window's own probe.
    std::int64_t tick();
    // Lets the event loop run; the time of the repaints since the last tick
    // (the window's own when the tick is over, and any the event loop then
    // runs), or 0 when nothing was painted.
    std::int64_t paint();

    int gameOvers() const;
    long ticks() const { return ticks_; }

private:
    void ranOnItsOwn();
    void keepClear();
    void restart();

    Form1 form_;
    // Stands in for the modal game-over box, which would stop the benchmark.
    WatchedBox box_;
    std::unique_ptr<qtbackend::QtFormWindow> window_;
    qtbackend::WindowProbe probe_;
    long ticksThisGame_ = 0;
    long ticks_ = 0;
    std::int64_t tickNs_ = 0;
    std::int64_t paintNs_ = 0;
};
