// The progress figures of "Мой прогресс": words known, being learnt and not
// seen, reviews due, and the estimate of the vocabulary, which reaches only
// as far as the answers do.

#include "learning/progress.h"
#include "support/learningwords.h"

#include <QTest>

using namespace wm;
using namespace wm::test::learner;
using fsrs::Grade;
using wm::test::numbered;
using wm::test::starterDictionary;

class TestProgress : public QObject {
    Q_OBJECT
  private slots:
    void estimateReachesOnlyAsFarAsTheAnswers_data();
    void estimateReachesOnlyAsFarAsTheAnswers();
    void progressFiguresOfAScriptedHistory();
};

void TestProgress::estimateReachesOnlyAsFarAsTheAnswers_data()
{
    QTest::addColumn<int>("firstAnswered"); // right at first sight: these twelve words
    QTest::addColumn<int>("lowest");        // the estimate and its bounds at least
    QTest::addColumn<int>("highest");       // and at most
    QTest::addColumn<int>("answered");      // how many of the twelve
    // The fault this guards: twelve right answers among the commonest words
    // made "Вы знаете примерно 4 998 из 5 000".
    QTest::newRow("the commonest twelve") << 0 << 12 << 3500 << 12;
    // Who knows rare words knows the common ones as well.
    QTest::newRow("twelve of the rarest band") << 4900 << 4000 << 5000 << 12;
    // Nothing answered: anything from none to all (it said "0 (от 0 до 1 550)").
    QTest::newRow("nothing answered") << 0 << 0 << 5000 << 0;
}

void TestProgress::estimateReachesOnlyAsFarAsTheAnswers()
{
    QFETCH(int, firstAnswered);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    QFETCH(int, answered);
    const QList<EntrySides> starter = starterDictionary();
    WordMemory memory;
    for (int at = firstAnswered; at < firstAnswered + answered; ++at) {
        const auto oriented = orientEntry(starter[at], EnRu);
        memory.apply(
            {Start, Anna, {EnRu, oriented.question, oriented.answer}, {}, Grade::Good, 1000});
    }
    const VocabularyEstimate estimate = estimateVocabulary(memory, Anna, Start, EnRu, starter);
    const QByteArray text = estimateText(estimate).toUtf8();
    QVERIFY2(estimate.words >= lowest && estimate.words <= highest, text.constData());
    QVERIFY2(estimate.low <= estimate.words && estimate.words <= estimate.high, text.constData());
    QVERIFY2(estimate.high <= highest + 1500, text.constData()); // the bounds say how unsure
    if (answered == 0)
        QVERIFY2(estimate.low == 0 && estimate.high == estimate.outOf, text.constData());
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
