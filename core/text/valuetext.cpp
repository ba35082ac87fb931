/*
 * Converts times of day, dates, integers and counted nouns to text, and parses the first three
 * back. A time value is a floating-point number of days, so 0.5 is noon, and its digits are worked
 * out from whole milliseconds. Each parser returns either the value or an error quoting the input
 * unchanged.
 */
#include "text/valuetext.h"

#include <QRegularExpression>

#include <cmath>

namespace wm {

namespace {
const QString TimeOfDayForm = QStringLiteral("H:mm:ss");

Error notAnInteger(const QString& text)
{
    return {QStringLiteral("'%1' is not a valid integer value").arg(text)};
}
} // namespace

TimeValue timeValue(int hours, int minutes, int seconds)
{
    return (hours * 3600 + minutes * 60 + seconds) * OneSecond;
}

bool isTimeValue(TimeValue value)
{
    return value >= 0 && value < LastTimeValue; // false for NaN too
}

qint64 millisecondsOfDay(TimeValue value)
{
    // The sign is dropped and whole days are taken off below, so 1.25 and -1.25 both read as
    // 6:00:00. Rounding comes before the remainder: a value a hair below 1 becomes a full day and
    // reads as 0:00:00, not 24:00:00.
    const double milliseconds = std::round(std::fabs(value) * double(MillisecondsPerDay));
    // A damaged file can hold any double; what has no time of day reads as midnight.
    return std::isfinite(milliseconds) ? qint64(std::fmod(milliseconds, double(MillisecondsPerDay)))
                                       : 0;
}

QString timeText(TimeValue value)
{
    // Leftover milliseconds are cut off, not rounded: 1999 shows as one second.
    const qint64 seconds = millisecondsOfDay(value) / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString dateTimeText(const QDateTime& moment)
{
    const QString date = moment.date().toString(QStringLiteral("dd.MM.yyyy"));
    const QTime time = moment.time();
    // Midnight is left out of the text, and parseDateTime reads a date without a time as midnight,
    // so the two agree.
    if (time == QTime(0, 0))
        return date;
    return date + QLatin1Char(' ') + time.toString(TimeOfDayForm);
}

Expected<QDateTime> parseDateTime(const QString& text)
{
    // The first blank parts date from time; a text that begins with one leaves an empty date and
    // is refused.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    const QDate date =
        QDate::fromString(blank < 0 ? text : text.first(blank), QStringLiteral("d.M.yyyy"));
    const QTime time =
        blank < 0 ? QTime(0, 0) : QTime::fromString(text.sliced(blank + 1), TimeOfDayForm);
    if (!date.isValid() || !time.isValid())
        return Error{QStringLiteral("'%1' is not a valid date and time").arg(text)};
    // UTC has no clock changes, so no valid date and time falls into a skipped hour.
    return QDateTime(date, time, Qt::UTC);
}

QString integerText(qint64 value)
{
    return QString::number(value);
}

QString countText(qint64 count, const NounForms& noun)
{
    // The remainder is taken before the sign is dropped, so even the lowest qint64 cannot
    // overflow. The teens go first: 21 takes one, 22 few and 25 many, but 111 has 11 as its last
    // two digits and takes many.
    const qint64 lastTwo = qAbs(count % 100);
    const qint64 last = lastTwo % 10;
    const bool teen = lastTwo >= 11 && lastTwo <= 14;
    const QString& form = teen                     ? noun.many
                          : last == 1              ? noun.one
                          : last >= 2 && last <= 4 ? noun.few
                                                   : noun.many;
    return integerText(count) + QLatin1Char(' ') + form;
}

Expected<qint32> parseInteger(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*[-+]?[0-9]+$"));
    bool ok = false;
    // The pattern admits leading blanks but no trailing spaces. Digits too large for an int, such
    // as 2147483648, match it and are refused through ok.
    const int value = form.match(text).hasMatch() ? text.trimmed().toInt(&ok) : 0;
    if (!ok)
        return notAnInteger(text);
    return qint32(value);
}

Expected<qint32> parseInteger(const QString& text, qint32 lowest, qint32 highest)
{
    const auto value = parseInteger(text);
    // Both bounds are allowed values; a number outside them gets the same message as text that is
    // no number.
    if (value && (*value < lowest || *value > highest))
        return notAnInteger(text);
    return value;
}

Expected<TimeValue> parseTime(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2}))?\\s*$"));
    const auto match = form.match(text);
    // Groups that matched nothing read as 0, so these lines may run before the match is checked,
    // and "7:05" means 7:05:00.
    const int hours = match.captured(1).toInt();
    const int minutes = match.captured(2).toInt();
    const int seconds = match.captured(3).toInt();
    if (!match.hasMatch() || hours > 23 || minutes > 59 || seconds > 59)
        return Error{QStringLiteral("'%1' is not a valid time").arg(text)};
    return timeValue(hours, minutes, seconds);
}

} // namespace wm
