// The one curve of a player's vocabulary: its form, its fit to scripted
// answers, and the estimate with its 90 % interval.

#include "learning/fsrs.h"
#include "learning/vocabularycurve.h"

#include <QTest>

#include <cmath>
#include <random>

using namespace wm;

namespace {

constexpr int ListSize = 5000;

// A learner who knows exactly the words up to `vocabulary` answers the words
// at every `step`-th rank. Unknown words: typed wrong, chosen at random (the
// first of every four unknown ones right), or owned up to with "Не знаю".
enum class Unknown { TypedWrong, Guessed, DontKnow };

std::vector<LevelEvidence> scripted(int vocabulary, Unknown unknown, int step = 25)
{
    std::vector<LevelEvidence> evidence;
    int unknownSoFar = 0;
    for (int rank = step; rank <= ListSize; rank += step) {
        const bool known = rank <= vocabulary;
        switch (unknown) {
        case Unknown::TypedWrong:
            evidence.push_back({rank, HowAnswered::Typed, known});
            break;
        case Unknown::Guessed:
            evidence.push_back({rank, HowAnswered::Choice, known || unknownSoFar++ % 4 == 0});
            break;
        case Unknown::DontKnow:
            evidence.push_back(known ? LevelEvidence{rank, HowAnswered::ChoiceBesideDontKnow, true}
                                     : LevelEvidence{rank, HowAnswered::DontKnow, false});
            break;
        }
    }
    return evidence;
}

KnownWordsEstimate estimateOf(const std::vector<LevelEvidence>& evidence)
{
    static const ListSums sums(ListSize);
    return VocabularyCurve(evidence).estimate(sums);
}

double simulatorsTruth(int rank, int vocabulary)
{
    return 1 / (1 + std::exp((rank - vocabulary) / (0.1 * vocabulary)));
}

} // namespace

Q_DECLARE_METATYPE(Unknown)

class TestVocabularyCurve : public QObject {
    Q_OBJECT
  private slots:
    void formFollowsTheSimulatorsTruthNearTheEdge_data();
    void formFollowsTheSimulatorsTruthNearTheEdge();
    void estimateOfScriptedHistories_data();
    void estimateOfScriptedHistories();
    void nothingAnsweredLeavesEveryCountPossible();
    void aPureGuesserKnowsNothing();
    void rightChoicesTellLessThanTypedAnswers();
    void weightCountsAsTheAnswerRepeated();
    void dontKnowShare_data();
    void dontKnowShare();
    void reviewedWordsCountTheirRecall();
    void knownUpToStaysWhereTheCurveIsSure();
    void questionsTellMostAtTheEdge();
    void intervalHoldsTheTruthAsOftenAsItSays();
    void intervalAllowsForAMemoryOffTheModels_data();
    void intervalAllowsForAMemoryOffTheModels();
};

// ln rank − ln K ≈ (i − K)/K near the edge: with s = 0.1 the two curves
// agree where the answers are.
void TestVocabularyCurve::formFollowsTheSimulatorsTruthNearTheEdge_data()
{
    QTest::addColumn<int>("vocabulary");
    QTest::newRow("300") << 300;
    QTest::newRow("1000") << 1000;
    QTest::newRow("4000") << 4000;
}

void TestVocabularyCurve::formFollowsTheSimulatorsTruthNearTheEdge()
{
    QFETCH(int, vocabulary);
    for (int rank = vocabulary * 8 / 10; rank <= vocabulary * 12 / 10; rank += vocabulary / 50)
        QVERIFY2(std::abs(knownChanceOf(rank, std::log(vocabulary), 0.1) -
                          simulatorsTruth(rank, vocabulary)) < 0.035,
                 qPrintable(QString::number(rank)));
}

void TestVocabularyCurve::estimateOfScriptedHistories_data()
{
    QTest::addColumn<int>("vocabulary");
    QTest::addColumn<Unknown>("unknown");
    // The estimate within this share of the truth, and the interval at most
    // this many words wide.
    QTest::addColumn<double>("share");
    QTest::addColumn<int>("widest");
    for (int vocabulary : {300, 1000, 2500, 4000}) {
        const QByteArray k = QByteArray::number(vocabulary);
        QTest::newRow("typed " + k) << vocabulary << Unknown::TypedWrong << 0.1 << 600;
        QTest::newRow("four choices " + k) << vocabulary << Unknown::Guessed << 0.15 << 900;
        QTest::newRow("beside Не знаю " + k) << vocabulary << Unknown::DontKnow << 0.1 << 600;
    }
}

