// The memory model: FSRS-6 against its published reference values, and the
// per-player memory the reviews build.

#include "learning/fsrs.h"
#include "learning/wordmemory.h"

#include <QTest>

#include <ctime>

using namespace wm;
using fsrs::Grade;

namespace {

struct AfterReview {
    double stability;
    double difficulty;
    int interval;
};

QList<Grade> gradesOf(const QString& letters)
{
    QList<Grade> grades;
    for (QChar letter : letters)
        grades << (letter == u'A'   ? Grade::Again
                   : letter == u'H' ? Grade::Hard
                   : letter == u'G' ? Grade::Good
                                    : Grade::Easy);
    return grades;
}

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

Q_DECLARE_METATYPE(QList<AfterReview>)

class TestMemoryModel : public QObject {
    Q_OBJECT
  private slots:
    // Berlin's time, for the rows that cross a change of summer time.
    void initTestCase()
    {
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
    void referenceTable_data();
    void referenceTable();
    void retrievabilityAfterFirstGood_data();
    void retrievabilityAfterFirstGood();
    void sameDayReviewNeverLowersStabilityOfAPass();
    void memoryFollowsReviewsPerPlayerAndDirection();
    void clockPutBackCountsAsTheSameMoment();
    void stabilityKeepsItsFloor_data();
    void stabilityKeepsItsFloor();
    void daysBetweenReviewsCountByLearningDays_data();
    void daysBetweenReviewsCountByLearningDays();
    void renameJoinsAndDeleteForgets();
};

// Each review on its due day: the next one comes `interval` days later.
void TestMemoryModel::referenceTable_data()
{
    QTest::addColumn<QString>("grades");
    QTest::addColumn<QList<AfterReview>>("expected");
    QTest::newRow("Good x5") << "GGGGG"
                             << QList<AfterReview>{{2.3065, 2.1181, 2},
                                                   {10.9643, 2.1112, 11},
                                                   {46.2802, 2.1043, 46},
                                                   {162.8622, 2.0975, 163},
                                                   {497.4472, 2.0906, 497}};
    QTest::newRow("Again then Good x4") << "AGGGG"
                                        << QList<AfterReview>{{0.2120, 6.4133, 1},
                                                              {1.8868, 6.4021, 2},
                                                              {6.2692, 6.3909, 6},
                                                              {17.3792, 6.3798, 17},
                                                              {43.8421, 6.3686, 44}};
    QTest::newRow("lapse on the third") << "GGAGG"
                                        << QList<AfterReview>{{2.3065, 2.1181, 2},
                                                              {10.9643, 2.1112, 11},
                                                              {1.5383, 7.3922, 2},
                                                              {4.8763, 7.3801, 5},
                                                              {12.3117, 7.3679, 12}};
    QTest::newRow("Easy x3") << "EEE"
                             << QList<AfterReview>{{8.2956, 1.0000, 8},
                                                   {65.6242, 1.0000, 66},
                                                   {396.7750, 1.0000, 397}};
    QTest::newRow("Hard x4") << "HHHH"
                             << QList<AfterReview>{{1.2931, 5.1122, 1},
                                                   {3.2494, 6.7405, 3},
                                                   {6.7283, 7.8214, 7},
                                                   {11.9164, 8.5390, 12}};
}

void TestMemoryModel::referenceTable()
{
    QFETCH(QString, grades);
    QFETCH(QList<AfterReview>, expected);
    const QList<Grade> sequence = gradesOf(grades);
    fsrs::MemoryState state;
    int interval = 0;
    for (qsizetype i = 0; i < sequence.size(); ++i) {
        state =
            i == 0 ? fsrs::firstReview(sequence[i]) : fsrs::review(state, interval, sequence[i]);
        interval = fsrs::intervalDays(state.stability);
        const QByteArray step = QByteArray::number(i + 1);
        QVERIFY2(qAbs(state.stability - expected[i].stability) < 5e-5, step);
        QVERIFY2(qAbs(state.difficulty - expected[i].difficulty) < 5e-5, step);
        QCOMPARE(interval, expected[i].interval);
    }
}

void TestMemoryModel::retrievabilityAfterFirstGood_data()
{
    QTest::addColumn<double>("days");
    QTest::addColumn<double>("expected");
    QTest::newRow("1 day") << 1.0 << 0.9468;
    QTest::newRow("3 days") << 3.0 << 0.8809;
    QTest::newRow("10 days") << 10.0 << 0.7744;
    QTest::newRow("30 days") << 30.0 << 0.6675;
    QTest::newRow("at once") << 0.0 << 1.0;
}

void TestMemoryModel::retrievabilityAfterFirstGood()
{
    QFETCH(double, days);
    QFETCH(double, expected);
    const auto state = fsrs::firstReview(Grade::Good);
    QVERIFY(qAbs(fsrs::retrievability(days, state.stability) - expected) < 5e-5);
    // R(S, S) = 0.9 whatever S is.
    QVERIFY(qAbs(fsrs::retrievability(state.stability, state.stability) - 0.9) < 1e-12);
}

void TestMemoryModel::sameDayReviewNeverLowersStabilityOfAPass()
{
    // A big stability shrinks under S^-w19; a pass must not lose it.
    const fsrs::MemoryState strong{300, 5};
    QCOMPARE(fsrs::review(strong, 0.1, Grade::Good).stability, 300.0);
    QVERIFY(fsrs::review(strong, 0.1, Grade::Again).stability < 300);
    const auto weak = fsrs::firstReview(Grade::Again);
    QVERIFY(fsrs::review(weak, 0.01, Grade::Good).stability > weak.stability);
}

void TestMemoryModel::memoryFollowsReviewsPerPlayerAndDirection()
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

void TestMemoryModel::clockPutBackCountsAsTheSameMoment()
{
    WordMemory memory;
    memory.apply(reviewOf(Anna, Cat, Grade::Good, Start));
    memory.apply(reviewOf(Anna, Cat, Grade::Good, Start.addDays(-3)));
    const EntryMemory* cat = memory.find(Anna, Cat);
    QCOMPARE(dateTimeOf(cat->lastReview), Start);
    QCOMPARE(cat->state, fsrs::review(fsrs::firstReview(Grade::Good), 0, Grade::Good));
}

// A word missed again and again keeps the reference's floor of stability,
// and what follows grows from it: hand-computed from the formulas, with the
// values the floor changes given beside them.
void TestMemoryModel::stabilityKeepsItsFloor_data()
{
    QTest::addColumn<double>("firstAgain"); // w0, the stability of a first Again
    QTest::addColumn<QString>("reviews");   // the first grade, then days since the last and grade
    QTest::addColumn<double>("stability");
    const QString eightAgains = QStringLiteral("A 0A 0A 0A 0A 0A 0A 0A");
    const double w0 = fsrs::Parameters::defaults().w[0];
    // Without the floor: 0.00098.
    QTest::newRow("eight Agains in a day") << w0 << eightAgains << 0.001;
    // Without the floor: 0.00012.
    QTest::newRow("twelve Agains in a day") << w0 << eightAgains + " 0A 0A 0A 0A" << 0.001;
    // A lapse divides by e^(w17 w18) at most: 0.00093 without the floor.
    QTest::newRow("eight Agains, Again the next day") << w0 << eightAgains + " 1A" << 0.001;
    QTest::newRow("eight Agains, Good the next day") << w0 << eightAgains + " 1G" << 0.0153772;
    QTest::newRow("... and Good the day after") << w0 << eightAgains + " 1G 1G" << 0.1108533;
    QTest::newRow("a fitted first Again below the floor") << 0.0002 << QStringLiteral("A") << 0.001;
}

void TestMemoryModel::stabilityKeepsItsFloor()
{
    QFETCH(double, firstAgain);
    QFETCH(QString, reviews);
    QFETCH(double, stability);
    fsrs::Parameters parameters = fsrs::Parameters::defaults();
    parameters.w[0] = firstAgain;
    const QStringList steps = reviews.split(u' ');
    fsrs::MemoryState state = fsrs::firstReview(gradesOf(steps[0]).front(), parameters);
    for (qsizetype i = 1; i < steps.size(); ++i) {
        QVERIFY2(state.stability >= fsrs::MinStabilityDays, qPrintable(steps.mid(0, i).join(u' ')));
        state = fsrs::review(state, steps[i].chopped(1).toInt(),
                             gradesOf(steps[i].right(1)).front(), parameters);
    }
    QVERIFY2(qAbs(state.stability - stability) < 5e-7,
             qPrintable(QString::number(state.stability)));
}

// Days between reviews are learning days, which turn at 4:00 local time. A
// word missed and then answered right grows as the same pair at noon: on one
// day (S 0.2467, due the next day) or a day apart (S 1.8868, due two days
// later; both in the reference's table). The clock runs on Berlin's time
// here, so the rows that cross a change of summer time are counted by its
// local time.
void TestMemoryModel::daysBetweenReviewsCountByLearningDays_data()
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

void TestMemoryModel::daysBetweenReviewsCountByLearningDays()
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

void TestMemoryModel::renameJoinsAndDeleteForgets()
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

QTEST_GUILESS_MAIN(TestMemoryModel)
#include "tst_fsrs.moc"
