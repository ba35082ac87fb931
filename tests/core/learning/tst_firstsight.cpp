// A word's first sight as evidence: how likely the player knew it, and the
// first grade the memory records for it.

#include "learning/firstsight.h"

#include <QTest>

using namespace wm;
using fsrs::Grade;

namespace {

// A learner who knows the words up to `vocabulary`, with "Не знаю" for the
// others, answering every 50th rank: the curve of a beginner or of an
// intermediate after the round.
VocabularyCurve curveOf(int vocabulary)
{
    // A hundred answers, at ranks 50 to 5000. The rank equal to the vocabulary still counts as
    // known, so 300 gives six right answers and 94 times "Не знаю".
    std::vector<LevelEvidence> evidence;
    for (int rank = 50; rank <= 5000; rank += 50)
        evidence.push_back(rank <= vocabulary
                               ? LevelEvidence{rank, HowAnswered::ChoiceBesideDontKnow, true}
                               : LevelEvidence{rank, HowAnswered::DontKnow, false});
    return VocabularyCurve(evidence);
}

} // namespace

// Qt Test carries column values in QVariant, so the enums are declared as metatypes, at global
// scope and before the tests that use them as columns.
Q_DECLARE_METATYPE(HowAnswered)
Q_DECLARE_METATYPE(Grade)

class TestFirstSight : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test calls a slot ending in _data first to fill the table, then runs the slot of the same
    // name once for each row.
    void knownAfterTheAnswer_data();
    void knownAfterTheAnswer();
    void firstGrade_data();
    void firstGrade();
    void beginnerAndIntermediate_data();
    void beginnerAndIntermediate();
};

void TestFirstSight::knownAfterTheAnswer_data()
{
    QTest::addColumn<HowAnswered>("how");
    QTest::addColumn<Grade>("given");
    QTest::addColumn<double>("knownChance");
    QTest::addColumn<double>("guessChance");
    QTest::addColumn<double>("known");
    // A right choice is weighed as known / (known + (1 - known) * guess): here 0.1 / 0.325, about
    // 0.31. The same answer from a prior of 0.9 gives about 0.97.
    QTest::newRow("beginner's right choice")
        << HowAnswered::Choice << Grade::Good << 0.1 << 0.25 << 0.1 / (0.1 + 0.9 / 4);
    QTest::newRow("intermediate's right choice")
        << HowAnswered::Choice << Grade::Good << 0.9 << 0.25 << 0.9 / (0.9 + 0.1 / 4);
    // Who owns up to most unknown words rarely guesses.
    QTest::newRow("right beside Не знаю") << HowAnswered::ChoiceBesideDontKnow << Grade::Good << 0.5
                                          << 0.075 << 0.5 / (0.5 + 0.5 * 0.075);
    // Owning up or choosing wrong brings the chance to zero even from a prior of 0.9.
    QTest::newRow("Не знаю") << HowAnswered::DontKnow << Grade::Again << 0.9 << 0.0 << 0.0;
    QTest::newRow("wrong choice") << HowAnswered::Choice << Grade::Again << 0.9 << 0.25 << 0.0;
    // A typed answer leaves no room for guessing, so even a prior of 0.1 becomes certainty, with a
    // slip too.
    QTest::newRow("typed right") << HowAnswered::Typed << Grade::Good << 0.1 << 0.0 << 1.0;
    QTest::newRow("typed with a slip") << HowAnswered::Typed << Grade::Hard << 0.1 << 0.0 << 1.0;
    QTest::newRow("a curve that knows nothing")
        << HowAnswered::Choice << Grade::Good << 0.0 << 0.25 << 0.0;
    // Here the formula would divide zero by zero; the result has to be 0, not NaN.
    QTest::newRow("no guessing at all") << HowAnswered::Choice << Grade::Good << 0.0 << 0.0 << 0.0;
}

void TestFirstSight::knownAfterTheAnswer()
{
    QFETCH(HowAnswered, how);
    QFETCH(Grade, given);
    QFETCH(double, knownChance);
    QFETCH(double, guessChance);
    QFETCH(double, known);
    // QCOMPARE allows doubles a small relative difference, which is no allowance at all at zero:
    // the rows expecting 0.0 need exactly that.
    QCOMPARE(knownAfter({how, given, knownChance, guessChance}), known);
}

