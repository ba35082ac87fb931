// The progress figures of "Мой прогресс": words known, being learnt and not
// seen, reviews due, and the estimate of the vocabulary, which reaches only
// as far as the answers do.

#include "learning/placementround.h"
#include "learning/progress.h"
#include "support/learningwords.h"

#include <QTest>

Q_DECLARE_METATYPE(wm::AnswerHow)

using namespace wm;
using namespace wm::test::learner;
using fsrs::Grade;
using wm::test::numbered;
using wm::test::starterDictionary;

namespace {

// The starter word of `rank` as EN\RU asks it.
AskedEntry askedAt(const QList<EntrySides>& starter, int rank)
{
    const auto oriented = orientEntry(starter[rank - 1], EnRu);
    return AskedEntry{EnRu, oriented.question, oriented.answer};
}

} // namespace

class TestProgress : public QObject {
    Q_OBJECT
  private slots:
    void estimateOfScriptedHistories_data();
    void estimateOfScriptedHistories();
    void aLuckyFirstGuessIsNoWordKnown();
    void progressFiguresOfAScriptedHistory();
};

// Scripted histories: a player who knows the first `knows` words of the
// list meets every `step`-th word once, as `how` says; the estimate must hold
// the truth and say how sure it is.
void TestProgress::estimateOfScriptedHistories_data()
{
    QTest::addColumn<int>("knows");
    QTest::addColumn<int>("step"); // one first sight every this many ranks; 0: none
    QTest::addColumn<AnswerHow>("how");
    QTest::addColumn<int>("roundKnown"); // words counted known by the round, never asked
    QTest::addColumn<int>("widest");     // the interval at most this wide
    QTest::newRow("nothing answered") << 0 << 0 << AnswerHow::Choice << 0 << 5000;
    QTest::newRow("knows 1,000, typed") << 1000 << 50 << AnswerHow::Typed << 0 << 600;
    QTest::newRow("knows 1,000, chosen") << 1000 << 50 << AnswerHow::Choice << 0 << 800;
    QTest::newRow("knows 2,500, the round and Не знаю")
        << 2500 << 100 << AnswerHow::Placement << 0 << 1200;
    // The old fault: the round's verdicts counted as reviews made the
    // interval a few words wide, and wrong.
    QTest::newRow("round-known words are no reviews")
        << 1000 << 100 << AnswerHow::Placement << 1500 << 1200;
    // Words just missed are no words known, however well the answer shown
    // may be remembered tomorrow: a beginner's ten "Не знаю" in the round
    // once made "примерно 8 (от 5 до 10)".
    QTest::newRow("knows none, Не знаю in the round") << 0 << 50 << AnswerHow::Placement << 0 << 60;
    QTest::newRow("knows none, wrong choices") << 0 << 50 << AnswerHow::Choice << 0 << 60;
}

// A beginner's round: a lucky guess at its first question, graded Easy by the
// curve as it stood then, and "Не знаю" to every question after. The curve
// now says the guess was one: it counted as a word surely known, so the
// interval's low end stood above the truth.
void TestProgress::aLuckyFirstGuessIsNoWordKnown()
{
    const QList<EntrySides> starter = starterDictionary();
    auto asked = [&](int rank) { return askedAt(starter, rank); };
    WordMemory memory;
    memory.apply(
        {Start, Anna, asked(400), asked(400).answer, Grade::Easy, 1000, AnswerHow::Placement});
    for (int rank = 1; rank <= 12; ++rank)
        memory.apply({Start, Anna, asked(rank), {}, Grade::Again, 1000, AnswerHow::DontKnow});
    const KnownWordsEstimate estimate =
        estimateVocabulary(vocabularyInputOf(memory, Anna, Start, EnRu, starter));
    QVERIFY2(estimate.low == 0, knownWordsText(estimate).toUtf8().constData());
}

void TestProgress::estimateOfScriptedHistories()
{
    QFETCH(int, knows);
    QFETCH(int, step);
    QFETCH(AnswerHow, how);
    QFETCH(int, roundKnown);
    QFETCH(int, widest);
    const QList<EntrySides> starter = starterDictionary();
    auto asked = [&](int rank) { return askedAt(starter, rank); };
    WordMemory memory;
    for (int rank = 1; rank <= roundKnown; ++rank) {
        Review known{Start, Anna, asked(rank), {}, Grade::Good, 0, AnswerHow::Known, 60};
        memory.apply(known);
    }
    for (int rank = step; step > 0 && rank <= 5000; rank += step) {
        const bool right = rank <= knows;
        const AnswerHow given = !right && how == AnswerHow::Placement ? AnswerHow::DontKnow : how;
        Review answer{Start,
                      Anna,
                      asked(rank),
                      right ? asked(rank).answer : QString(),
                      right ? Grade::Good : Grade::Again,
                      1000,
                      given};
        memory.apply(answer);
    }
    const KnownWordsEstimate estimate =
        estimateVocabulary(vocabularyInputOf(memory, Anna, Start, EnRu, starter));
    const QByteArray text = knownWordsText(estimate).toUtf8();
    QCOMPARE(estimate.outOf, 5000);
    QVERIFY2(estimate.low <= knows && knows <= estimate.high, text.constData());
    QVERIFY2(estimate.high - estimate.low <= widest, text.constData());
    if (step == 0)
        QVERIFY2(estimate.high - estimate.low >= 4000, text.constData()); // says it cannot tell
}

void TestProgress::progressFiguresOfAScriptedHistory()
{
    const QList<EntrySides> words = numbered(QStringLiteral("с"), QStringLiteral("st"), 6);
    auto asked = [&](int k) { return AskedEntry{EnRu, words[k].russian, words[k].english}; };
    const QDateTime now = Start.addDays(5);
    WordMemory memory;
    // Known for long: Good on each due day, due again in 46 days.
    for (int day : {-13, -11, 0})
        memory.apply({Start.addDays(day), Anna, asked(0), {}, Grade::Good, 1000});
    // Right yesterday: still known, due tomorrow.
    memory.apply({now.addDays(-1), Anna, asked(1), {}, Grade::Good, 1000});
    // Missed two days ago: being learnt, overdue.
    memory.apply({now.addDays(-2), Anna, asked(2), {}, Grade::Again, 1000});
    // Missed a minute ago: being learnt, though just shown (the answer is
    // fresh, not known), due tomorrow.
    memory.apply({now.addSecs(-60), Anna, asked(4), {}, Grade::Again, 1000});
    // Asked the other way just now.
    memory.apply({now,
                  Anna,
                  {QStringLiteral("RU\\EN"), words[3].english, words[3].russian},
                  {},
                  Grade::Good,
                  1000});

    ProgressFigures expected;
    expected.known = 2;
    expected.learning = 2;
    expected.notSeen = 2;
    expected.duePerDay[0] = expected.dueToday = 1;
    expected.duePerDay[1] = expected.dueTomorrow = 2;
    expected.dueThisWeek = 3;
    QCOMPARE(progressOf(memory, Anna, now, EnRu, words), expected);

    // Both directions: the word asked the other way is seen and known (right
    // at first sight, it lasts), due in two days.
    expected.known = 3;
    expected.notSeen = 1;
    expected.duePerDay[2] = 1;
    expected.dueThisWeek = 4;
    QCOMPARE(progressOf(memory, Anna, now, {}, words), expected);
}

QTEST_GUILESS_MAIN(TestProgress)
#include "tst_progress.moc"
