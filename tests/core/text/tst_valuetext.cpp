// Time, date and integer texts, counts with their nouns, and reading them back.

#include "text/valuetext.h"

#include <QTest>

using namespace wm;

namespace {

// A wall-clock time as read back from date-time text.
QDateTime at(int day, int hour = 0, int minute = 0, int second = 0)
{
    // In UTC because QDateTime compares moments: a local time here would equal the parsed value
    // only on machines whose clock runs on UTC.
    return QDateTime(QDate(2024, 12, day), QTime(hour, minute, second), Qt::UTC);
}

} // namespace

// Checks the texts made from times, dates, integers and counts, and the functions that read the
// first three back. Each test runs once for each row of its _data slot. Where a text is refused,
// the row's value plays no part and the error message is checked instead, which has to quote the
// text as given.
class TestValueForms : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void timeText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0:00:00");
        // Time values are doubles counted in days: the whole part is days, the fraction the time
        // of day. One second is therefore a small fraction, and 38151.0 further down is a
        // midnight.
        QTest::newRow("one second") << OneSecond << QStringLiteral("0:00:01");
        // The sign is dropped, so a countdown that has gone one second below zero shows 0:00:01.
        QTest::newRow("minus one second") << -OneSecond << QStringLiteral("0:00:01");
        QTest::newRow("three minutes") << timeValue(0, 3, 0) << QStringLiteral("0:03:00");
        QTest::newRow("a day and three minutes")
            << 1.0 + timeValue(0, 3, 0) << QStringLiteral("0:03:00");
        QTest::newRow("whole day") << 38151.0 << QStringLiteral("0:00:00");
        // 0.9996 of a second is 999.6 ms, which rounds to 1000 ms and so makes a full second.
        QTest::newRow("just under a second rounds up")
            << OneSecond - 0.0004 * OneSecond << QStringLiteral("0:00:01");
        // Rounding goes to milliseconds only; the seconds are then cut, not rounded, so 999 ms
        // still shows as 0:00:00.
        QTest::newRow("999.4 ms rounds to 999 ms")
            << 0.9994 * OneSecond << QStringLiteral("0:00:00");
        QTest::newRow("hours") << timeValue(13, 27, 5) << QStringLiteral("13:27:05");
        QTest::newRow("before midnight") << 1.0 - OneSecond << QStringLiteral("23:59:59");
        // Counting 180 seconds down by subtraction leaves rounding dust.
        double countdown = timeValue(0, 3, 0);
        // 179 of 180 seconds are taken off, so one is left, give or take a rounding error. Cutting
        // to seconds without first rounding to milliseconds could show 0:00:00 here.
        for (int tick = 0; tick < 179; ++tick)
            countdown -= OneSecond;
        QTest::newRow("after 179 ticks") << countdown << QStringLiteral("0:00:01");
    }
    void timeText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        // Qualified because the slot of the same name hides the function inside the class.
        QCOMPARE(wm::timeText(value), text);
    }

    void dateTimeText_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("text");
        QTest::newRow("afternoon") << QDateTime(QDate(2024, 12, 14), QTime(13, 27, 5))
                                   << QStringLiteral("14.12.2024 13:27:05");
        // The hour has no leading zero, while day, month, minutes and seconds keep theirs.
        QTest::newRow("morning") << QDateTime(QDate(2024, 12, 15), QTime(9, 2, 41))
                                 << QStringLiteral("15.12.2024 9:02:41");
        // At midnight the time is left out altogether; the next row shows that a single second
        // brings it back. parseDateTime has to take the date alone for this reason.
        QTest::newRow("midnight") << QDateTime(QDate(2025, 1, 1), QTime(0, 0))
                                  << QStringLiteral("01.01.2025");
        QTest::newRow("a second past midnight")
            << QDateTime(QDate(2025, 1, 1), QTime(0, 0, 1)) << QStringLiteral("01.01.2025 0:00:01");
    }
    void dateTimeText()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QString, text);
        QCOMPARE(wm::dateTimeText(moment), text);
    }

    void dateTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("moment"); // invalid when the text is refused
        QTest::newRow("date and time") << "14.12.2024 13:27:05" << at(14, 13, 27, 5);
        QTest::newRow("hour of one digit") << "15.12.2024 9:02:41" << at(15, 9, 2, 41);
        QTest::newRow("midnight: the date alone") << "01.12.2024" << at(1);
        // Reading takes more than dateTimeText writes: day and month of one digit are accepted
        // too.
        QTest::newRow("day and month without zeros") << "1.12.2024 0:00:01" << at(1, 0, 0, 1);
        QTest::newRow("another system's form") << "12/14/2024 1:27:05 PM" << QDateTime();
        QTest::newRow("no such hour") << "14.12.2024 25:00:00" << QDateTime();
        QTest::newRow("no such day") << "31.02.2024" << QDateTime();
        // Seconds are required after a date, while parseTime below takes "1:30" without them.
        QTest::newRow("no seconds") << "14.12.2024 13:27" << QDateTime();
        // After the blank a time has to follow; the date alone is valid only without it.
        QTest::newRow("a blank and nothing") << "14.12.2024 " << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
    }
    void dateTimes()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, moment);
        const auto parsed = parseDateTime(text);
        // An invalid QDateTime in the row doubles as the mark for a text that must be refused.
        QCOMPARE(bool(parsed), moment.isValid());
        if (parsed)
            QCOMPARE(*parsed, moment);
        else
            QCOMPARE(parsed.error().message,
                     QStringLiteral("'%1' is not a valid date and time").arg(text));
    }

    void integers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("zero") << QStringLiteral("0") << true << 0;
        QTest::newRow("negative") << QStringLiteral("-300") << true << -300;
        QTest::newRow("plus") << QStringLiteral("+5") << true << 5;
        QTest::newRow("largest") << QStringLiteral("2147483647") << true << 2147483647;
        // One more than the largest 32-bit integer: refused, not wrapped round to a negative
        // number.
        QTest::newRow("too large") << QStringLiteral("2147483648") << false << 0;
        QTest::newRow("empty") << QString() << false << 0;
        QTest::newRow("letters") << QStringLiteral("12a") << false << 0;
        QTest::newRow("trailing blank") << QStringLiteral("12 ") << false << 0;
        // Unicode counts these as digits, but only 0 to 9 are accepted.
        QTest::newRow("arabic-indic digits") << QStringLiteral("١٢") << false << 0;
    }
    void integers()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        const auto parsed = parseInteger(text);
        QCOMPARE(bool(parsed), valid);
        if (valid) {
            QCOMPARE(*parsed, value);
            // Writing the number gives back the text it was read from, except for a plus sign:
            // "+5" is read as 5 and written as "5".
            QCOMPARE(integerText(value), text.startsWith(u'+') ? text.mid(1) : text);
        } else {
            QCOMPARE(parsed.error().message,
                     QStringLiteral("'%1' is not a valid integer value").arg(text));
        }
    }

    void wordCounts_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << QStringLiteral("0 слов");
        QTest::newRow("1") << qint64(1) << QStringLiteral("1 слово");
        QTest::newRow("2") << qint64(2) << QStringLiteral("2 слова");
        QTest::newRow("4") << qint64(4) << QStringLiteral("4 слова");
        QTest::newRow("5") << qint64(5) << QStringLiteral("5 слов");
        // 11 to 14 take the third form although they end in 1 to 4. The rows 111 and 112 show that
        // the last two digits decide this, not the whole number.
        QTest::newRow("11") << qint64(11) << QStringLiteral("11 слов");
        QTest::newRow("12") << qint64(12) << QStringLiteral("12 слов");
        QTest::newRow("14") << qint64(14) << QStringLiteral("14 слов");
        QTest::newRow("21") << qint64(21) << QStringLiteral("21 слово");
        QTest::newRow("22") << qint64(22) << QStringLiteral("22 слова");
        QTest::newRow("100") << qint64(100) << QStringLiteral("100 слов");
        QTest::newRow("101") << qint64(101) << QStringLiteral("101 слово");
        QTest::newRow("111") << qint64(111) << QStringLiteral("111 слов");
        QTest::newRow("112") << qint64(112) << QStringLiteral("112 слов");
        // Ends in 91, so the last digit decides and 1 takes the first form; 1694 takes the second
        // by its 4.
        QTest::newRow("1691") << qint64(1691) << QStringLiteral("1691 слово");
        QTest::newRow("1694") << qint64(1694) << QStringLiteral("1694 слова");
        // The form follows the number without its sign, so -2 goes like 2.
        QTest::newRow("-2") << qint64(-2) << QStringLiteral("-2 слова");
    }
    void wordCounts()
    {
        QFETCH(qint64, count);
        QFETCH(QString, text);
        // The order matters: the form for 1, the one for 2 to 4, then the one for the rest.
        const NounForms word{QStringLiteral("слово"), QStringLiteral("слова"),
                             QStringLiteral("слов")};
        QCOMPARE(countText(count, word), text);
    }

    void times_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("seconds");
        QTest::newRow("three minutes") << QStringLiteral("0:03:00") << true << 180;
        // 13 * 3600 + 27 * 60 + 5 = 48425 seconds.
        QTest::newRow("two-digit hour") << QStringLiteral("13:27:05") << true << 48425;
        // Two parts are hours and minutes, not minutes and seconds: 5400 seconds, not 90.
        QTest::newRow("hours and minutes") << QStringLiteral("1:30") << true << 5400;
        QTest::newRow("minute 60") << QStringLiteral("0:60:00") << false << 0;
        // 24:00:00 is refused and not taken as a whole day; the last hour is 23.
        QTest::newRow("hour 24") << QStringLiteral("24:00:00") << false << 0;
        QTest::newRow("words") << QStringLiteral("три минуты") << false << 0;
        QTest::newRow("empty") << QString() << false << 0;
    }
    void times()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, seconds);
        const auto parsed = parseTime(text);
        QCOMPARE(bool(parsed), valid);
        // Compared as texts because the doubles may differ in their last bits: one comes from the
        // parser, the other from multiplying OneSecond.
        if (valid)
            QCOMPARE(wm::timeText(*parsed), wm::timeText(seconds * OneSecond));
        else
            QCOMPARE(parsed.error().message, QStringLiteral("'%1' is not a valid time").arg(text));
    }
};

QTEST_GUILESS_MAIN(TestValueForms)
#include "tst_valuetext.moc"
