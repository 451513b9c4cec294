#pragma once

#include "platform/forms/CalendarDay.h"

namespace qtbackend {

// The desktop's clock as the day's course reads it: today in UTC.
platform::CalendarDay todayInUtc();

} // namespace qtbackend
