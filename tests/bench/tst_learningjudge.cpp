// The judge plays each game through the session for real: a few short days
// of a learner give every answer of every day, the learning game its
// placement round, and "Мой прогресс" has an estimate after every game.
// A driver that silently played nothing would judge the games on zeros.

#include "learning_judge.h"
#include "support/learningwords.h"

#include <QTest>

using namespace wm;
using namespace wm::bench;

Q_DECLARE_METATYPE(wm::bench::JudgedGame)

class TestLearningJudge : public QObject {
    Q_OBJECT
  private slots:
    void aLearnerPlaysEveryDay_data();
    void aLearnerPlaysEveryDay();
};

void TestLearningJudge::aLearnerPlaysEveryDay_data()
{
    QTest::addColumn<JudgedGame>("game");
    QTest::addColumn<bool>("learning"); // a round, estimates and reviews due
    QTest::newRow("learning") << JudgedGame::Learning << true;
    QTest::newRow("learning, choices only") << JudgedGame::LearningChoicesOnly << true;
    QTest::newRow("F2") << JudgedGame::F2 << false;
    QTest::newRow("F2 with the mistakes book") << JudgedGame::F2WithMistakes << false;
    QTest::newRow("Leitner boxes") << JudgedGame::Leitner << false;
}

void TestLearningJudge::aLearnerPlaysEveryDay()
{
    QFETCH(JudgedGame, game);
    QFETCH(bool, learning);
    const QList<EntrySides> starter = test::starterDictionary();
    QVERIFY(!starter.isEmpty());
    JudgeSetup setup;
    setup.days = 11; // the estimate after 10 days comes on the eleventh
    setup.answersPerDay = 15;
    setup.testDay = 18;
    const auto figures = judgeLearner(game, 1000, 7, starter, setup);
    QVERIFY(figures);
    QCOMPARE(figures->answers, setup.days * setup.answersPerDay);
    QCOMPARE(figures->firstDayQuestions, setup.answersPerDay);
    QVERIFY(figures->knownBefore > 800 && figures->knownBefore < 1200);
    QVERIFY(std::isfinite(figures->wordsGained));
    QCOMPARE(figures->placedEdge >= 1, learning);
    QCOMPARE(figures->roundQuestions > 0, learning);
    QCOMPARE(figures->afterRound.has_value(), learning);
    // "Мой прогресс" reads every game's answers.
    QVERIFY(figures->afterDay3 && figures->afterDay10);
    if (learning)
        QCOMPARE(figures->afterRound->truth, double(figures->knownBefore));
    QCOMPARE(figures->duePerDay.size(), std::size_t(setup.lastDueDay - setup.days));
    // The same seed is the same learner: a second run judges alike.
    const auto again = judgeLearner(game, 1000, 7, starter, setup);
    QVERIFY(again);
    QCOMPARE(again->knownBefore, figures->knownBefore);
}

QTEST_GUILESS_MAIN(TestLearningJudge)
#include "tst_learningjudge.moc"
