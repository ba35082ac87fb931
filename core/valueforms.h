#pragma once

#include "expected.h"

#include <QDateTime>
#include <QString>

// The forms in which numbers, times and dates are shown and stored.
namespace wm {

// A time value counts days; a time of day is a fraction of a day.
using TimeValue = double;
inline constexpr TimeValue OneSecond = 1.0 / 86400.0;

TimeValue timeValue(int hours, int minutes, int seconds);

// "H:mm:ss" of the time of day: absolute value, rounded to whole milliseconds,
// then milliseconds and whole days dropped. 1 day 0:03:00 reads "0:03:00",
// minus one second "0:00:01".
QString timeText(TimeValue value);

// "dd.MM.yyyy", then a blank and the time unless the time is exactly midnight.
QString dateTimeText(const QDateTime& moment);

// Back from date-time text (day and month may lack their leading zero): the
// wall-clock time as written, carried as UTC so that no time-zone rule can
// make it invalid or shift it. "'%s' is not a valid date and time".
Expected<QDateTime> parseDateTime(const QString& text);

// Decimal digits, "-" ahead of a negative value.
QString integerText(qint64 value);

// Back from integer text: "'%s' is not a valid integer value" on failure.
Expected<qint32> parseInteger(const QString& text);

// Back from time text ("H:mm" or "H:mm:ss"): "'%s' is not a valid time".
Expected<TimeValue> parseTime(const QString& text);

} // namespace wm
