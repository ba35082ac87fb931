#pragma once

#include "text/expected.h"

#include <QDateTime>
#include <QString>

// The forms in which numbers, times and dates are shown and stored.
namespace wm {

// A time value counts days; a time of day is a fraction of a day.
using TimeValue = double;
inline constexpr TimeValue OneSecond = 1.0 / 86400.0;
inline constexpr qint64 MillisecondsPerDay = 86'400'000;

TimeValue timeValue(int hours, int minutes, int seconds);

// A time value may carry whole days (a date). Only finite values from 0 up to
// the last day a date can name (31.12.9999) are time values at all; anything
// else in a settings or game file is refused where it is read.
inline constexpr TimeValue LastTimeValue = 2958466.0; // 01.01.10000, excluded
bool isTimeValue(TimeValue value);

// The time of day of `value` in whole milliseconds, as the time texts show it:
// absolute value, rounded to whole milliseconds, whole days dropped.
qint64 millisecondsOfDay(TimeValue value);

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

// The three forms of a Russian noun after a number: "слово", "слова", "слов".
struct NounForms {
    QString one;  // 1, 21, 101 ...
    QString few;  // 2-4, 22-24 ...
    QString many; // 0, 5-20, 25-30, 111 ...
};

// `count` as integer text, a blank and the noun in the form that agrees with
// it: "1 слово", "3 слова", "1691 слово", "11 слов".
QString countText(qint64 count, const NounForms& noun);

// Back from integer text: "'%s' is not a valid integer value" on failure.
Expected<qint32> parseInteger(const QString& text);
// The same, refusing as well a value outside lowest..highest.
Expected<qint32> parseInteger(const QString& text, qint32 lowest, qint32 highest);

// Back from time text ("H:mm" or "H:mm:ss"): "'%s' is not a valid time".
Expected<TimeValue> parseTime(const QString& text);

} // namespace wm
