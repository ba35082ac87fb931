// The learner the learning simulator judges against: what it knew before,
// how weak a first exposure is, how it answers.

#include "simulatedlearner.h"

#include <QTest>

#include <cmath>

using namespace wm;
using namespace wm::bench;

namespace {

// Ranks run from 1 to this. The questions in ownsUpToMostUnknownWords end at rank 3000 + 2000, the
// last word of the list, so a shorter list would not hold them.
constexpr int Words = 5000;

} // namespace

class TestSimulatedLearner : public QObject {
    Q_OBJECT
  private slots:
    void priorKnowledgeCurve_data();
    void priorKnowledgeCurve();
    void knowsAboutAsManyWordsAsItsLevel_data();
    void knowsAboutAsManyWordsAsItsLevel();
    void aWordMetOnceFadesWithinAWeek();
    void aWordRecalledTheNextDayLasts();
    void knownWordsAreKnownForLong();
    void ownsUpToMostUnknownWords();
    void parametersVaryPerLearner();
};

void TestSimulatedLearner::priorKnowledgeCurve_data()
{
    QTest::addColumn<int>("rank");
    QTest::addColumn<int>("vocabulary");
    QTest::addColumn<double>("chance");
    QTest::newRow("at K: half") << 1000 << 1000 << 0.5;
    // The curve falls over a width of K / 10: rank 1100 lies 100 past K = 1000, one width, which
    // gives about 0.27. The next row mirrors it at about 0.73.
    QTest::newRow("a tenth of K past it") << 1100 << 1000 << 1 / (1 + std::exp(1.0));
    QTest::newRow("a tenth of K before it") << 2250 << 2500 << 1 / (1 + std::exp(-1.0));
    QTest::newRow("the first word of a beginner") << 1 << 300 << 1 / (1 + std::exp(-299.0 / 30));
    // The width would be zero here, so the curve needs a case of its own. The comparison is
    // relative, so against 0.0 it accepts exactly zero.
    QTest::newRow("K = 0 knows nothing") << 1 << 0 << 0.0;
}

void TestSimulatedLearner::priorKnowledgeCurve()
{
    QFETCH(int, rank);
    QFETCH(int, vocabulary);
    QFETCH(double, chance);
    QCOMPARE(priorKnowledge(rank, vocabulary), chance);
}

void TestSimulatedLearner::knowsAboutAsManyWordsAsItsLevel_data()
{
    QTest::addColumn<int>("vocabulary");
    QTest::newRow("0") << 0;
    QTest::newRow("300") << 300;
    QTest::newRow("2500") << 2500;
    QTest::newRow("4000") << 4000;
}

// Σ of the curve over the list, within four deviations of the draws.
void TestSimulatedLearner::knowsAboutAsManyWordsAsItsLevel()
{
    QFETCH(int, vocabulary);
    double expected = 0;
    double variance = 0;
    for (int rank = 1; rank <= Words; ++rank) {
        const double p = priorKnowledge(rank, vocabulary);
        expected += p;
        // Each word is a separate yes-or-no draw, with variance p(1 - p). For K = 2500 the sum is
        // about 250, so the count may stray by some 64 words.
        variance += p * (1 - p);
    }
    for (unsigned seed = 1; seed <= 5; ++seed) {
        const SimulatedLearner learner(vocabulary, Words, seed);
        // The 1 leaves a margin at K = 0, where both the expected count and the variance are zero.
        QVERIFY2(std::abs(learner.knownBefore() - expected) <= 4 * std::sqrt(variance) + 1,
                 qPrintable(QString::number(learner.knownBefore())));
        int known = 0;
        for (int rank = 1; rank <= Words; ++rank)
            known += learner.knewBefore(rank) ? 1 : 0;
        QCOMPARE(known, learner.knownBefore());
        // Before any practice the sum of recall must equal the plain count: 1 for a known word, 0
        // for the others.
        QCOMPARE(learner.recalledSum(0), double(known));
    }
}

