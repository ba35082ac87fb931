// The per-player memory the reviews build: each player and direction apart,
// days counted by learning days, and a player renamed or deleted.

#include "learning/learningday.h"
#include "learning/wordmemory.h"

#include <QTest>

#include <ctime>

using namespace wm;
using fsrs::Grade;

Q_DECLARE_METATYPE(Grade)
Q_DECLARE_METATYPE(AnswerHow)

namespace {

const QString Anna = QStringLiteral("Анна");
const QString Boris = QStringLiteral("Boris");
const AskedEntry Cat{QStringLiteral("EN\\RU"), QStringLiteral("кот"), QStringLiteral("cat")};
const AskedEntry Dog{QStringLiteral("EN\\RU"), QStringLiteral("пёс"), QStringLiteral("dog")};
const QDateTime Start(QDate(2026, 3, 2), QTime(9, 0));

Review reviewOf(const QString& player, const AskedEntry& asked, Grade grade, const QDateTime& time)
{
    return {time, player, asked, QString(), grade, 1500};
}

} // namespace

class TestWordMemory : public QObject {
    Q_OBJECT
  private slots:
    // Berlin's time, for the rows that cross a change of summer time.
    void initTestCase()
    {
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
    void memoryFollowsReviewsPerPlayerAndDirection();
    void clockPutBackCountsAsTheSameMoment();
    void daysBetweenReviewsCountByLearningDays_data();
    void daysBetweenReviewsCountByLearningDays();
    void renameJoinsAndDeleteForgets();
    void wordsLearntTogetherFallDueApart_data();
    void wordsLearntTogetherFallDueApart();
    void aWordMissedTodayIsNotKnownToday_data();
    void aWordMissedTodayIsNotKnownToday();
};

// What the player knows of a word after its answers, as "Мой прогресс"
// counts it: a word missed today (or guessed right at first sight, which
// the curve grades Again) is not known until the learning day turns; from
// then on the model's recall of the answer shown speaks for it.
void TestWordMemory::aWordMissedTodayIsNotKnownToday_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<Grade>("grade");
    QTest::addColumn<AnswerHow>("how");
    QTest::addColumn<int>("hoursLater");
    QTest::addColumn<double>("least");
    QTest::addColumn<double>("most");
    const QString right = Cat.answer;
    const QString wrong = QStringLiteral("dog");
    // 9:00 and a learning day that turns at 4:00: 18 hours later is the same day.
    QTest::newRow("Не знаю, the same evening")
        << QString() << Grade::Again << AnswerHow::DontKnow << 12 << 0.0 << 0.0;
    QTest::newRow("wrong, just before the day turns")
        << wrong << Grade::Again << AnswerHow::Choice << 18 << 0.0 << 0.0;
    QTest::newRow("right but graded Again (taken for a guess), the same day")
        << right << Grade::Again << AnswerHow::Choice << 1 << 0.0 << 0.0;
    QTest::newRow("wrong, the next morning")
        << wrong << Grade::Again << AnswerHow::Choice << 24 << 0.6 << 0.9;
    QTest::newRow("Не знаю, ten days later")
        << QString() << Grade::Again << AnswerHow::DontKnow << 240 << 0.3 << 0.7;
    QTest::newRow("right, the same day")
        << right << Grade::Good << AnswerHow::Choice << 1 << 0.9 << 1.0;
    QTest::newRow("typed right, the same day")
        << right << Grade::Good << AnswerHow::Typed << 1 << 0.9 << 1.0;
}

void TestWordMemory::aWordMissedTodayIsNotKnownToday()
{
    QFETCH(QString, answer);
    QFETCH(Grade, grade);
    QFETCH(AnswerHow, how);
    QFETCH(int, hoursLater);
    QFETCH(double, least);
    QFETCH(double, most);
    WordMemory memory;
    // A word known for weeks, then answered as the row says.
    memory.apply({Start.addDays(-30), Anna, Cat, Cat.answer, Grade::Good, 1500});
    memory.apply({Start, Anna, Cat, answer, grade, 1500, how});
    const double recall = memory.find(Anna, Cat)->lastingRecallAt(
        wallTimeOf(Start.addSecs(qint64(hoursLater) * 3600)));
    QVERIFY2(recall >= least && recall <= most, qPrintable(QString::number(recall)));
}

