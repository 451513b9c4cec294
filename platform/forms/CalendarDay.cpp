/*
 * Turns a date text into a checked day, and a day into the number that seeds the random source. A
 * field that is not all digits comes out of digits as -1, which real then refuses, so read needs
 * no error path of its own.
 */
#include "platform/forms/CalendarDay.h"

#include "platform/forms/RandomSource.h"

#include <utility>

namespace platform {

namespace {

bool leapYear(int year)
{
    // 2000 is a leap year, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : days[month - 1];
}

// The whole number that `length` decimal digits from `at` write, or -1.
int digits(std::string_view text, std::size_t at, std::size_t length)
{
    int number = 0;
    for (std::size_t i = at; i < at + length; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        number = number * 10 + (text[i] - '0');
    }
    return number;
}

} // namespace

bool CalendarDay::real() const
{
    // The month is checked first because daysInMonth indexes its table unchecked.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month);
}

std::uint64_t CalendarDay::seed() const
{
    return static_cast<std::uint64_t>(year) * 10000 + static_cast<std::uint64_t>(month) * 100 +
           static_cast<std::uint64_t>(day);
}

std::optional<CalendarDay> CalendarDay::read(std::string_view text)
{
    // The length is tested first, so the fixed positions read here and by digits exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const CalendarDay named{digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2)};
    if (!named.real())
        return std::nullopt;
    return named;
}

void seedFromCalendar(RandomSource& random, Calendar today)
{
    // The lambda owns its calendar and asks it anew at each call.
    random.seedFrom([today = std::move(today)] { return today().seed(); });
}

} // namespace platform