void TestVocabularyCurve::estimateOfScriptedHistories()
{
    QFETCH(int, vocabulary);
    QFETCH(Unknown, unknown);
    QFETCH(double, share);
    QFETCH(int, widest);
    const KnownWordsEstimate estimate = estimateOf(scripted(vocabulary, unknown));
    const QString shown =
        QStringLiteral("%1 (%2..%3)").arg(estimate.words).arg(estimate.low).arg(estimate.high);
    QVERIFY2(std::abs(estimate.words - vocabulary) <= share * vocabulary + 25, qPrintable(shown));
    QVERIFY2(estimate.low <= vocabulary && vocabulary <= estimate.high, qPrintable(shown));
    QVERIFY2(estimate.high - estimate.low <= widest, qPrintable(shown));
    QCOMPARE(estimate.outOf, ListSize);
}

void TestVocabularyCurve::nothingAnsweredLeavesEveryCountPossible()
{
    const KnownWordsEstimate estimate = estimateOf({});
    QVERIFY2(estimate.low < 100 && estimate.high > 4900,
             qPrintable(QStringLiteral("%1..%2").arg(estimate.low).arg(estimate.high)));
}

// Right one time in four, at every rank: what four choices give by chance.
void TestVocabularyCurve::aPureGuesserKnowsNothing()
{
    const KnownWordsEstimate estimate = estimateOf(scripted(0, Unknown::Guessed));
    QVERIFY2(estimate.words <= 50 && estimate.low == 0,
             qPrintable(QString::number(estimate.words)));
}

void TestVocabularyCurve::rightChoicesTellLessThanTypedAnswers()
{
    const KnownWordsEstimate typed = estimateOf(scripted(1000, Unknown::TypedWrong, 100));
    const KnownWordsEstimate chosen = estimateOf(scripted(1000, Unknown::Guessed, 100));
    QVERIFY(chosen.high - chosen.low > typed.high - typed.low);
}

void TestVocabularyCurve::weightCountsAsTheAnswerRepeated()
{
    std::vector<LevelEvidence> once = scripted(1000, Unknown::Guessed, 200);
    std::vector<LevelEvidence> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    for (LevelEvidence& answer : once)
        answer.weight = 2;
    QCOMPARE(estimateOf(once), estimateOf(twice));
    // A weight that is no count adds nothing.
    std::vector<LevelEvidence> spoilt = twice;
    for (double weight : {-1.0, 0.0, std::nan(""), HUGE_VAL})
        spoilt.push_back({300, HowAnswered::Typed, false, weight});
    QCOMPARE(estimateOf(spoilt), estimateOf(twice));
}

void TestVocabularyCurve::dontKnowShare_data()
{
    QTest::addColumn<int>("dontKnow");
    QTest::addColumn<int>("wrongChoices");
    QTest::addColumn<int>("plainWrong"); // choices where "Не знаю" was not offered
    QTest::addColumn<double>("share");
    QTest::newRow("no answer") << 0 << 0 << 0 << 0.0;
    // Until the answers say otherwise, a right choice may be a guess.
    QTest::newRow("one Не знаю") << 1 << 0 << 0 << 0.5;
    QTest::newRow("owns up to every unknown word") << 9 << 0 << 0 << 0.9;
    QTest::newRow("never says Не знаю") << 0 << 6 << 0 << 0.0;
    // 3 wrong choices: about 4 unknown words chosen; 7 owned up to.
    QTest::newRow("owns up to most") << 7 << 3 << 0 << 7.0 / 12;
    QTest::newRow("plain choices do not count") << 7 << 3 << 20 << 7.0 / 12;
}

void TestVocabularyCurve::dontKnowShare()
{
    QFETCH(int, dontKnow);
    QFETCH(int, wrongChoices);
    QFETCH(int, plainWrong);
    QFETCH(double, share);
    std::vector<LevelEvidence> evidence;
    for (int k = 0; k < dontKnow; ++k)
        evidence.push_back({100, HowAnswered::DontKnow, false});
    for (int k = 0; k < wrongChoices; ++k)
        evidence.push_back({100, HowAnswered::ChoiceBesideDontKnow, false});
    for (int k = 0; k < plainWrong; ++k)
        evidence.push_back({100, HowAnswered::Choice, false});
    QCOMPARE(dontKnowShareOf(evidence), share);
    const VocabularyCurve curve(evidence);
    QCOMPARE(curve.guessChance(HowAnswered::ChoiceBesideDontKnow), (1 - share) / 4);
    QCOMPARE(curve.guessChance(HowAnswered::Choice), 0.25);
    QCOMPARE(curve.guessChance(HowAnswered::Typed), 0.0);
}

void TestVocabularyCurve::reviewedWordsCountTheirRecall()
{
    // Nothing answered, but the memory recalls the first 1,000 words surely.
    std::vector<double> recall(ListSize, NotReviewed);
    std::fill(recall.begin(), recall.begin() + 1000, 1.0);
    const KnownWordsEstimate atLeast = VocabularyCurve().estimate(ListSums(ListSize, recall));
    QVERIFY2(atLeast.low >= 1000, qPrintable(QString::number(atLeast.low)));
    // Known up to 2,500, but the first 1,000 forgotten since.
    std::fill(recall.begin(), recall.begin() + 1000, 0.0);
    const KnownWordsEstimate less =
        VocabularyCurve(scripted(2500, Unknown::TypedWrong)).estimate(ListSums(ListSize, recall));
    QVERIFY2(std::abs(less.words - 1500) <= 150, qPrintable(QString::number(less.words)));
}

