/*
 * Reads the clock once, so year, month and day share one UTC date.
 */
#include "QtCalendar.h"

#include <QDate>
#include <QDateTime>

namespace qtbackend {

platform::CalendarDay todayInUtc()
{
    const QDate today = QDateTime::currentDateTimeUtc().date();
    return {today.year(), today.month(), today.day()};
}

} // namespace qtbackend