// The grade whose first stability (Again 0.21, Hard 1.29, Good 2.31, Easy
// 8.30 days) is nearest the day a word known with that chance, or just met,
// falls to 0.9.
void TestFirstSight::firstGrade_data()
{
    QTest::addColumn<HowAnswered>("how");
    QTest::addColumn<Grade>("given");
    QTest::addColumn<double>("knownChance");
    QTest::addColumn<Grade>("grade");
    // The figures in the row names follow from the prior and a guess chance of 0.25: 0.1 / 0.325
    // is 0.31, 0.2 / 0.4 is 0.50, 0.4 / 0.55 is 0.73 and 0.5 / 0.625 is 0.80.
    QTest::newRow("known 0.31: just met")
        << HowAnswered::Choice << Grade::Good << 0.1 << Grade::Again;
    QTest::newRow("known 0.50: Hard") << HowAnswered::Choice << Grade::Good << 0.2 << Grade::Hard;
    QTest::newRow("known 0.73: Good") << HowAnswered::Choice << Grade::Good << 0.4 << Grade::Good;
    QTest::newRow("known 0.80: known") << HowAnswered::Choice << Grade::Good << 0.5 << Grade::Easy;
    QTest::newRow("known 0.97: known") << HowAnswered::Choice << Grade::Good << 0.9 << Grade::Easy;
    QTest::newRow("wrong") << HowAnswered::Choice << Grade::Again << 0.99 << Grade::Again;
    QTest::newRow("Не знаю") << HowAnswered::DontKnow << Grade::Again << 0.99 << Grade::Again;
    // A typed answer keeps the grade it was given, whatever the prior: Good at 0.0 and Hard at
    // 0.99. It does not rise to Easy, though knownAfter() puts it at 1.0.
    QTest::newRow("typed right") << HowAnswered::Typed << Grade::Good << 0.0 << Grade::Good;
    QTest::newRow("typed with a slip") << HowAnswered::Typed << Grade::Hard << 0.99 << Grade::Hard;
}

void TestFirstSight::firstGrade()
{
    QFETCH(HowAnswered, how);
    QFETCH(Grade, given);
    QFETCH(double, knownChance);
    QFETCH(Grade, grade);
    QCOMPARE(firstSightGrade({how, given, knownChance, 0.25}), grade);
}

void TestFirstSight::beginnerAndIntermediate_data()
{
    QTest::addColumn<int>("vocabulary");
    QTest::addColumn<int>("rank");
    QTest::addColumn<HowAnswered>("how");
    QTest::addColumn<Grade>("grade");
    // Rank 3,000 lies far above a vocabulary of 300, so a right choice there is taken for luck,
    // while rank 800 lies well inside 2,500.
    QTest::newRow("beginner's lucky guess at 3,000")
        << 300 << 3000 << HowAnswered::Choice << Grade::Again;
    QTest::newRow("beginner beside Не знаю at 3,000")
        << 300 << 3000 << HowAnswered::ChoiceBesideDontKnow << Grade::Again;
    QTest::newRow("intermediate's right answer at 800")
        << 2500 << 800 << HowAnswered::Choice << Grade::Easy;
    QTest::newRow("beginner typing the word at 3,000")
        << 300 << 3000 << HowAnswered::Typed << Grade::Good;
}

void TestFirstSight::beginnerAndIntermediate()
{
    QFETCH(int, vocabulary);
    QFETCH(int, rank);
    QFETCH(HowAnswered, how);
    QFETCH(Grade, grade);
    const VocabularyCurve curve = curveOf(vocabulary);
    // The answer is graded Good in every row, so only the curve and the way of answering can
    // change the outcome. Both chances come from the curve, as opposed to the fixed ones in
    // firstGrade().
    const FirstSight sight{how, Grade::Good, curve.knownChance(rank), curve.guessChance(how)};
    QCOMPARE(firstSightGrade(sight), grade);
}

QTEST_GUILESS_MAIN(TestFirstSight)
#include "tst_firstsight.moc"