// A hundred words met on one day and passed on each due day: from the
// first intervals long enough to move, their due days spread over the days
// around the interval instead of all landing on one.
void TestWordMemory::wordsLearntTogetherFallDueApart_data()
{
    QTest::addColumn<int>("reviews"); // Good on each due day, this many times
    QTest::addColumn<int>("mostOnADay");
    QTest::newRow("two (2 days: too short to move)") << 2 << 100;
    QTest::newRow("three (about 11 days)") << 3 << 30;
    QTest::newRow("four (about six weeks)") << 4 << 20;
}

void TestWordMemory::wordsLearntTogetherFallDueApart()
{
    QFETCH(int, reviews);
    QFETCH(int, mostOnADay);
    QList<Review> history;
    WordMemory memory;
    for (int word = 0; word < 100; ++word) {
        const AskedEntry asked{QStringLiteral("EN\\RU"), QStringLiteral("с%1").arg(word),
                               QStringLiteral("w%1").arg(word)};
        QDateTime at = Start;
        for (int k = 0; k < reviews; ++k) {
            history << reviewOf(Anna, asked, Grade::Good, at);
            memory.apply(history.last());
            at = QDateTime(memory.find(Anna, asked)->due, QTime(9, 0));
        }
    }
    QHash<QDate, int> due;
    for (const auto& [asked, entry] : memory.entriesOf(Anna))
        ++due[entry.due];
    int most = 0;
    for (int count : due)
        most = std::max(most, count);
    QVERIFY2(most <= mostOnADay, qPrintable(QString::number(most)));
    // The same reviews give the same days, as when the file is read again.
    QVERIFY(WordMemory::of(history) == memory);
}

void TestWordMemory::memoryFollowsReviewsPerPlayerAndDirection()
{
    WordMemory memory;
    memory.apply(reviewOf(Anna, Cat, Grade::Good, Start));
    memory.apply(reviewOf(Anna, Cat, Grade::Again, Start.addDays(2)));
    const AskedEntry catBack{QStringLiteral("RU\\EN"), QStringLiteral("cat"),
                             QStringLiteral("кот")};
    memory.apply(reviewOf(Anna, catBack, Grade::Good, Start));
    // Any direction other than EN\RU is asked as RU\EN.
    const AskedEntry odd{QStringLiteral("??"), QStringLiteral("dog"), QStringLiteral("пёс")};
    memory.apply(reviewOf(Boris, odd, Grade::Good, Start));

    const EntryMemory* cat = memory.find(Anna, Cat);
    QVERIFY(cat);
    const auto expected = fsrs::review(fsrs::firstReview(Grade::Good), 2, Grade::Again);
    QCOMPARE(cat->state, expected);
    QCOMPARE(cat->reviews, 2);
    QCOMPARE(cat->lapses, 1);
    QCOMPARE(cat->firstGrade, Grade::Good);
    QCOMPARE(dateTimeOf(cat->firstReview), Start);
    QCOMPARE(dateTimeOf(cat->lastReview), Start.addDays(2));
    QCOMPARE(cat->due, Start.date().addDays(2 + fsrs::intervalDays(expected.stability)));
    QVERIFY(!cat->isDue(Start.addDays(2)));
    QVERIFY(memory.find(Anna, catBack));
    QVERIFY(!memory.find(Boris, Cat));
    QVERIFY(memory.find(Boris,
                        {QStringLiteral("RU\\EN"), QStringLiteral("dog"), QStringLiteral("пёс")}));
    QCOMPARE(memory.countOf(Anna), 2);
    QCOMPARE(memory.entriesOf(Anna).first().first, Cat);
    QCOMPARE(memory.players(), (QStringList{Boris, Anna}));
}

