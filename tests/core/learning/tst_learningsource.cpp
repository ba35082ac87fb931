// The learning game's question source: the placement round before a
// player's first learning game in a direction, and the questions after it.

#include "support/learningwords.h"
#include "support/tempgamefolder.h"
#include "support/wordlists.h"

#include "learning/answerrecords.h"
#include "learning/learningsource.h"
#include "learning/placementrecord.h"

#include <QTest>

using namespace wm;
using namespace wm::test;

namespace {

const QString Anna = QStringLiteral("Anna");
const QString EnRu = QStringLiteral("EN\\RU");
const QString RuEn = QStringLiteral("RU\\EN");

// The placement round as the board would run it: how often it was asked,
// and whether it had something to ask.
struct ScriptedRound {
    int asked = 0;
    bool shows = true;
    RunPlacement run()
    {
        return [this](const DrawContext&, const LearningWords&, AnswerRecords&) {
            ++asked;
            return shows;
        };
    }
};

// "кот1|cat1", "кот2|cat2"...
WordList numberedCats(int count)
{
    QStringList entries;
    for (const EntrySides& sides : numbered(QStringLiteral("кот"), QStringLiteral("cat"), count))
        entries << sides.russian + u'|' + sides.english;
    return wordList(entries);
}

} // namespace

class TestLearningSource : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void placementBeforeTheFirstGame_data()
    {
        QTest::addColumn<QStringList>("offeredBefore"); // directions Anna was offered it in
        QTest::addColumn<bool>("shows");                // the round has something to ask
        QTest::addColumn<int>("asked");                 // over two games
        QTest::addColumn<bool>("offeredAfter");
        QTest::newRow("a first game") << QStringList() << true << 1 << true;
        QTest::newRow("offered in this direction") << QStringList{EnRu} << true << 0 << true;
        QTest::newRow("offered in the other direction only")
            << QStringList{RuEn} << true << 1 << true;
        // Nothing to place: the round waits for a game that draws from the
        // starter dictionary.
        QTest::newRow("nothing to place") << QStringList() << false << 2 << false;
    }
    void placementBeforeTheFirstGame()
    {
        QFETCH(QStringList, offeredBefore);
        QFETCH(bool, shows);
        QFETCH(int, asked);
        QFETCH(bool, offeredAfter);
        TempGameFolder folder;
        PlacementRecord before(PlacementFileName);
        for (const QString& direction : offeredBefore)
            QVERIFY(!before.markOffered(Anna, direction));
        AnswerRecords records;
        QVERIFY(records.loadFor({Anna}, TestMoment).isEmpty());
        const WordList words =
            wordList({QStringLiteral("кот|cat"), QStringLiteral("пёс|dog"),
                      QStringLiteral("ёж|hedgehog"), QStringLiteral("лиса|fox")});
        ScriptedRound round;
        round.shows = shows;
        LearningQuestions source(records, splitLearningWords(words, 0), {4}, round.run());
        const DrawContext context{words, EnRu, Anna, folder.random, TestMoment};
        QCOMPARE(source.beforeFirstQuestion(context), std::nullopt);
        // Once offered, the next game asks nothing more of the round.
        QCOMPARE(source.beforeFirstQuestion(context), std::nullopt);
        QCOMPARE(round.asked, asked);
        QCOMPARE(records.placementOffered(Anna, EnRu), offeredAfter);
        // Kept in the file: the next program knows it too.
        PlacementRecord after(PlacementFileName);
        QCOMPARE(after.load(), std::nullopt);
        QCOMPARE(after.offered(Anna, EnRu), offeredAfter);
        QVERIFY(source.next(context));
    }

    // Without the round (a game that runs none) nothing is noted.
    void noRoundNotesNothing()
    {
        TempGameFolder folder;
        AnswerRecords records;
        QVERIFY(records.loadFor({Anna}, TestMoment).isEmpty());
        const WordList words =
            wordList({QStringLiteral("кот|cat"), QStringLiteral("пёс|dog"),
                      QStringLiteral("ёж|hedgehog"), QStringLiteral("лиса|fox")});
        LearningQuestions source(records, splitLearningWords(words, 0), {4});
        const DrawContext context{words, EnRu, Anna, folder.random, TestMoment};
        QCOMPARE(source.beforeFirstQuestion(context), std::nullopt);
        QVERIFY(!records.placementOffered(Anna, EnRu));
        QCOMPARE(source.nothingToAsk(context), std::nullopt);
    }

    // The words of the starter dictionary that no answer has reached are
    // new words, at most the day's share of them.
    void newWordsOfTheDay()
    {
        TempGameFolder folder;
        AnswerRecords records;
        QVERIFY(records.loadFor({Anna}, TestMoment).isEmpty());
        const WordList words = numberedCats(10);
        LearningQuestions source(records, splitLearningWords(words, 0), {3});
        const DrawContext context{words, EnRu, Anna, folder.random, TestMoment};
        QStringList asked;
        for (int k = 0; k < 3; ++k) {
            const auto question = source.next(context);
            QVERIFY(question);
            asked << question->question;
            source.answered({question->asked(), question->asked().answer, true});
        }
        QCOMPARE(asked, (QStringList{QStringLiteral("кот1"), QStringLiteral("кот2"),
                                     QStringLiteral("кот3")}));
        QCOMPARE(source.tally(), (LearningTally{3, 0}));
    }

    // A word set aside is not asked; each word asked says why in its row.
    void setAsideWordsAreLeftOutAndRowsSayWhy_data()
    {
        QTest::addColumn<QList<int>>("setAside"); // of кот1..кот6
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("none") << QList<int>{} << QStringList{"кот1", "кот2"};
        QTest::newRow("the first") << QList<int>{1} << QStringList{"кот2", "кот3"};
        QTest::newRow("all") << QList<int>{1, 2, 3, 4, 5, 6} << QStringList{};
    }
    void setAsideWordsAreLeftOutAndRowsSayWhy()
    {
        QFETCH(QList<int>, setAside);
        QFETCH(QStringList, asked);
        TempGameFolder folder;
        AnswerRecords records;
        QVERIFY(records.loadFor({Anna}, TestMoment).isEmpty());
        const WordList words = numberedCats(6);
        for (int k : setAside)
            QVERIFY(!records.setAsideWords().setAside(
                Anna, {EnRu, QStringLiteral("кот%1").arg(k), QStringLiteral("cat%1").arg(k)}));
        LearningQuestions source(records, splitLearningWords(words, 0), {2});
        const DrawContext context{words, EnRu, Anna, folder.random, TestMoment};
        QStringList questions;
        while (const auto question = source.next(context)) {
            questions << question->question;
            records.record(Anna, {question->asked(), question->asked().answer, true}, TestMoment);
            source.answered({question->asked(), question->asked().answer, true});
            QCOMPARE(source.rowNote(question->asked(), context),
                     QStringLiteral("новое слово; следующее повторение через 2 дня"));
            if (questions.size() == 2)
                break;
        }
        QCOMPARE(questions, asked);
    }
};

QTEST_GUILESS_MAIN(TestLearningSource)
#include "tst_learningsource.moc"
