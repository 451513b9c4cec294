/*
 * Turns a form's random draws and timer runs into trace lines, through the draw callback and an
 * observer that are both held from construction to destruction. The form and the trace must
 * outlive it.
 */
#include "replay/RaceTrace.h"

#include "game/Form1.h"
#include "replay/FormSnapshot.h"
#include "replay/TraceWriter.h"

RaceTrace::RaceTrace(Form1& form, TraceWriter& trace) : form_(form), trace_(trace)
{
    form_.addObserver(this, platform::FormObserver::Rank::Tool);
    form_.random().onDraw = [this](double draw) { trace_.write(JsonObject().add("random", draw)); };
}

RaceTrace::~RaceTrace()
{
    form_.random().onDraw = nullptr;
    form_.removeObserver(this);
}

void RaceTrace::controlChanged(platform::Control& control)
{
    if (&control != &form_.Timer1)
        return;
    // START is the Interval going from 0 to a period: the game's ticks count from there.
    const int interval = form_.Timer1.Interval();
    // A change from one period to another, say 100 to 50, keeps the count; only leaving 0 restarts
    // it.
    if (lastInterval_ == 0 && interval != 0)
        ticksSinceStart_ = 0;
    lastInterval_ = interval;
}

void RaceTrace::timerRan(platform::Control&)
{
    // Counted before the write, so the first tick after START is 1.
    ++ticksSinceStart_;
    trace_.write(JsonObject()
                     .add("tick", ticksSinceStart_)
                     .add("state", FormSnapshot::state(form_))
                     .add("bar", FormSnapshot::bar(form_)));
}