void TestWordMemory::clockPutBackCountsAsTheSameMoment()
{
    WordMemory memory;
    memory.apply(reviewOf(Anna, Cat, Grade::Good, Start));
    memory.apply(reviewOf(Anna, Cat, Grade::Good, Start.addDays(-3)));
    const EntryMemory* cat = memory.find(Anna, Cat);
    QCOMPARE(dateTimeOf(cat->lastReview), Start);
    QCOMPARE(cat->state, fsrs::review(fsrs::firstReview(Grade::Good), 0, Grade::Good));
}

// Days between reviews are learning days, which turn at 4:00 local time. A
// word missed and then answered right grows as the same pair at noon: on one
// day (S 0.2467, due the next day) or a day apart (S 1.8868, due two days
// later; both in the reference's table). The clock runs on Berlin's time
// here, so the rows that cross a change of summer time are counted by its
// local time.
void TestWordMemory::daysBetweenReviewsCountByLearningDays_data()
{
    QTest::addColumn<QDateTime>("missed");
    QTest::addColumn<QDateTime>("right");
    QTest::addColumn<int>("minutesBetween"); // as the clock runs, summer time included
    QTest::addColumn<int>("days");
    QTest::addColumn<double>("stability");
    QTest::addColumn<QDate>("due");
    auto at = [](int year, int month, int day, int hour, int minute) {
        return QDateTime(QDate(year, month, day), QTime(hour, minute));
    };
    const double sameDay = 0.2467;
    const double nextDay = 1.8868;
    QTest::newRow("noon, two minutes later")
        << at(2026, 3, 2, 12, 0) << at(2026, 3, 2, 12, 2) << 2 << 0 << sameDay << QDate(2026, 3, 3);
    QTest::newRow("noon, noon the next day") << at(2026, 3, 2, 12, 0) << at(2026, 3, 3, 12, 0)
                                             << 24 * 60 << 1 << nextDay << QDate(2026, 3, 5);
    // The fault this guards: a midnight between took a session's repeats for
    // a night's sleep, and the word grew 7.6 times as much.
    QTest::newRow("23:59, 0:01: one evening")
        << at(2026, 3, 2, 23, 59) << at(2026, 3, 3, 0, 1) << 2 << 0 << sameDay << QDate(2026, 3, 3);
    QTest::newRow("3:59, 4:01: the day turns")
        << at(2026, 3, 3, 3, 59) << at(2026, 3, 3, 4, 1) << 2 << 1 << nextDay << QDate(2026, 3, 5);
    QTest::newRow("evening, next morning") << at(2026, 3, 2, 20, 0) << at(2026, 3, 3, 9, 0)
                                           << 13 * 60 << 1 << nextDay << QDate(2026, 3, 5);
    QTest::newRow("morning, same evening") << at(2026, 3, 2, 9, 0) << at(2026, 3, 2, 21, 0)
                                           << 12 * 60 << 0 << sameDay << QDate(2026, 3, 3);
    QTest::newRow("three days, earlier hour") << at(2026, 3, 2, 18, 0) << at(2026, 3, 5, 7, 0)
                                              << 61 * 60 << 3 << 2.76097 << QDate(2026, 3, 8);
    QTest::newRow("month end: 23:59, 0:01") << at(2026, 3, 31, 23, 59) << at(2026, 4, 1, 0, 1) << 2
                                            << 0 << sameDay << QDate(2026, 4, 1);
    QTest::newRow("month end: 3:59, 4:01")
        << at(2026, 4, 1, 3, 59) << at(2026, 4, 1, 4, 1) << 2 << 1 << nextDay << QDate(2026, 4, 3);
    QTest::newRow("year end: 23:59, 3:30") << at(2026, 12, 31, 23, 59) << at(2027, 1, 1, 3, 30)
                                           << 211 << 0 << sameDay << QDate(2027, 1, 1);
    // Clocks go on an hour at 2:00 on 29 March 2026 and back at 3:00 on 25 October.
    QTest::newRow("summer time begins in the night: 23:30, 3:30")
        << at(2026, 3, 28, 23, 30) << at(2026, 3, 29, 3, 30) << 3 * 60 << 0 << sameDay
        << QDate(2026, 3, 29);
    QTest::newRow("summer time begins: noon, 4:30 the next morning")
        << at(2026, 3, 28, 12, 0) << at(2026, 3, 29, 4, 30) << 16 * 60 + 30 - 60 << 1 << nextDay
        << QDate(2026, 3, 31);
    QTest::newRow("summer time ends in the night: 0:30, 3:30")
        << at(2026, 10, 25, 0, 30) << at(2026, 10, 25, 3, 30) << 4 * 60 << 0 << sameDay
        << QDate(2026, 10, 25);
    QTest::newRow("summer time ends: 3:59, 4:01")
        << at(2026, 10, 25, 3, 59) << at(2026, 10, 25, 4, 1) << 2 << 1 << nextDay
        << QDate(2026, 10, 27);
}

