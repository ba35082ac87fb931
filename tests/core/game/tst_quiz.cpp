// Drawing questions in the core: what a question tells of itself, and the
// practice draws from a mistakes book.

#include "support/scriptedrandom.h"

#include "game/quiz.h"
#include "support/wordlists.h"

#include <QTest>

using namespace wm;
using namespace wm::test;

namespace {

using Answers = std::array<QString, SlotCount>;

// An entry holds the Russian word before the bar and the English one after it. The scripted draws
// below are indexes into this list, so reordering or adding entries changes the expected answers.
const QStringList Animals{"пёс|dog", "ёж|hedgehog", "лиса|fox", "кот|cat"};
// The fields are the direction, the question and its right answer. In EN\RU the question is the
// Russian word and the answers are English.
const AskedEntry Cat{"EN\\RU", "кот", "cat"};
const AskedEntry Dog{"EN\\RU", "пёс", "dog"};

} // namespace

// QTest columns and QFETCH carry these types through QVariant, which needs them declared as
// metatypes at global scope before the test class uses them.
Q_DECLARE_METATYPE(Answers)
Q_DECLARE_METATYPE(AskedEntry)

class TestQuiz : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void drawnQuestionKeepsItsAnswersAndDirection_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("drawnDirection");
        QTest::addColumn<Answers>("answers");
        QTest::newRow("EN\\RU") << "EN\\RU"
                                << "EN\\RU" << Answers{"dog", "hedgehog", "fox", "cat"};
        QTest::newRow("RU\\EN") << "RU\\EN"
                                << "RU\\EN" << Answers{"пёс", "ёж", "лиса", "кот"};
        // The slash leans the other way here, so the text does not match EN\RU and the question
        // falls back to RU\EN. The drawn question reports the direction used, not the text passed
        // in.
        QTest::newRow("any other text is RU\\EN")
            << "EN/RU"
            << "RU\\EN" << Answers{"пёс", "ёж", "лиса", "кот"};
    }
    void drawnQuestionKeepsItsAnswersAndDirection()
    {
        QFETCH(QString, direction);
        QFETCH(QString, drawnDirection);
        QFETCH(Answers, answers);
        ScriptedRandom random;
        // The wrong entries fill the free slots A, C and D in turn, so the four answers end up in
        // list order: dog, hedgehog, fox, cat.
        random.draws = {1, 1, 0, 2, 3}; // entry 1 in slot B, then entries 0, 2, 3
        const auto drawn = drawQuestion(wordList(Animals), direction, random);
        QVERIFY(drawn);
        QCOMPARE(drawn->direction, drawnDirection);
        QCOMPARE(drawn->answers, answers);
        // Slots count from 1 while the arrays count from 0, hence the minus one on both sides.
        for (int slot = 1; slot <= SlotCount; ++slot)
            QCOMPARE(drawn->captions[std::size_t(slot - 1)],
                     answerCaption(slot, answers[std::size_t(slot - 1)]));
        // Index 1 is slot B, where the script put the right answer. The parentheses keep the
        // commas inside the braces from splitting the macro's arguments.
        QCOMPARE(drawn->asked(), (AskedEntry{drawnDirection, drawn->question, answers[1]}));
    }

    void practiceAsksOnlyTheBook_data()
    {
        QTest::addColumn<QList<AskedEntry>>("entries");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QList<int>>(
            "draws"); // the entry, the right slot, where each wrong answer is sought
        QTest::addColumn<QString>("question");
        QTest::addColumn<Answers>("answers");
        QTest::newRow("the right answer in A, the wrong ones in order")
            << QList<AskedEntry>{Cat} << Animals << QList<int>{0, 0, 0, 1, 2} << "кот"
            << Answers{"cat", "dog", "hedgehog", "fox"};
        // Draw 1 picks Dog and draw 3 means slot D. The searches start at 3, 2 and 1 and take cat,
        // fox and hedgehog for A, B and C.
        QTest::newRow("the second entry, in D")
            << QList<AskedEntry>{Cat, Dog} << Animals << QList<int>{1, 3, 3, 2, 1} << "пёс"
            << Answers{"cat", "fox", "hedgehog", "dog"};
        // The search from 3 meets cat, the right answer, and wraps to dog. The next starts at dog,
        // now taken, and gives hedgehog; the last passes both and gives fox.
        QTest::newRow("the right answer's text is passed over, and a taken one")
            << QList<AskedEntry>{Cat} << Animals << QList<int>{0, 2, 3, 0, 0} << "кот"
            << Answers{"dog", "hedgehog", "cat", "fox"};
        QTest::newRow("the search goes round the list")
            << QList<AskedEntry>{Cat} << Animals << QList<int>{0, 1, 2, 3, 3} << "кот"
            << Answers{"fox", "cat", "dog", "hedgehog"};
        // Question and right answer come from the book entry itself, so a word missing from the
        // list can still be asked.
        QTest::newRow("a word no dictionary holds any more")
            << QList<AskedEntry>{{"EN\\RU", "кит", "whale"}} << Animals << QList<int>{0, 1, 0, 1, 2}
            << "кит" << Answers{"dog", "whale", "hedgehog", "fox"};
        QTest::newRow("asked in RU\\EN, the answers are Russian")
            << QList<AskedEntry>{{"RU\\EN", "cat", "кот"}} << Animals << QList<int>{0, 0, 0, 1, 2}
            << "cat" << Answers{"кот", "пёс", "ёж", "лиса"};
        QTest::newRow("three other words are enough")
            << QList<AskedEntry>{Cat} << QStringList{"a|x", "b|y", "c|z"}
            << QList<int>{0, 0, 0, 1, 2} << "кот" << Answers{"cat", "x", "y", "z"};
        // The search from 1 finds x again under another word and moves on to y. The last one, also
        // from 1, passes x and y and stops at z.
        QTest::newRow("equal texts in the list count once")
            << QList<AskedEntry>{Cat} << QStringList{"a|x", "b|x", "c|y", "d|z"}
            << QList<int>{0, 0, 0, 1, 1} << "кот" << Answers{"cat", "x", "y", "z"};
        QTest::newRow("entries without a bar answer whole")
            << QList<AskedEntry>{Cat} << QStringList{"x", "y", "z"} << QList<int>{0, 0, 0, 1, 2}
            << "кот" << Answers{"cat", "x", "y", "z"};
    }
    void practiceAsksOnlyTheBook()
    {
        QFETCH(QList<AskedEntry>, entries);
        QFETCH(QStringList, words);
        QFETCH(QList<int>, draws);
        QFETCH(QString, question);
        QFETCH(Answers, answers);
        ScriptedRandom random;
        random.draws.assign(draws.begin(), draws.end());
        const auto drawn = drawPracticeQuestion(entries, wordList(words), random);
        QVERIFY(drawn);
        // A number left over would mean that fewer draws were made than the row scripted.
        QVERIFY(random.draws.empty());
        QCOMPARE(drawn->question, question);
        // The script names the right slot from 0 and the question from 1: a draw of 3 is slot 4.
        QCOMPARE(drawn->rightSlot, draws[1] + 1);
        QCOMPARE(drawn->answers, answers);
        QCOMPARE(drawn->captions[std::size_t(drawn->rightSlot - 1)],
                 answerCaption(drawn->rightSlot, answers[std::size_t(draws[1])]));
        QVERIFY(entries.contains(drawn->asked()));
    }

    void practiceNeedsBookAndOtherWords_data()
    {
        QTest::addColumn<QList<AskedEntry>>("entries");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("an empty book") << QList<AskedEntry>{} << Animals;
        QTest::newRow("no words") << QList<AskedEntry>{Cat} << QStringList{};
        QTest::newRow("two other words") << QList<AskedEntry>{Cat} << QStringList{"a|x", "b|y"};
        // Four entries, yet x appears twice and cat is the right answer, which leaves x and y for
        // three wrong slots.
        QTest::newRow("two other texts")
            << QList<AskedEntry>{Cat} << QStringList{"a|x", "b|x", "c|cat", "d|y"};
    }
    void practiceNeedsBookAndOtherWords()
    {
        QFETCH(QList<AskedEntry>, entries);
        QFETCH(QStringList, words);
        ScriptedRandom random;
        QCOMPARE(drawPracticeQuestion(entries, wordList(words), random), std::nullopt);
    }
};

// Runs the tests under a QCoreApplication, without a GUI. The moc file is included below because
// the Q_OBJECT class lives in this source file.
QTEST_GUILESS_MAIN(TestQuiz)
#include "tst_quiz.moc"
