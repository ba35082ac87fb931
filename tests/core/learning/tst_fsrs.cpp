// The memory model: FSRS-6 against its published reference values.

#include "learning/fsrs.h"

#include <QTest>

using namespace wm;
using fsrs::Grade;

namespace {

// What one row expects after one review. The two doubles are given to four decimals, which sets
// the tolerance used against them; the interval is whole days.
struct AfterReview {
    double stability;
    double difficulty;
    int interval;
};

// Maps one letter to one grade, in order. Whatever is not A, H or G becomes Easy, so a mistyped
// letter changes the test instead of failing it. An empty string gives an empty list, on which
// front() must not be called.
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

} // namespace

// Lets the list travel through a test data column, in addColumn and again in QFETCH.
Q_DECLARE_METATYPE(QList<AfterReview>)

class TestMemoryModel : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test runs each private slot as a test, except one ending in _data, which fills the rows
    // for the slot of the same name.
    void referenceTable_data();
    void referenceTable();
    void retrievabilityAfterFirstGood_data();
    void retrievabilityAfterFirstGood();
    void sameDayReviewNeverLowersStabilityOfAPass();
    void stabilityKeepsItsFloor_data();
    void stabilityKeepsItsFloor();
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
    // The first stability, 0.2120, would round to 0 days, yet an interval of 1 is expected: no
    // review is planned for the same day.
    QTest::newRow("Again then Good x4") << "AGGGG"
                                        << QList<AfterReview>{{0.2120, 6.4133, 1},
                                                              {1.8868, 6.4021, 2},
                                                              {6.2692, 6.3909, 6},
                                                              {17.3792, 6.3798, 17},
                                                              {43.8421, 6.3686, 44}};
    // The lapse cuts stability from 10.9643 to 1.5383 and lifts difficulty to 7.3922. The higher
    // difficulty then slows growth: the next Good multiplies stability by about 3.2, where the
    // second Good of the row gave about 4.8.
    QTest::newRow("lapse on the third") << "GGAGG"
                                        << QList<AfterReview>{{2.3065, 2.1181, 2},
                                                              {10.9643, 2.1112, 11},
                                                              {1.5383, 7.3922, 2},
                                                              {4.8763, 7.3801, 5},
                                                              {12.3117, 7.3679, 12}};
    // Difficulty rests on 1.0000 throughout.
    QTest::newRow("Easy x3") << "EEE"
                             << QList<AfterReview>{{8.2956, 1.0000, 8},
                                                   {65.6242, 1.0000, 66},
                                                   {396.7750, 1.0000, 397}};
    // Hard still counts as a pass: stability grows while difficulty climbs.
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
        // The first review has no earlier state to build on. Later ones pass the interval left by
        // the previous turn, in rounded days: in "Good x5" the second review comes after 2 days,
        // not 2.3065. So interval may be renewed only after state.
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
    QTest::newRow("1 day") << 1.0 << 0.9468;
    // A first Good has a stability of 2.3065 days, so the 1 day row lies above a recall of 0.9 and
    // this one below it.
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
    // A tenth of a day counts as the same day; the pass leaves 300 where it was, while the Again
    // below is free to lower it.
    QCOMPARE(fsrs::review(strong, 0.1, Grade::Good).stability, 300.0);
    QVERIFY(fsrs::review(strong, 0.1, Grade::Again).stability < 300);
    // The other side of the rule: from a stability as small as 0.2120, a same-day pass must still
    // raise it, not merely hold it.
    const auto weak = fsrs::firstReview(Grade::Again);
    QVERIFY(fsrs::review(weak, 0.01, Grade::Good).stability > weak.stability);
}

// A word missed again and again keeps the reference's floor of stability,
// and what follows grows from it: hand-computed from the formulas, with the
// values the floor changes given beside them.
void TestMemoryModel::stabilityKeepsItsFloor_data()
{
    QTest::addColumn<double>("firstAgain"); // w0, the stability of a first Again
    QTest::addColumn<QString>("reviews");   // the first grade, then days since the last and grade
    QTest::addColumn<double>("stability");
    // Steps are split at spaces. The first is a bare grade, the others a day count followed by a
    // grade, so "0A" is an Again on the same day.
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
    // A single step, so only firstReview runs: it has to apply the floor itself.
    QTest::newRow("a fitted first Again below the floor") << 0.0002 << QStringLiteral("A") << 0.001;
}

void TestMemoryModel::stabilityKeepsItsFloor()
{
    QFETCH(double, firstAgain);
    QFETCH(QString, reviews);
    QFETCH(double, stability);
    // The defaults with w0 alone replaced. The same set goes to the first review and to every
    // later one.
    fsrs::Parameters parameters = fsrs::Parameters::defaults();
    parameters.w[0] = firstAgain;
    const QStringList steps = reviews.split(u' ');
    fsrs::MemoryState state = fsrs::firstReview(gradesOf(steps[0]).front(), parameters);
    for (qsizetype i = 1; i < steps.size(); ++i) {
        // Checks the state before each further review and names the steps that led to it; the
        // final state is left to the comparison after the loop.
        QVERIFY2(state.stability >= fsrs::MinStabilityDays, qPrintable(steps.mid(0, i).join(u' ')));
        // The last character is the grade, the rest the days: "1G" gives 1 and Good. toInt yields
        // 0 for text that is no number, which would pass for a same-day review.
        state = fsrs::review(state, steps[i].chopped(1).toInt(),
                             gradesOf(steps[i].right(1)).front(), parameters);
    }
    // Tight enough to tell the floor from its absence: 0.00098 misses 0.001 by 0.00002, forty
    // times the tolerance.
    QVERIFY2(qAbs(state.stability - stability) < 5e-7,
             qPrintable(QString::number(state.stability)));
}

// Supplies main without a GUI application. The moc file is included below because the Q_OBJECT
// class is declared in this source file, not in a header.
QTEST_GUILESS_MAIN(TestMemoryModel)
#include "tst_fsrs.moc"