void TestWordMemory::daysBetweenReviewsCountByLearningDays()
{
    QFETCH(QDateTime, missed);
    QFETCH(QDateTime, right);
    QFETCH(int, minutesBetween);
    QFETCH(int, days);
    QFETCH(double, stability);
    QFETCH(QDate, due);
    if (missed.secsTo(right) != qint64(minutesBetween) * 60)
        QSKIP("The system has no time zone Europe/Berlin");
    WordMemory memory;
    memory.apply(reviewOf(Anna, Cat, Grade::Again, missed));
    memory.apply(reviewOf(Anna, Cat, Grade::Good, right));
    const EntryMemory* cat = memory.find(Anna, Cat);
    QVERIFY2(qAbs(cat->state.stability - stability) < 5e-5,
             qPrintable(QString::number(cat->state.stability)));
    QCOMPARE(cat->due, due);

    WordMemory noonPair;
    const QDateTime noon(learningDay(missed), QTime(12, 0));
    noonPair.apply(reviewOf(Anna, Cat, Grade::Again, noon));
    noonPair.apply(
        reviewOf(Anna, Cat, Grade::Good, days == 0 ? noon.addSecs(120) : noon.addDays(days)));
    QCOMPARE(cat->state, noonPair.find(Anna, Cat)->state);
    QCOMPARE(cat->due, noonPair.find(Anna, Cat)->due);
}

void TestWordMemory::renameJoinsAndDeleteForgets()
{
    WordMemory memory;
    memory.apply(reviewOf(Anna, Cat, Grade::Again, Start));
    memory.apply(reviewOf(Boris, Cat, Grade::Good, Start.addDays(1)));
    memory.apply(reviewOf(Boris, Dog, Grade::Good, Start.addDays(1)));
    memory.apply(reviewOf(Anna, Dog, Grade::Easy, Start.addDays(2)));

    WordMemory joined = memory;
    joined.renamePlayer(Anna, Boris);
    QCOMPARE(joined.players(), QStringList{Boris});
    const EntryMemory* cat = joined.find(Boris, Cat);
    // The later review's state, the earlier first sight, the counts summed.
    QCOMPARE(cat->state, memory.find(Boris, Cat)->state);
    QCOMPARE(cat->firstGrade, Grade::Again);
    QCOMPARE(cat->reviews, 2);
    QCOMPARE(cat->lapses, 0);
    QCOMPARE(joined.find(Boris, Dog)->state, memory.find(Anna, Dog)->state);

    WordMemory moved = memory;
    moved.renamePlayer(Anna, QStringLiteral("Вера"));
    QCOMPARE(moved.entriesOf(QStringLiteral("Вера")), memory.entriesOf(Anna));
    QVERIFY(!moved.find(Anna, Cat));

    memory.deletePlayer(Anna);
    QCOMPARE(memory.players(), QStringList{Boris});
}

QTEST_GUILESS_MAIN(TestWordMemory)
#include "tst_wordmemory.moc"
