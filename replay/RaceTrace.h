#pragma once

#include "platform/forms/FormObserver.h"

class Form1;
class TraceWriter;

// Tells what the game does by itself: every tick that runs, counted from the
// last START, with the race's numbers and the score bar's text, and every
// random draw. zanvik-replay, its Node build and the page's developer trace
// all print these lines through it.
class RaceTrace : private platform::FormObserver {
public:
    RaceTrace(Form1& form, TraceWriter& trace);
    ~RaceTrace() override;
    RaceTrace(const RaceTrace&) = delete;
    RaceTrace& operator=(const RaceTrace&) = delete;

    // The game's ticks since the last START.
    int ticksSinceStart() const { return ticksSinceStart_; }

private:
    void controlChanged(platform::Control& control) override;
    void timerRan(platform::Control& timer) override;

    Form1& form_;
    TraceWriter& trace_;
    int ticksSinceStart_ = 0;
    int lastInterval_ = 0;
};
