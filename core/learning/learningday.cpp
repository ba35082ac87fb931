/*
 * Converts between date-times, wall-clock milliseconds and learning days. Learning-day dates and
 * counts both go through learningDayNumber(), so they turn at the same hour, while daysBetween()
 * gives the plain fraction of days elapsed.
 */
#include "learning/learningday.h"

namespace wm {
namespace {

constexpr qint64 LearningDayOffset = qint64(LearningDayStartHour) * 3'600'000;

// The Julian day number of the learning day, for counting days between.
qint64 learningDayNumber(WallTime moment)
{
    // Moving the moment back four hours first makes the division turn at 4:00: 3:59 becomes 23:59
    // of the date before and so gets that date's number.
    return (moment - LearningDayOffset) / MillisecondsADay;
}

} // namespace

WallTime wallTimeOf(const QDateTime& moment)
{
    return moment.date().toJulianDay() * MillisecondsADay + moment.time().msecsSinceStartOfDay();
}

QDateTime dateTimeOf(WallTime wallTime)
{
    return QDateTime(QDate::fromJulianDay(wallTime / MillisecondsADay),
                     QTime::fromMSecsSinceStartOfDay(int(wallTime % MillisecondsADay)));
}

double daysBetween(WallTime from, WallTime to)
{
    return double(to - from) / double(MillisecondsADay);
}

QDate learningDay(const QDateTime& moment)
{
    return learningDayOf(wallTimeOf(moment));
}

QDate learningDayOf(WallTime moment)
{
    return QDate::fromJulianDay(learningDayNumber(moment));
}

WallTime learningDayStart(QDate day)
{
    return day.toJulianDay() * MillisecondsADay + LearningDayOffset;
}

int learningDaysBetween(WallTime from, WallTime to)
{
    return int(learningDayNumber(to) - learningDayNumber(from));
}

} // namespace wm
