// The learning game's orders of words, made once for a word list: where an
// entry stands in the own words and the starter list, and how many copies
// the lists hold, as the schedule and "Мой прогресс" look them up; and the
// figures of "Мой прогресс" over the orders, which must be those over the
// lists.

#include "learning/learningsource.h"
#include "learning/progress.h"
#include "learning/wordorders.h"
#include "support/learningwords.h"

#include <QTest>

using namespace wm;
using namespace wm::test::learner;

namespace {

const QString RuEn = QStringLiteral("RU\\EN");

// A word list of own words and starter words with the copies that happen:
// "кот|cat" in both lists, "ёж|hedgehog" twice in the starter list, a
// one-sided entry "ok".
const QList<EntrySides> Own{{QStringLiteral("кот"), QStringLiteral("cat")},
                            {QStringLiteral("сова"), QStringLiteral("owl")}};
const QList<EntrySides> Starter{{QStringLiteral("пёс"), QStringLiteral("dog")},
                                {QStringLiteral("ёж"), QStringLiteral("hedgehog")},
                                {QStringLiteral("кот"), QStringLiteral("cat")},
                                {QStringLiteral("ёж"), QStringLiteral("hedgehog")},
                                {QStringLiteral("ok"), QStringLiteral("ok")}};

} // namespace

class TestWordOrders : public QObject {
    Q_OBJECT
  private slots:
    void lookUp_data();
    void lookUp();
    void ordersAskInTheirDirection();
    void progressOverTheOrdersIsProgressOverTheLists();
};

void TestWordOrders::lookUp_data()
{
    QTest::addColumn<QString>("direction"); // of the orders
    QTest::addColumn<QString>("asked");     // the entry's direction
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("own");
    QTest::addColumn<int>("starter");
    QTest::addColumn<int>("copies");
    QTest::newRow("a starter word") << EnRu << EnRu << "пёс"
                                    << "dog" << -1 << 0 << 1;
    QTest::newRow("an own word") << EnRu << EnRu << "сова"
                                 << "owl" << 1 << -1 << 1;
    QTest::newRow("in both lists") << EnRu << EnRu << "кот"
                                   << "cat" << 0 << 2 << 2;
    QTest::newRow("twice in one list: the first") << EnRu << EnRu << "ёж"
                                                  << "hedgehog" << -1 << 1 << 2;
    QTest::newRow("asked the other way") << RuEn << RuEn << "dog"
                                         << "пёс" << -1 << 0 << 1;
    QTest::newRow("one-sided") << RuEn << RuEn << "ok"
                               << "ok" << -1 << 4 << 1;
    // The memory holds both directions; the other one's entries are in no order.
    QTest::newRow("an entry of the other direction") << EnRu << RuEn << "пёс"
                                                     << "dog" << -1 << -1 << 0;
    QTest::newRow("question and answer swapped") << EnRu << EnRu << "dog"
                                                 << "пёс" << -1 << -1 << 0;
    QTest::newRow("in no list") << EnRu << EnRu << "лиса"
                                << "fox" << -1 << -1 << 0;
    QTest::newRow("another answer") << EnRu << EnRu << "пёс"
                                    << "hound" << -1 << -1 << 0;
}

void TestWordOrders::lookUp()
{
    QFETCH(QString, direction);
    QFETCH(QString, asked);
    QFETCH(QString, question);
    QFETCH(QString, answer);
    QFETCH(int, own);
    QFETCH(int, starter);
    QFETCH(int, copies);
    const WordOrders orders(Own, Starter, direction);
    const AskedEntry entry{asked, question, answer};
    QCOMPARE(orders.positionsOf(entry), (OrderPositions{own, starter}));
    QCOMPARE(orders.copiesOf(entry), copies);
}

void TestWordOrders::ordersAskInTheirDirection()
{
    const auto both = std::make_shared<const LearningOrders>(Own, Starter);
    for (const QString& direction : {EnRu, RuEn}) {
        const auto orders = LearningOrders::in(both, direction);
        QVERIFY(orders);
        QCOMPARE(orders->direction(), direction);
        QCOMPARE(orders->ownCount(), Own.size());
        QCOMPARE(orders->starterCount(), Starter.size());
        for (qsizetype at = 0; at < Starter.size(); ++at) {
            const QuestionAndAnswer oriented = orientEntry(Starter[at], direction);
            QCOMPARE(orders->starterAt(at),
                     (AskedEntry{direction, oriented.question, oriented.answer}));
        }
    }
    QVERIFY(!LearningOrders::in({}, EnRu));
}

// Seen in either direction counts as seen; each copy of a seen entry too.
void TestWordOrders::progressOverTheOrdersIsProgressOverTheLists()
{
    const auto both = std::make_shared<const LearningOrders>(Own, Starter);
    const QList<QList<AskedEntry>> histories{
        {},
        {{EnRu, QStringLiteral("кот"), QStringLiteral("cat")}},
        {{RuEn, QStringLiteral("hedgehog"), QStringLiteral("ёж")},
         {EnRu, QStringLiteral("пёс"), QStringLiteral("dog")},
         {EnRu, QStringLiteral("лиса"), QStringLiteral("fox")}}, // in no list now
        {{EnRu, QStringLiteral("ok"), QStringLiteral("ok")},
         {RuEn, QStringLiteral("ok"), QStringLiteral("ok")}}};
    for (const QList<AskedEntry>& history : histories) {
        WordMemory memory;
        for (const AskedEntry& asked : history)
            memory.apply({Start, Anna, asked, asked.answer, fsrs::Grade::Good, 1000});
        const QDateTime later = Start.addDays(3);
        for (const QString& direction : {QString(), EnRu, RuEn}) {
            const ProgressFigures overLists =
                progressOf(memory, Anna, later, direction, Own + Starter);
            QCOMPARE(progressOf(memory, Anna, later, direction, *LearningOrders::in(both, EnRu)),
                     overLists);
            QCOMPARE(progressOfWords(memory, Anna, later, direction, {Own, Starter, both}),
                     overLists);
        }
    }
}

QTEST_APPLESS_MAIN(TestWordOrders)
#include "tst_wordorders.moc"