// Met once with the answer shown: recalled a week later with at most 0.15,
// for every learner; still likely the next day.
void TestSimulatedLearner::aWordMetOnceFadesWithinAWeek()
{
    constexpr int Rank = 4000;
    double recalledNextDay = 0;
    constexpr int Learners = 200;
    for (unsigned seed = 1; seed <= Learners; ++seed) {
        SimulatedLearner learner(300, Words, seed);
        // Rank 4000 is over 120 widths past K = 300, so the chance of knowing it is practically
        // nil for every seed.
        QVERIFY(!learner.knewBefore(Rank));
        QCOMPARE(learner.recallAt(Rank, 0), 0.0);
        learner.choose(Rank, 0, false);
        // The limit holds for each learner, whether the choice was right or wrong; 1e-12 only
        // absorbs rounding.
        QVERIFY2(learner.recallAt(Rank, 7) <=
                     SimulatedLearner::FirstExposureRecallAWeekLater + 1e-12,
                 qPrintable(QString::number(learner.recallAt(Rank, 7))));
        recalledNextDay += learner.recallAt(Rank, 1) / Learners;
    }
    // The next day is judged by the mean of all learners, since their memory parameters differ.
    QVERIFY2(recalledNextDay > 0.6 && recalledNextDay < 0.85,
             qPrintable(QString::number(recalledNextDay)));
}

// Recalled on a later day, the word becomes lasting memory: a week after that
// it is recalled far better than after one sight.
void TestSimulatedLearner::aWordRecalledTheNextDayLasts()
{
    constexpr int Rank = 4000;
    for (unsigned seed = 1; seed <= 50; ++seed) {
        SimulatedLearner learner(0, Words, seed);
        learner.type(Rank, 0);
        // Day 1 recall is a matter of chance, so learners who forgot are passed over. The first
        // who recalls the word settles the test, and day 8 is a week after that recall.
        if (!learner.type(Rank, 1))
            continue;
        QVERIFY2(learner.recallAt(Rank, 8) > 0.6,
                 qPrintable(QString::number(learner.recallAt(Rank, 8))));
        return;
    }
    QFAIL("no learner recalled the word the next day");
}

void TestSimulatedLearner::knownWordsAreKnownForLong()
{
    const SimulatedLearner learner(2500, Words, 3);
    int known = 0;
    for (int rank = 1; rank <= 1000; ++rank) {
        // At rank 1000 the chance of not knowing a word is still about 0.25 %, so a gap is
        // allowed. Over the 1000 ranks less than one is expected, well within the ten that the
        // last check permits.
        if (!learner.knewBefore(rank))
            continue;
        ++known;
        QCOMPARE(learner.recallAt(rank, 0), 1.0);
        QVERIFY(learner.recallAt(rank, 37) >= 0.9);
    }
    QVERIFY(known >= 990);
}

void TestSimulatedLearner::ownsUpToMostUnknownWords()
{
    SimulatedLearner learner(300, Words, 11);
    int dontKnow = 0;
    int right = 0;
    constexpr int Asked = 2000;
    // All these ranks are at least 90 widths past K = 300, so the replies come from a learner who
    // knows none of the words. Each is asked once, so no earlier answer helps.
    for (int rank = 3001; rank <= 3000 + Asked; ++rank) {
        const Reply reply = learner.choose(rank, 0, true);
        dontKnow += reply == Reply::DontKnow ? 1 : 0;
        right += reply == Reply::Right ? 1 : 0;
    }
    // About 1400 of 2000 replies, give or take 80: nearly four standard deviations.
    QVERIFY2(std::abs(double(dontKnow) / Asked - 0.7) < 0.04,
             qPrintable(QString::number(dontKnow)));
    // The remaining 0.3 guess and hit one time in four: 0.075, or about 150 right replies.
    QVERIFY2(std::abs(double(right) / Asked - 0.3 / 4) < 0.02, qPrintable(QString::number(right)));
    // With false as the last argument the learner must pick something even for an unknown word.
    // These ranks were not asked above, so they are still unmet.
    for (int rank = 1001; rank <= 1100; ++rank)
        QVERIFY(learner.choose(rank, 0, false) != Reply::DontKnow);
}

void TestSimulatedLearner::parametersVaryPerLearner()
{
    // Only the parameters are read, so a list of ten words is enough.
    const SimulatedLearner one(300, 10, 1);
    const SimulatedLearner other(300, 10, 2);
    QVERIFY(one.parameters().w != other.parameters().w);
    for (std::size_t k = 0; k < one.parameters().w.size(); ++k) {
        const double w = fsrs::Parameters::defaults().w[k];
        // Each weight stays within a fifth of its default, so 0.5 may become 0.4 to 0.6. The
        // absolute value keeps the limit usable for a negative weight.
        QVERIFY(std::abs(one.parameters().w[k] - w) <= 0.2 * std::abs(w) + 1e-12);
    }
}

QTEST_GUILESS_MAIN(TestSimulatedLearner)
#include "tst_simulatedlearner.moc"
