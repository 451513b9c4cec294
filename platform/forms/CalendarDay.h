#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace platform {

class RandomSource;

// A day of the calendar as a clock reads it in UTC: the same day for every
// player on Earth at once, so that a day's course is everyone's that day.
struct CalendarDay {
    int year = 0;
    int month = 0;
    int day = 0;

    // Whether it is a day of the Gregorian calendar, in the years 1 to 9999.
    bool real() const;
    // The seed of the day's course: its date as one number, 2025-01-31 as
    // 20250131, the same on every build and every backend.
    std::uint64_t seed() const;
    // The real day that "YYYY-MM-DD" names; nothing for any other text.
    static std::optional<CalendarDay> read(std::string_view text);
};

// A backend's clock, read at every reset: the day it is then, in UTC.
using Calendar = std::function<CalendarDay()>;

// From now on every reset seeds the random source with the course of the
// day that the calendar gives at that reset: a window left open past
// midnight (UTC) has the new day's course from its next game on.
void seedFromCalendar(RandomSource& random, Calendar today);

} // namespace platform
