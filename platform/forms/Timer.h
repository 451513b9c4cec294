#pragma once

#include "platform/forms/Control.h"

namespace platform {

// Raises its Timer event once per Interval milliseconds while the Interval is
// not 0. The platform cannot tick faster than Period: a shorter request runs
// at that period, about 62.5 ticks a second, the pace the race is made for.
class Timer : public Control {
public:
    static constexpr int Period = 16;

    explicit Timer(std::string name) : Control(Kind::Timer, std::move(name)) {}

    int Interval() const { return interval_; }
    void setInterval(int milliseconds);

    // The period the platform really runs at for the current Interval; 0 when stopped.
    int effectivePeriod() const;

    // The timer's Timer event procedure.
    EventProcedure Tick = nullptr;

private:
    int interval_ = 0;
};

} // namespace platform
