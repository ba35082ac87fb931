// The memory model: FSRS-6 against its published reference values, and the
// per-player memory the reviews build.

#include "fsrs.h"
#include "wordmemory.h"

#include <QTest>

using namespace wm;
using fsrs::Grade;

namespace {

// Checks the memory arithmetic at two levels: the fsrs functions directly, and WordMemory fed with
// Review records. The table tests compare the fsrs results with fixed numbers. The WordMemory
// tests use those same functions as their yardstick, so they check which earlier state and how
// many elapsed days reach the formula, not the formula itself. A test that needs a WordMemory
// builds its own, and the order of its apply calls is part of what is tested.
struct AfterReview {
    double stability;
    double difficulty;
    // Whole days until the next review, which referenceTable feeds back as elapsed time.
    int interval;
};

// A, H and G are matched by letter and whatever is left becomes Easy, so a mistyped letter raises
// no error. "AGGGG" gives Again and then four Goods.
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

// Lets the list travel through a test data column. It has to stand at global scope, after the
// struct is complete.
Q_DECLARE_METATYPE(QList<AfterReview>)

class TestMemoryModel : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test pairs the slots by name: the one ending in _data fills the table, then its namesake
    // runs once for each row. Renaming one without the other breaks the pair.
    void referenceTable_data();
    void referenceTable();
    void retrievabilityAfterFirstGood_data();
    void retrievabilityAfterFirstGood();
    void sameDayReviewNeverLowersStabilityOfAPass();
    void memoryFollowsReviewsPerPlayerAndDirection();
    void clockPutBackCountsAsTheSameMoment();
    void daysBetweenReviewsCountByTheCalendar_data();
    void daysBetweenReviewsCountByTheCalendar();
    void renameJoinsAndDeleteForgets();
};

// Each review on its due day: the next one comes `interval` days later.
void TestMemoryModel::referenceTable_data()
{
    QTest::addColumn<QString>("grades");
    QTest::addColumn<QList<AfterReview>>("expected");
    // The interval is the stability rounded to whole days: 10.9643 gives 11 and 46.2802 gives 46.
    // A row needs one entry per letter, because referenceTable indexes the list by the position of
    // the grade.
    QTest::newRow("Good x5") << "GGGGG"
                             << QList<AfterReview>{{2.3065, 2.1181, 2},
                                                   {10.9643, 2.1112, 11},
                                                   {46.2802, 2.1043, 46},
                                                   {162.8622, 2.0975, 163},
                                                   {497.4472, 2.0906, 497}};
    // A stability of 0.2120 would round to 0 days, yet the expected interval is 1: the word comes
    // back no sooner than the next day.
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
        // The first grade has no earlier state to build on. From the second on, the elapsed time
        // is the interval computed one step before, so a wrong interval also distorts the steps
        // after it.
        state =
            i == 0 ? fsrs::firstReview(sequence[i]) : fsrs::review(state, interval, sequence[i]);
        interval = fsrs::intervalDays(state.stability);
        const QByteArray step = QByteArray::number(i + 1);
        // Half a unit of the fourth decimal, the precision of the table. The message is the number
        // of the review, counted from 1.
        QVERIFY2(qAbs(state.stability - expected[i].stability) < 5e-5, step);
        QVERIFY2(qAbs(state.difficulty - expected[i].difficulty) < 5e-5, step);
        QCOMPARE(interval, expected[i].interval);
    }
}

void TestMemoryModel::retrievabilityAfterFirstGood_data()
{
    QTest::addColumn<double>("days");
    QTest::addColumn<double>("expected");
    // After a first Good the stability is 2.3065 days, the point where the curve crosses 0.9. One
    // day lies before it and three days after it, so the rows test both sides.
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
    // 0.1 day is about two and a half hours, so this counts as a same-day review. A pass may leave
    // the stability at 300 but not below it; the Again in the next line has no such floor.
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
    // The Again follows an earlier Good, so it is a lapse. A first review graded Again is not, as
    // renameJoinsAndDeleteForgets shows.
    QCOMPARE(cat->lapses, 1);
    QCOMPARE(cat->firstGrade, Grade::Good);
    QCOMPARE(dateTimeOf(cat->firstReview), Start);
    QCOMPARE(dateTimeOf(cat->lastReview), Start.addDays(2));
    // The due date counts from the last review, not the first: 2 days to that review plus its new
    // interval. The entry is therefore not yet due at the moment of the review itself.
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
    // Three days before the stored review, as after the clock was set back. The elapsed time is
    // taken as 0 instead of -3, and lastReview stays at the later moment.
    memory.apply(reviewOf(Anna, Cat, Grade::Good, Start.addDays(-3)));
    const EntryMemory* cat = memory.find(Anna, Cat);
    QCOMPARE(dateTimeOf(cat->lastReview), Start);
    QCOMPARE(cat->state, fsrs::review(fsrs::firstReview(Grade::Good), 0, Grade::Good));
}

