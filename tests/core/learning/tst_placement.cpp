// What the placement round leaves in the memory: its answers, and the words
// it counts as known, their first reviews spread over the weeks.

#include "learning/placement.h"
#include "learning/reviewlog.h"
#include "learning/schedule.h"
#include "support/learningwords.h"
#include "text/cp1251.h"

#include <QTest>

using namespace wm;
using namespace wm::test::learner;
using wm::test::starterDictionary;

class TestPlacement : public QObject {
    Q_OBJECT
  private slots:
    void theRoundsWordsAreRecorded_data();
    void theRoundsWordsAreRecorded();
};

void TestPlacement::theRoundsWordsAreRecorded_data()
{
    QTest::addColumn<int>("knownWords"); // the player knows the first this many
    QTest::addColumn<bool>("saysDontKnow");
    QTest::addColumn<int>("fewestKnown"); // the round counts at least this many known
    QTest::newRow("knows none") << 0 << true << 0;
    QTest::newRow("knows 300") << 300 << true << 150;
    QTest::newRow("knows 1,000") << 1000 << true << 500;
    QTest::newRow("knows 2,500") << 2500 << true << 1250;
    QTest::newRow("knows 2,500, never says Не знаю") << 2500 << false << 1250;
}

void TestPlacement::theRoundsWordsAreRecorded()
{
    QFETCH(int, knownWords);
    QFETCH(bool, saysDontKnow);
    QFETCH(int, fewestKnown);
    const QList<EntrySides> starter = starterDictionary();
    QCOMPARE(starter.size(), 5000);
    PlacementRound round(int(starter.size()));
    QList<PlacementAnswer> answers;
    while (const auto rank = round.nextRank()) {
        const RoundAnswer answer = *rank <= knownWords ? RoundAnswer::Right
                                   : saysDontKnow      ? RoundAnswer::DontKnow
                                                       : RoundAnswer::Wrong;
        const AskedEntry asked = placementEntry(starter[*rank - 1], EnRu);
        answers << PlacementAnswer{asked, answer,
                                   answer == RoundAnswer::Right ? asked.answer : QString(),
                                   placementGrade(round.curve(), *rank, answer)};
        round.answer(*rank, answer);
    }
    const PlacementVerdict verdict = round.verdict();
    // Nothing the player does not know counts as known.
    QVERIFY2(verdict.knownUpTo <= knownWords && verdict.knownUpTo >= fewestKnown,
             qPrintable(QString::number(verdict.knownUpTo)));

    constexpr int Cap = 200;
    const QList<Review> reviews =
        placementReviews(verdict, round.curve(), starter, answers, {}, Anna, EnRu, Start, Cap);
    // Through the file and back, as the game keeps them.
    QByteArray plain;
    for (const Review& review : reviews)
        plain += cp1251::encode(reviewLine(review));
    const ReadReviews read = readReviews(plain, {Anna}, Start, ReviewsFileName);
    QVERIFY(!read.damage);
    const WordMemory& memory = read.memory;
    QCOMPARE(memory, WordMemory::of(reviews));

    // The round's answers, each as given; every word up to knownUpTo met.
    QHash<AskedEntry, int> rankOf;
    for (qsizetype at = 0; at < starter.size(); ++at)
        rankOf.insert(placementEntry(starter[at], EnRu), int(at) + 1);
    const auto askedBelow = std::count_if(answers.begin(), answers.end(), [&](const auto& a) {
        return rankOf.value(a.asked) <= verdict.knownUpTo;
    });
    QCOMPARE(memory.countOf(Anna), answers.size() + verdict.knownUpTo - askedBelow);
    for (const PlacementAnswer& answer : answers) {
        const EntryMemory* entry = memory.find(Anna, answer.asked);
        QVERIFY(entry);
        QCOMPARE(entry->firstHow, answer.answer == RoundAnswer::DontKnow ? AnswerHow::DontKnow
                                                                         : AnswerHow::Placement);
        QCOMPARE(entry->firstRight, answer.answer == RoundAnswer::Right);
    }
    // The words counted known: none due in the first week, no day holding
    // more than a tenth of the cap of them.
    std::vector<int> knownDue;
    for (qsizetype at = 0; at < verdict.knownUpTo; ++at) {
        const EntryMemory* entry = memory.find(Anna, placementEntry(starter[at], EnRu));
        QVERIFY(entry);
        if (entry->firstHow != AnswerHow::Known)
            continue;
        QCOMPARE(entry->reviews, 0);
        const auto day = learningDay(Start).daysTo(entry->due);
        QVERIFY2(day >= 7, qPrintable(QString::number(day)));
        if (knownDue.size() <= std::size_t(day))
            knownDue.resize(std::size_t(day) + 1);
        ++knownDue[std::size_t(day)];
    }
    if (!knownDue.empty())
        QVERIFY(*std::max_element(knownDue.begin(), knownDue.end()) <= Cap / 10);
    // The game's first new word comes after them.
    const auto next = nextScheduled({memory, Anna, Start, EnRu, {}, starter, 20}, {});
    QVERIFY(next);
    QCOMPARE(next->pick, Pick::New);
    QVERIFY(rankOf.value(next->asked) > verdict.knownUpTo);
}

QTEST_GUILESS_MAIN(TestPlacement)
#include "tst_placement.moc"
