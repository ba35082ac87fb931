// "Проверка уровня" on one curve: the questions it chooses, when it stops,
// and what it finds for scripted learners.

#include "learning/placementround.h"

#include <QTest>

#include <set>

using namespace wm;

namespace {

// Plays scripted learners through a PlacementRound and checks which ranks it asks, when it stops
// and what verdict it gives. The play helper takes each rank from nextRank, feeds the learner's
// reply to answer, and reads verdict once no rank is left. Two tests drive a round by hand
// instead, to check what happens to a rank that is not on show or cannot be asked. The last one
// builds a verdict itself and checks only its wording.
constexpr int ListSize = 5000;

// Knows exactly the words up to `vocabulary`. An unknown word gets "Не знаю",
// or without it a choice at random: right for the first of every four.
struct ScriptedLearner {
    int vocabulary = 0;
    bool saysDontKnow = true;
    int unknownSoFar = 0;

    RoundAnswer answer(int rank)
    {
        if (rank <= vocabulary)
            return RoundAnswer::Right;
        if (saysDontKnow)
            return RoundAnswer::DontKnow;
        // Only unknown words move the counter, so the guesses run right, wrong, wrong, wrong,
        // right, whatever known words come between.
        return unknownSoFar++ % 4 == 0 ? RoundAnswer::Right : RoundAnswer::Wrong;
    }
};

struct Played {
    PlacementVerdict verdict;
    std::vector<int> asked;
};

// The learner is taken by value, so its count of guesses starts afresh in each game.
Played play(ScriptedLearner learner, const PlacementRules& rules = {}, int listSize = ListSize)
{
    PlacementRound round(listSize, rules);
    Played played;
    // The round alone ends this loop; there is no cap here, so one that never ran out of ranks
    // would keep it going.
    while (const auto rank = round.nextRank()) {
        played.asked.push_back(*rank);
        round.answer(*rank, learner.answer(*rank));
    }
    played.verdict = round.verdict();
    return played;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row, so a pair must be renamed together.
class TestPlacementRound : public QObject {
    Q_OBJECT
  private slots:
    void findsTheLevelOfScriptedLearners_data();
    void findsTheLevelOfScriptedLearners();
    void asksEachWordOnceAndStops_data();
    void asksEachWordOnceAndStops();
    void onlyTheQuestionOnShowIsAnswered();
    void aWordThatCannotBeAskedIsReplaced();
    void theVerdictInWords_data();
    void theVerdictInWords();
};

void TestPlacementRound::findsTheLevelOfScriptedLearners_data()
{
    QTest::addColumn<int>("vocabulary");
    QTest::addColumn<bool>("saysDontKnow");
    for (int vocabulary : {0, 300, 1000, 2500, 4000}) {
        const QByteArray k = QByteArray::number(vocabulary);
        QTest::newRow("Не знаю, " + k) << vocabulary << true;
        QTest::newRow("guesses, " + k) << vocabulary << false;
    }
}

// The edge near the truth, no unknown word counted as known, the estimate's
// interval holding the truth, and never more than thirty questions.
void TestPlacementRound::findsTheLevelOfScriptedLearners()
{
    QFETCH(int, vocabulary);
    QFETCH(bool, saysDontKnow);
    const Played played = play({vocabulary, saysDontKnow});
    const PlacementVerdict& verdict = played.verdict;
    const QString shown = QStringLiteral("edge %1, known to %2, %3 (%4..%5), %6 questions")
                              .arg(verdict.thinsOutAt)
                              .arg(verdict.knownUpTo)
                              .arg(verdict.estimate.words)
                              .arg(verdict.estimate.low)
                              .arg(verdict.estimate.high)
                              .arg(verdict.questions);
    // The tolerance grows with the vocabulary: 20 ranks for 0, 50 for 300, 270 for 2,500.
    QVERIFY2(std::abs(verdict.thinsOutAt - vocabulary) <= vocabulary / 10 + 20, qPrintable(shown));
    // One-sided on purpose: stopping short of the vocabulary passes, one word beyond it fails.
    QVERIFY2(verdict.knownUpTo <= vocabulary, qPrintable(shown));
    QVERIFY2(verdict.estimate.low <= vocabulary && vocabulary <= verdict.estimate.high,
             qPrintable(shown));
    QVERIFY2(verdict.questions <= 30, qPrintable(shown));
    QCOMPARE(verdict.questions, int(played.asked.size()));
}

void TestPlacementRound::asksEachWordOnceAndStops_data()
{
    QTest::addColumn<int>("listSize");
    QTest::addColumn<int>("vocabulary");
    QTest::addColumn<int>("fewest");
    QTest::addColumn<int>("most");
    // Knows none of the first words: sure soon, but not before the fewest.
    QTest::newRow("knows nothing") << ListSize << 0 << 10 << 30;
    QTest::newRow("knows nothing, fewest 15") << ListSize << 0 << 15 << 30;
    QTest::newRow("a level to find") << ListSize << 1700 << 10 << 30;
    QTest::newRow("at most 12") << ListSize << 1700 << 5 << 12;
    // Shorter than the fewest questions: min(10, 3) is 3, so each of the three words has to be
    // asked, once.
    QTest::newRow("a list of three words") << 3 << 2 << 10 << 30;
    // No rank can lie in 1..0, so the round must be over at once and still give a verdict without
    // answers.
    QTest::newRow("no list") << 0 << 0 << 10 << 30;
}

void TestPlacementRound::asksEachWordOnceAndStops()
{
    QFETCH(int, listSize);
    QFETCH(int, vocabulary);
    QFETCH(int, fewest);
    QFETCH(int, most);
    PlacementRules rules;
    rules.fewestQuestions = fewest;
    rules.mostQuestions = most;
    const Played played = play({vocabulary, true}, rules, listSize);
    const std::set<int> distinct(played.asked.begin(), played.asked.end());
    // The set drops repeats, so equal sizes mean no rank was asked twice.
    QCOMPARE(int(distinct.size()), int(played.asked.size()));
    for (int rank : played.asked)
        QVERIFY(rank >= 1 && rank <= listSize);
    const int asked = int(played.asked.size());
    QVERIFY2(asked <= most && asked >= std::min(fewest, listSize),
             qPrintable(QString::number(asked)));
}

void TestPlacementRound::onlyTheQuestionOnShowIsAnswered()
{
    PlacementRound round(ListSize);
    const int first = *round.nextRank();
    // This rank is not the one on show: it must leave no evidence and must not use up the
    // question, which is answered next.
    round.answer(first + 1, RoundAnswer::Right);
    QCOMPARE(round.evidence().size(), std::size_t(0));
    round.answer(first, RoundAnswer::Right);
    const int second = *round.nextRank();
    QVERIFY(second != first);
    // The same question answered again: a key held down, a second click.
    round.answer(first, RoundAnswer::Wrong);
    QCOMPARE(round.evidence().size(), std::size_t(1));
    // Asking for the rank again without answering gives the same question; the stray answer has
    // not moved the round on.
    QCOMPARE(*round.nextRank(), second);
}

void TestPlacementRound::aWordThatCannotBeAskedIsReplaced()
{
    PlacementRound round(ListSize);
    const int first = *round.nextRank();
    round.cannotAsk(first);
    const int instead = *round.nextRank();
    QVERIFY(instead != first);
    // Near the same rank: what the round wanted to know.
    QVERIFY(std::abs(instead - first) <= 2);
    // A word passed over counts neither as right nor as wrong.
    QCOMPARE(round.evidence().size(), std::size_t(0));
    // No word left to ask ends the round.
    PlacementRound tiny(2);
    // nextRank has not been called on this round: ranks can be ruled out before they are handed
    // out.
    tiny.cannotAsk(1);
    tiny.cannotAsk(2);
    QVERIFY(tiny.isOver());
}

void TestPlacementRound::theVerdictInWords_data()
{
    QTest::addColumn<int>("knownUpTo");
    QTest::addColumn<int>("thinsOutAt");
    QTest::addColumn<QString>("text");
    // These figures must match the estimate built in theVerdictInWords: 2400 words, 2150 to 2650,
    // out of 5000.
    const QString estimate = QStringLiteral(
        "Проверка окончена. Вы знаете примерно 2 400 из 5 000 самых частых слов (от 2 150 "
        "до 2 650).");
    QTest::newRow("nothing counted as known")
        << 0 << 1 << estimate + QStringLiteral(" Игра начнёт с самых частых слов словаря.");
    QTest::newRow("known, then fewer than half")
        << 1700 << 2400
        << estimate + QStringLiteral(" Первые 1 700 слов засчитаны как знакомые: игра будет "
                                     "лишь изредка их проверять. Примерно с 2 400-го слова "
                                     "знакомых у вас меньше половины: там игра и начнёт новые "
                                     "слова.");
    // 1701 directly follows 1700, so there is no stretch between the two and the sentence about
    // fewer than half is left out.
    QTest::newRow("the edge right after the known words")
        << 1700 << 1701
        << estimate + QStringLiteral(" Первые 1 700 слов засчитаны как знакомые: игра будет "
                                     "лишь изредка их проверять.");
}

void TestPlacementRound::theVerdictInWords()
{
    QFETCH(int, knownUpTo);
    QFETCH(int, thinsOutAt);
    QFETCH(QString, text);
    // The 30 questions do not show up in any of the expected texts.
    const PlacementVerdict verdict{knownUpTo, thinsOutAt, {2400, 2150, 2650, 5000}, 30};
    QCOMPARE(placementVerdictText(verdict), text);
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included after it because
// the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestPlacementRound)
#include "tst_placementround.moc"