void TestMemoryModel::daysBetweenReviewsCountByTheCalendar_data()
{
    QTest::addColumn<QDateTime>("first");
    QTest::addColumn<QDateTime>("second");
    QTest::addColumn<int>("days");
    const QDate monday(2026, 3, 2);
    // The fault this guards: an evening game and the next morning's were
    // taken for one day's repeats, and the word's memory barely grew.
    QTest::newRow("evening, next morning")
        << QDateTime(monday, QTime(20, 0)) << QDateTime(monday.addDays(1), QTime(9, 0)) << 1;
    QTest::newRow("just before and after midnight")
        << QDateTime(monday, QTime(23, 55)) << QDateTime(monday.addDays(1), QTime(0, 5)) << 1;
    // Twelve hours within one date count as 0, while ten minutes across midnight in the row above
    // count as 1: the date decides, not the hours.
    QTest::newRow("morning, same evening")
        << QDateTime(monday, QTime(9, 0)) << QDateTime(monday, QTime(21, 0)) << 0;
    // The 61 hours between hold two full days, but the dates are three apart.
    QTest::newRow("three days, earlier hour")
        << QDateTime(monday, QTime(18, 0)) << QDateTime(monday.addDays(3), QTime(7, 0)) << 3;
}

void TestMemoryModel::daysBetweenReviewsCountByTheCalendar()
{
    QFETCH(QDateTime, first);
    QFETCH(QDateTime, second);
    QFETCH(int, days);
    WordMemory memory;
    memory.apply(reviewOf(Anna, Cat, Grade::Good, first));
    memory.apply(reviewOf(Anna, Cat, Grade::Good, second));
    const fsrs::MemoryState expected =
        fsrs::review(fsrs::firstReview(Grade::Good), days, Grade::Good);
    QCOMPARE(memory.find(Anna, Cat)->state, expected);
    QCOMPARE(memory.find(Anna, Cat)->due,
             second.date().addDays(fsrs::intervalDays(expected.stability)));
}

void TestMemoryModel::renameJoinsAndDeleteForgets()
{
    WordMemory memory;
    // Anna has the earlier review of Cat and the later one of Dog. The join therefore has to
    // choose entry by entry; taking one player's memory whole would fail one of the state checks
    // below.
    memory.apply(reviewOf(Anna, Cat, Grade::Again, Start));
    memory.apply(reviewOf(Boris, Cat, Grade::Good, Start.addDays(1)));
    memory.apply(reviewOf(Boris, Dog, Grade::Good, Start.addDays(1)));
    memory.apply(reviewOf(Anna, Dog, Grade::Easy, Start.addDays(2)));

    // The rename works on a copy, so the original stays unmerged as the reference for the
    // comparisons and for the second rename.
    WordMemory joined = memory;
    joined.renamePlayer(Anna, Boris);
    QCOMPARE(joined.players(), QStringList{Boris});
    const EntryMemory* cat = joined.find(Boris, Cat);
    // The later review's state, the earlier first sight, the counts summed.
    QCOMPARE(cat->state, memory.find(Boris, Cat)->state);
    QCOMPARE(cat->firstGrade, Grade::Again);
    QCOMPARE(cat->reviews, 2);
    // Anna's Again was a first review and Boris gave a Good, so neither adds a lapse.
    QCOMPARE(cat->lapses, 0);
    QCOMPARE(joined.find(Boris, Dog)->state, memory.find(Anna, Dog)->state);

    WordMemory moved = memory;
    moved.renamePlayer(Anna, QStringLiteral("Вера"));
    QCOMPARE(moved.entriesOf(QStringLiteral("Вера")), memory.entriesOf(Anna));
    QVERIFY(!moved.find(Anna, Cat));

    memory.deletePlayer(Anna);
    QCOMPARE(memory.players(), QStringList{Boris});
}

// Runs under a QCoreApplication, without a GUI. The Q_OBJECT class is declared in a .cpp, so its
// moc output has to be included below.
QTEST_GUILESS_MAIN(TestMemoryModel)
#include "tst_memorymodel.moc"
