// The placement round: where the player's knowledge of the starter
// dictionary thins out, and the known words starting as known.

#include "learning/placement.h"
#include "learning/progress.h"
#include "learning/schedule.h"
#include "support/learningwords.h"
#include "support/scriptedrandom.h"

#include <QTest>

using namespace wm;
using namespace wm::test::learner;
using wm::test::starterDictionary;

class TestPlacement : public QObject {
    Q_OBJECT
  private slots:
    void placementFindsWhereKnowledgeThinsOut_data();
    void placementFindsWhereKnowledgeThinsOut();
};

void TestPlacement::placementFindsWhereKnowledgeThinsOut_data()
{
    QTest::addColumn<int>("knownWords"); // the player knows the first this many
    QTest::addColumn<int>("luckyBand");  // a band where two of three are guessed, -1 none
    QTest::addColumn<int>("knownUpTo");
    QTest::newRow("knows 2,000") << 2000 << -1 << 2000;
    QTest::newRow("knows none") << 0 << -1 << 0;
    QTest::newRow("knows all") << 5000 << -1 << 5000;
    QTest::newRow("knows 2,000 and guesses luckily next") << 2000 << 4 << 2500;
    QTest::newRow("a lucky guess past a gap counts nothing") << 2000 << 6 << 2000;
}

void TestPlacement::placementFindsWhereKnowledgeThinsOut()
{
    QFETCH(int, knownWords);
    QFETCH(int, luckyBand);
    QFETCH(int, knownUpTo);
    const QList<EntrySides> starter = starterDictionary();
    QCOMPARE(starter.size(), 5000);
    QHash<AskedEntry, qsizetype> positionOf;
    for (qsizetype at = 0; at < starter.size(); ++at) {
        const auto oriented = orientEntry(starter[at], EnRu);
        positionOf.insert({EnRu, oriented.question, oriented.answer}, at);
    }
    test::ScriptedRandom random;
    const QList<AskedEntry> questions = placementQuestions(starter, EnRu, random);
    QCOMPARE(questions.size(), PlacementBands * PlacementQuestionsPerBand);
    QList<PlacementAnswer> answers;
    for (qsizetype k = 0; k < questions.size(); ++k) {
        const qsizetype position = positionOf.value(questions[k]);
        const bool lucky = position / 500 == luckyBand && k % 3 != 0;
        answers.append({questions[k], position < knownWords || lucky});
    }
    const PlacementResult result = judgePlacement(starter, answers);
    QCOMPARE(result.knownUpTo, knownUpTo);

    // The known words start as known: not new, due in about two months.
    WordMemory memory;
    for (const Review& review :
         placementReviews(result, starter, answers, memory, Anna, EnRu, Start))
        memory.apply(review);
    const auto next = nextScheduled({memory, Anna, Start, EnRu, {}, starter, 20}, {});
    QVERIFY(next);
    QCOMPARE(next->pick, knownUpTo < 5000 ? Pick::New : Pick::Weakest);
    if (knownUpTo < 5000)
        QVERIFY(positionOf.value(next->asked) >= knownUpTo);
    const ProgressFigures figures = progressOf(memory, Anna, Start, EnRu, starter);
    QVERIFY(figures.known >= knownUpTo);
    QCOMPARE(figures.notSeen + figures.known + figures.learning, 5000);
    // Only the round's answers of the bands not known come soon.
    QCOMPARE(figures.dueThisWeek,
             PlacementBands * PlacementQuestionsPerBand - int(knownUpTo / 500) * 3);
    const VocabularyEstimate estimate = estimateVocabulary(memory, Anna, Start, EnRu, starter);
    QVERIFY2(estimate.low <= knownUpTo + 100 && estimate.high >= knownUpTo - 100,
             qPrintable(estimateText(estimate)));
}

QTEST_GUILESS_MAIN(TestPlacement)
#include "tst_placement.moc"
