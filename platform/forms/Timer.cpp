/*
 * Stores a timer's interval, negatives as 0, and lifts short ones to Period: 5 runs at 16, while 0
 * stays stopped.
 */
#include "platform/forms/Timer.h"

#include <algorithm>

namespace platform {

void Timer::setInterval(int milliseconds)
{
    interval_ = std::max(milliseconds, 0);
    changed();
}

int Timer::effectivePeriod() const
{
    return interval_ == 0 ? 0 : std::max(interval_, Period);
}

} // namespace platform