void TestVocabularyCurve::knownUpToStaysWhereTheCurveIsSure()
{
    const VocabularyCurve curve(scripted(1000, Unknown::Guessed));
    const int sure = curve.knownUpTo(0.95, ListSize);
    const int edge = curve.knownUpTo(0.5, ListSize);
    QVERIFY2(sure >= 500 && sure < 1000, qPrintable(QString::number(sure)));
    QVERIFY2(std::abs(edge - 1000) <= 100, qPrintable(QString::number(edge)));
    QCOMPARE(VocabularyCurve(scripted(0, Unknown::TypedWrong)).knownUpTo(0.95, ListSize), 0);
}

void TestVocabularyCurve::questionsTellMostAtTheEdge()
{
    const VocabularyCurve curve(scripted(1000, Unknown::DontKnow, 250));
    const auto at = [&](int rank) {
        return curve.informationAt(rank, HowAnswered::ChoiceBesideDontKnow);
    };
    QVERIFY(at(1000) > at(200));
    QVERIFY(at(1000) > at(4000));
}

// Learners drawn from the curve itself (level and slope from the prior), 60
// answers beside "Не знаю" each: the interval holds the words they know for
// about 90 % of them.
void TestVocabularyCurve::intervalHoldsTheTruthAsOftenAsItSays()
{
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> uniform(0, 1);
    const ListSums sums(ListSize);
    constexpr int Learners = 300;
    int held = 0;
    for (int learner = 0; learner < Learners; ++learner) {
        const double ability = std::log(50) + uniform(random) * std::log(4500.0 / 50);
        const double slope = 0.05 * std::pow(10, uniform(random));
        std::vector<bool> knows(ListSize + 1);
        int known = 0;
        for (int rank = 1; rank <= ListSize; ++rank) {
            knows[std::size_t(rank)] = uniform(random) < knownChanceOf(rank, ability, slope);
            known += knows[std::size_t(rank)] ? 1 : 0;
        }
        std::vector<LevelEvidence> evidence;
        for (int k = 0; k < 60; ++k) {
            const int rank = int(std::exp(uniform(random) * std::log(double(ListSize)))) + 1;
            if (knows[std::size_t(std::min(rank, ListSize))])
                evidence.push_back({rank, HowAnswered::ChoiceBesideDontKnow, true});
            else if (uniform(random) < 0.7)
                evidence.push_back({rank, HowAnswered::DontKnow, false});
            else
                evidence.push_back(
                    {rank, HowAnswered::ChoiceBesideDontKnow, uniform(random) < 0.25});
        }
        const KnownWordsEstimate estimate = VocabularyCurve(evidence).estimate(sums);
        held += estimate.low <= known && known <= estimate.high ? 1 : 0;
    }
    const double share = double(held) / Learners;
    QVERIFY2(share >= 0.85 && share <= 0.95, qPrintable(QString::number(share)));
}

// 300 words the memory holds, each due today (recall 0.9 by the model): a
// player who forgets twice as fast or half as fast as the model's average
// learner still recalls a count inside the interval. The error is one for
// all the player's words, so it does not average out as a coin per word
// would (that alone gave ±9 words).
void TestVocabularyCurve::intervalAllowsForAMemoryOffTheModels_data()
{
    QTest::addColumn<double>("stabilityFactor"); // the player's stability / the model's
    QTest::newRow("forgets twice as fast") << 0.5;
    QTest::newRow("as the model") << 1.0;
    QTest::newRow("forgets half as fast") << 2.0;
}

void TestVocabularyCurve::intervalAllowsForAMemoryOffTheModels()
{
    QFETCH(double, stabilityFactor);
    constexpr int Words = 300;
    constexpr double Stability = 10;
    const std::vector<double> recall(Words, fsrs::retrievability(Stability, Stability));
    const KnownWordsEstimate estimate = VocabularyCurve().estimate(ListSums(Words, recall));
    const double truth = Words * fsrs::retrievability(Stability, Stability * stabilityFactor);
    const QByteArray text = QStringLiteral("%1 (%2..%3), truth %4")
                                .arg(estimate.words)
                                .arg(estimate.low)
                                .arg(estimate.high)
                                .arg(truth)
                                .toUtf8();
    QVERIFY2(estimate.low <= truth && truth <= estimate.high, text.constData());
    QVERIFY2(estimate.high - estimate.low <= 100, text.constData());
}

QTEST_GUILESS_MAIN(TestVocabularyCurve)
#include "tst_vocabularycurve.moc"
